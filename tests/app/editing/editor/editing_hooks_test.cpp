#include <QPoint>
#include <QTest>
#include <vector>

#include "app/editing/editor/diagram_editor.h"
#include "app/shell/window/application.h"
#include "app/simulation/tool_windows.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"

namespace {

using qv::test::EditingTest;

TEST_F(EditingTest, TheProgramsTickHandsPressesOverAndThePanesOwnPressIsLeftToIt) {
    ASSERT_TRUE(startWithDiagram(6, 4));
    qv::app::EditingHooks& hooks = app->editingHooks;
    ASSERT_TRUE(hooks.DiagramMouseDown) << "the program filled the shell's hooks";
    editor->setLibraryPick(standardPick("NO Contact"));
    // A press event alone, with no tick after it, places nothing (the
    // program's timer, which also ticks at a press, is stopped here).
    window().pollTimer()->stop();
    for (int32_t p = 0; p <= 1; ++p) pane(p)->removeEventFilter(tickOnMouse.get());
    leftClick(cellCentre(1, 1, 1));
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);
    // The tick that sees the button down hands the press over.
    for (int32_t p = 0; p <= 1; ++p) pane(p)->installEventFilter(tickOnMouse.get());
    leftClick(cellCentre(1, 1, 1));
    EXPECT_GT(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);
    EXPECT_EQ(hooks.HitTestHighlightedArea(0, cellCentre(1, 1, 1)), 0);
    EXPECT_FALSE(editor->holding());
    EXPECT_EQ(app->interaction.Poll.LastButton, 0) << "the release tick ends the press";
    // With the timer running, a click too short for any timer tick is
    // handed over all the same: the press runs the tick at once.
    window().pollTimer()->start();
    for (int32_t p = 0; p <= 1; ++p) pane(p)->removeEventFilter(tickOnMouse.get());
    leftClick(cellCentre(3, 1, 3));
    EXPECT_GT(GETLADINDEXSYMBOLPTR(3, 1, 3), 0);
    for (int32_t p = 0; p <= 1; ++p) pane(p)->installEventFilter(tickOnMouse.get());

    // A right press on an empty cell asks for the library window unless it
    // is shown already.
    int shown = 0;
    hooks.ShowSymbolLibraryWindow = [&](bool show) { shown += show ? 1 : 0; };
    QWidget* library = qv::app::FindToolWindow(*app, "frmSymbolLibrary");
    ASSERT_NE(library, nullptr);
    ASSERT_FALSE(library->isVisible());
    rightClick(cellCentre(2, 1, 2));
    EXPECT_GE(shown, 1);
    const int asked = shown;
    library->show();
    rightClick(cellCentre(2, 1, 2));
    EXPECT_EQ(shown, asked);
}

TEST_F(EditingTest, APressOnACellTextOpensTheShellsTextBoxThere) {
    ASSERT_TRUE(startWithDiagram(6, 4));
    placeWithMouse("NO Contact", 2, 1, 2);
    ASSERT_GT(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
    std::vector<int32_t> opened;
    app->editingHooks.OpenCellTextEdit = [&](int32_t w, int32_t rung, int32_t layer, int32_t col, int32_t kind) {
        opened = {w, rung, layer, col, kind};
    };
    const QPoint description = pointOfPart(2, 1, 2, 2);
    ASSERT_GE(description.x(), 0) << "the contact shows no description box";
    leftClick(description);
    EXPECT_EQ(opened, (std::vector<int32_t>{0, 2, 1, 2, 2}));
}

TEST_F(EditingTest, APressHeldByTheTickFollowsTheReleaseEvent) {
    ASSERT_TRUE(startWithDiagram(6, 4));
    placeWithMouse("NO Contact", 1, 1, 1);
    const int32_t symbol = GETLADINDEXSYMBOLPTR(1, 1, 1);
    ASSERT_GT(symbol, 0);
    // The tick hands the press on the symbol over; the drag follows the
    // pane's own move and release events.
    QTest::mousePress(pane(), Qt::LeftButton, {}, cellCentre(1, 1, 1));
    EXPECT_TRUE(editor->holding());
    QTest::mouseMove(pane(), cellCentre(3, 1, 2));
    EXPECT_TRUE(editor->holding()) << "ticks during the drag start nothing new";
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, cellCentre(3, 1, 2));
    EXPECT_FALSE(editor->holding());
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 2), symbol);
}

}  // namespace
