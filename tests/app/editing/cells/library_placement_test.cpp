#include <QAction>
#include <QTest>

#include "app/symbols/window/symbol_library_window.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/symbols/window/library_window_support.h"

namespace {

using qv::test::EditingTest;

// The library window of the shipped standard library, as the main window
// hosts it, connected to the editor.
class LibraryPlacement : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(6, 5));
        std::filesystem::create_directories(folder.path() / "libwork");
        qv::app::SymbolLibrarySettings settings;
        settings.LibraryFolder = app->shell.DataFolder;
        settings.LibraryFileName = "STANDARD.SLB";
        settings.LibraryDescription = "Standard Library";
        library = std::make_unique<qv::app::SymbolLibraryWindow>(qv::test::shippedContext(folder.path() / "libwork"),
                                                                 settings);
        library->resize(500, 400);
        library->Startup();
        library->CheckForUpdate();
        editor->connectSymbolLibrary(library.get());
    }

    std::unique_ptr<qv::app::SymbolLibraryWindow> library;
};

TEST_F(LibraryPlacement, ThePickedSymbolIsPlacedByALeftPressOnAnEmptyCell) {
    ASSERT_GT(library->SymbolCount(), 0) << "the standard library did not load";
    const qv::app::LibraryPick contact = standardPick("NO Contact");
    // The window reports its current symbol; the editor keeps it as the pick.
    emit library->currentSymbolChanged(contact);
    EXPECT_EQ(editor->libraryPick().Symbol, contact.Symbol);
    // Current is not yet picked: a press places nothing until the user's
    // click on the symbol arms it.
    leftClick(cellCentre(2, 1, 2));
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
    emit library->symbolPicked(contact);
    leftClick(cellCentre(2, 1, 2));
    const int32_t placed = GETLADINDEXSYMBOLPTR(2, 1, 2);
    ASSERT_GT(placed, 0);
    EXPECT_EQ(GETLADSYMBOLCLASS(placed), contact.Class);
    // The same symbol again reuses the diagram's table entry.
    leftClick(cellCentre(3, 1, 2));
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 2), placed);
}

TEST_F(LibraryPlacement, TheAimedPickGoesIntoTheCellOfTheRightPress) {
    rightClick(cellCentre(4, 1, 3));
    EXPECT_TRUE(library->IsAimed());
    const qv::app::LibraryPick relay = standardPick("Control Relay");
    emit library->placeSymbolRequested(relay, 4, 1, 3);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(4, 1, 3), 0);
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("Can't Undo"));
    // An occupied cell is left as it is.
    const int32_t before = GETLADINDEXSYMBOLPTR(4, 1, 3);
    emit library->placeSymbolRequested(standardPick("NO Contact"), 4, 1, 3);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 3), before);
}

// The program's own library window, made hidden at start-up: shown by the
// first right press on an empty cell, aimed at that cell, and its pick
// placed there.
TEST_F(EditingTest, TheFirstRightPressShowsTheProgramsLibraryWindowAimedAtItsCell) {
    ASSERT_TRUE(startWithDiagram(6, 5));
    auto* library = window().findChild<qv::app::SymbolLibraryWindow*>();
    ASSERT_NE(library, nullptr);
    ASSERT_FALSE(library->isVisible());
    rightClick(cellCentre(4, 1, 3));
    EXPECT_TRUE(library->isVisible());
    EXPECT_TRUE(library->IsAimed());
    emit library->placeSymbolRequested(standardPick("Control Relay"), 4, 1, 3);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(4, 1, 3), 0);
    // The window's current symbol becomes the editor's pick.
    const qv::app::LibraryPick contact = standardPick("NO Contact");
    emit library->currentSymbolChanged(contact);
    emit library->symbolPicked(contact);
    leftClick(cellCentre(2, 1, 2));
    EXPECT_EQ(GETLADSYMBOLCLASS(GETLADINDEXSYMBOLPTR(2, 1, 2)), contact.Class);
}

}  // namespace
