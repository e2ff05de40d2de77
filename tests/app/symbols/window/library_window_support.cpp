#include "tests/app/symbols/window/library_window_support.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "app/core/context/global_data_file.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "tests/support/gui_support.h"

namespace qv::test {

namespace {

// Widgets need a QApplication, and only one application may exist: it is
// made before any test runs, so the plain GUI helpers find it in place.
class WidgetEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureLibraryWidgetApplication(); }
};
[[maybe_unused]] ::testing::Environment* const kWidgetEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

}  // namespace

void ensureLibraryWidgetApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "quellorvane-tests";
    static char* argv[] = {name, nullptr};
    useOffscreenPlatformUnlessChosen();
    // Never destroyed: at exit it would go after objects it still uses.
    new QApplication(argc, argv);
}

bool loadShippedData() {
    return LOADDLLDATAFILE((dataFolder() / "TQXXYDLL.DAT").c_str()) == 1;
}

app::SymbolLibraryContext shippedContext(const std::filesystem::path& work) {
    app::SymbolLibraryContext context;
    context.WorkFolder = work;
    context.DataFolder = dataFolder();
    app::GlobalData global;
    if (app::ReadGlobalDataFile(dataFolder() / "TQXGLB.DAT", global) == 0)
        context.ClassTypes = global.ClassTypeTable;
    context.Palette = app::kStandardPalette;
    context.Background = 0xFFFFFF;
    return context;
}

QImage saveScreenshot(QWidget& widget, const std::string& name) {
    const QImage image = widget.grab().toImage();
    saveImage(image, name);
    return image;
}

}  // namespace qv::test
