#include <QPoint>
#include <QTest>
#include <functional>

#include "app/editing/diagram_editor.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"

namespace {

using qv::test::EditingTest;

// The entries of the shell's editing hooks that the editor fills.
struct Hooks {
    std::function<void(int32_t, QPoint, int32_t, bool)> DiagramMouseDown;
    std::function<void(int32_t, QPoint, int32_t, int32_t)> HighlightMouseDown;
    std::function<int32_t(int32_t, QPoint)> HitTestHighlightedArea;
    std::function<void()> UnselectAll, ClearAllSelections, ClearCellHighlight, ClearObjectSelection;
    std::function<void()> UndoLastEdit, RedoLastEdit, DeleteHighlightedCells, ResetUndoRedo;
    std::function<void(int32_t)> SaveUndoSnapshot;
    std::function<void(int32_t, int32_t, int32_t, int32_t)> ScrollCellIntoView;
    std::function<void()> ShowInsertDeleteWindow;
    std::function<void(bool)> ShowSymbolLibraryWindow;
    std::function<bool()> SymbolLibraryVisible;
};

TEST_F(EditingTest, TheTicksHandOverPlacesAndThePanesOwnPressIsLeftToIt) {
    ASSERT_TRUE(startWithDiagram(6, 4));
    Hooks hooks;
    qv::app::FillEditingHooks(hooks, *app, *editor);
    editor->setLibraryPick(standardPick("NO Contact"));
    // A press event alone no longer places anything.
    leftClick(cellCentre(1, 1, 1));
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);
    hooks.DiagramMouseDown(0, cellCentre(1, 1, 1), 1, false);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);
    EXPECT_EQ(hooks.HitTestHighlightedArea(0, cellCentre(1, 1, 1)), 0);
    hooks.ResetUndoRedo();
    EXPECT_FALSE(editor->holding());

    // A right press on an empty cell asks for the library window unless it
    // is shown already.
    int shown = 0;
    bool visible = false;
    hooks.ShowSymbolLibraryWindow = [&](bool show) { shown += show ? 1 : 0; };
    hooks.SymbolLibraryVisible = [&] { return visible; };
    hooks.DiagramMouseDown(0, cellCentre(2, 1, 2), 2, false);
    EXPECT_EQ(shown, 1);
    visible = true;
    hooks.DiagramMouseDown(0, cellCentre(2, 1, 2), 2, false);
    EXPECT_EQ(shown, 1);
}

TEST_F(EditingTest, APressHeldByTheTickFollowsTheReleaseEvent) {
    ASSERT_TRUE(startWithDiagram(6, 4));
    Hooks hooks;
    qv::app::FillEditingHooks(hooks, *app, *editor);
    editor->setLibraryPick(standardPick("NO Contact"));
    hooks.DiagramMouseDown(0, cellCentre(1, 1, 1), 1, false);
    const int32_t symbol = GETLADINDEXSYMBOLPTR(1, 1, 1);
    // The tick hands the press on a symbol over; the drag follows the pane's
    // own move and release events.
    hooks.DiagramMouseDown(0, cellCentre(1, 1, 1), 1, false);
    EXPECT_TRUE(editor->holding());
    QTest::mouseMove(pane(), cellCentre(3, 1, 2));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, cellCentre(3, 1, 2));
    EXPECT_FALSE(editor->holding());
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 2), symbol);
}

}  // namespace
