#include <QAction>
#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <filesystem>

#include "app/editing/cells/block_drag.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/rung_column_edits.h"
#include "app/editing/cells/undo_redo.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"

namespace {

using qv::test::EditingTest;
namespace mb = qv::mb;

TEST_F(EditingTest, AnUndoSnapshotThatCannotBeWrittenWarnsAndOffersNoUndo) {
    ASSERT_TRUE(startWithDiagram(6, 4));
    qv::app::SaveUndoSnapshot(*app, qv::app::kUndoFillLine);
    ASSERT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("&Undo Fill Line"));
    // The work folder is gone: the writer's Retry/Cancel is cancelled.
    app->shell.WorkFolder = folder.path() / "gone";
    host.answerNext(mb::kIdCancel);
    host.clearRecords();
    qv::app::SaveUndoSnapshot(*app, qv::app::kUndoMove);
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("Can't Undo"));
    EXPECT_FALSE(window().action(QStringLiteral("mnuEditUndo"))->isEnabled());
    EXPECT_EQ(app->shell.Undo.UndoAction, 0);
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().back().text,
              "The undo information could not be saved. This change cannot be undone.");
}

TEST_F(EditingTest, AFillStopsAtAJunctionWhateverElseTheLineByteHolds) {
    ASSERT_TRUE(startWithDiagram(6, 6));
    // A vertical line over rung 3 at column 4 whose bottom line also holds a
    // saved nibble, and one below it: a junction at column 4's left end.
    for (const int32_t rung : {3, 4}) {
        LADINDEX cell{};
        cell.SymbolPtr = -1;
        cell.Enabled = 1;
        cell.LtLine = 0x11;
        cell.RbLine = 0x31;
        SETLADINDEX(rung, 0, 4, &cell);
    }
    qv::app::FillRightWithLine(*app, 1, 3, 1, 1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 3), -1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 4), 0) << "the fill stops at the junction";
}

TEST_F(EditingTest, APartlyBandedTransformerIsRefusedWithItsMessage) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    int32_t firstRung = 0, firstCol = 0;
    ASSERT_EQ(SETXFMR(4, 0, 3, 1, 3, 0, 0, &firstRung, &firstCol), 0);
    int32_t rung = 0, layer = 0, col = 0;
    bool found = false;
    for (int32_t r = 1; r <= 8 && !found; ++r)
        for (int32_t c = 1; c <= 6 && !found; ++c)
            for (int32_t l = 0; l <= 1 && !found; ++l)
                if (GETLADINDEXSYMBOLPTR(r, l, c) == -2) found = true, rung = r, layer = l, col = c;
    ASSERT_TRUE(found) << "no transformer was placed";
    const QPoint centre = cellCentre(rung, layer, col);
    const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
    host.clearRecords();
    qv::app::SelectFromBackgroundBand(*app, 0, {centre.x() - 3 + scroll.X, centre.y() - 3 + scroll.Y},
                                      {centre.x() + 3 + scroll.X, centre.y() + 3 + scroll.Y});
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.substr(0, 50), "A transformer has been partially selected. To incl");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0);
    EXPECT_EQ(GETLADINDEXHIGHLIGHT(rung, layer, col), 0);
}

// A two-column, one-rung-high item over rungs 2..3 and columns 2..3: its
// horizontal cells of rungs 2 and 3, its vertical cells of rung 3 (columns
// 2..4).
void placeMultiCellSymbol() {
    SIZEMULTICELLSYMBOLARRAY(1);
    MULTICELLSYMBOL item{};
    std::memset(item.Name, ' ', sizeof item.Name);
    std::memcpy(item.Name, "Terminal Strip", 14);
    item.RungStart = 2, item.ColStart = 2, item.Width = 2, item.Height = 1;
    SETMULTICELLSYMBOLSTRUCTURE(1, &item);
    for (int32_t r = 2; r <= 3; ++r)
        for (int32_t c = 2; c <= 4; ++c) {
            LADINDEX cell{};
            cell.SymbolPtr = -4;
            if (c <= 3) SETLADINDEX(r, 1, c, &cell);
            if (r == 3) SETLADINDEX(r, 0, c, &cell);
        }
}

