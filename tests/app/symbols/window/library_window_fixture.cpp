/*
 * Sets up and drives a real library window for the tests, over library files written to a
 * temporary folder. SetUp makes the application and folders first, then the context and settings
 * that open hands to each window, so a test changes those before it calls open. Results are read
 * back from the files themselves, not from the window.
 */
#include "tests/app/symbols/window/library_window_fixture.h"

#include <QTest>

#include "app/core/util/fixed_text.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_session.h"
#include "tests/app/symbols/window/library_window_support.h"

namespace qv::test {

std::vector<TestSymbol> numberedSymbols(int n, int objects, int32_t classType) {
    std::vector<TestSymbol> symbols;
    for (int i = 1; i <= n; ++i) symbols.push_back({"N" + std::to_string(i), classType, 1, recordOf(objects)});
    return symbols;
}

void LibraryWindowTest::SetUp() {
    ensureLibraryWidgetApplication();
    std::filesystem::create_directories(libraries());
    std::filesystem::create_directories(work());
    context = shippedContext(work());
    settings.LibraryFolder = libraries();
}

void LibraryWindowTest::writeNumbered(const std::string& file, const std::string& description, int n,
                                      int32_t classType) {
    writeLibrary(libraries() / file, description, numberedSymbols(n, 2, classType));
}

std::unique_ptr<app::SymbolLibraryWindow> LibraryWindowTest::open(const std::string& description, QWidget* owner,
                                                                  Qt::WindowFlags flags) {
    auto window = std::make_unique<app::SymbolLibraryWindow>(context, settings, owner);
    // Set before the window is shown, since Qt hides a visible widget whose flags change.
    if (flags) window->setWindowFlags(window->windowFlags() | flags);
    window->resize(600, 400);
    window->show();
    window->Startup();
    // With an empty description the window keeps what Startup loaded, which may be the library
    // saved in the settings.
    if (!description.empty()) window->LoadLibraryProcedure(description);
    window->CheckForUpdate();
    return window;
}

std::vector<std::string> LibraryWindowTest::names(const std::filesystem::path& path) {
    std::unique_ptr<app::LibrarySession> session;
    std::vector<std::string> out;
    // A file that cannot be opened gives an empty list, the same as a library without symbols.
    if (app::LibrarySession::OpenForReading(path, session) != app::LibraryOpenStatus::Ok) return out;
    std::vector<app::LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    app::ReadLibraryIndex(session->file(), entries, count, error);
    // Entries count from 1, so slot 0 is skipped; the blanks that pad a stored name are trimmed.
    for (int32_t i = 1; i <= count; ++i) out.push_back(app::TrimBlanks(entries[static_cast<size_t>(i)].Name));
    return out;
}

void LibraryWindowTest::choose(app::SymbolLibraryWindow& window, const std::vector<int32_t>& positions) {
    QWidget* picture = window.findChild<QWidget*>("Picture1(0)");
    // The selection's first element is the current symbol, so choosing {2, 3} in a newly opened
    // library gives {1, 2, 3}.
    for (int32_t p : positions)
        QTest::mouseClick(picture, Qt::LeftButton, Qt::ShiftModifier, window.CellCentre(p));
}

}  // namespace qv::test