TEST_F(EditingTest, APartlyBandedMultiCellSymbolIsRefusedByName) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    placeMultiCellSymbol();
    const QPoint centre = cellCentre(2, 1, 2);
    const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
    // The band meets the covered cell but the hit test of the grid skips it,
    // so the selection is made directly from the band's corners.
    qv::app::SelectFromBackgroundBand(*app, 0, {centre.x() - 3 + scroll.X, centre.y() - 3 + scroll.Y},
                                      {centre.x() + 3 + scroll.X, centre.y() + 3 + scroll.Y});
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The Terminal Strip has been only partially selected. To be included, make sure the entire item is "
              "in the selected area.");
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0);
}

TEST_F(EditingTest, RungsThroughAMultiCellSymbolAreNeitherInsertedNorDeleted) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    placeMultiCellSymbol();
    qv::app::RunInsertDelete(*app, true, false, 3);
    qv::app::RunInsertDelete(*app, false, false, 2);
    qv::app::RunInsertDelete(*app, true, false, 2);  // above it: the whole item moves down
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Rung 3 intersects the Terminal Strip. This item cannot be split in half. You will need to reposition "
              "it before attempting to insert an empty rung here.");
    EXPECT_EQ(host.messageBoxes()[1].text,
              "Rung 2 intersects the Terminal Strip. This item cannot be split in half. You will need to reposition "
              "it before attempting to delete this rung.");
    MULTICELLSYMBOL item{};
    GETMULTICELLSYMBOLSTRUCTURE(1, &item);
    EXPECT_EQ(item.RungStart, 3);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 0, 4), -4);
}

TEST_F(EditingTest, ACellOutOfViewIsScrolledToAndOneInViewIsNot) {
    ASSERT_TRUE(startWithDiagram(50, 15));
    QScrollBar* v = window().vScroll(0);
    ASSERT_GT(v->maximum(), 0);
    qv::app::ScrollCellIntoView(*app, 0, 2, 1, 2);
    EXPECT_EQ(v->value(), 0) << "already in view";
    qv::app::ScrollCellIntoView(*app, 0, 45, 1, 2);
    EXPECT_GT(v->value(), 0);
    const QPoint centre = cellCentre(45, 1, 2);
    EXPECT_GE(centre.y(), 0);
    EXPECT_LT(centre.y(), pane()->height());
}

TEST_F(EditingTest, ABandPressedAtTheEdgeThatMustScrollFirstIsGivenUp) {
    ASSERT_TRUE(startWithDiagram(50, 15));
    window().vScroll(0)->setValue(200);
    QPoint edge(-1, -1);
    const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
    for (int32_t x = 0; x < pane()->width() && edge.x() < 0; ++x)
        if (qv::app::HotAreaAt(0, x, 1, scroll.X, scroll.Y, 0).part == 0) edge = QPoint(x, 1);
    ASSERT_GE(edge.x(), 0);
    QTest::mousePress(pane(), Qt::LeftButton, {}, edge);
    ASSERT_TRUE(editor->holding());
    QTest::qWait(120);  // the auto-scroll ticks while the button is held
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, edge + QPoint(0, 200));
    EXPECT_FALSE(editor->holding());
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0) << "nothing was selected";
    EXPECT_EQ(window().vScroll(0)->value(), 200) << "an abandoned band does not scroll";
}

}  // namespace

namespace {

TEST_F(EditingTest, TheEditMenusDeleteTakesOneSnapshotBeforeTheMultiCellItemGoes) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    placeMultiCellSymbol();
    const QPoint from = cellCentre(1, 1, 1) - QPoint(30, 30), to = cellCentre(5, 1, 5);
    const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
    qv::app::SelectFromBackgroundBand(*app, 0, {from.x() + scroll.X, from.y() + scroll.Y},
                                      {to.x() + scroll.X, to.y() + scroll.Y});
    for (const auto& box : host.messageBoxes()) ADD_FAILURE() << box.text;
    ASSERT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);
    ASSERT_NE(GETLADINDEXHIGHLIGHT(2, 1, 2), 0);
    qv::app::UpdateEditMenu(*app);
    window().action(QStringLiteral("mnuEditDelete"))->trigger();
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
    window().action(QStringLiteral("mnuEditUndo"))->trigger();
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), -4);
    EXPECT_EQ(GETMULTICELLSYMBOLIDFROMPOSITION(2, 1, 2), 1) << "the snapshot was taken before the item went";
}

}  // namespace
