#include <QAction>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/block_drag.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/cells/rung_column_edits.h"
#include "app/editing/cells/undo_redo.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/no_room.h"

namespace {

using qv::test::EditingTest;
namespace mb = qv::mb;

constexpr char kNoUndo[] = "The undo information could not be saved. This change cannot be undone.";
// Taken as an Undo is done: the Undo goes on, its Redo is lost.
constexpr char kNoRedo[] = "The redo information could not be saved. The change was undone, but it cannot be redone.";

// Told once, in one box: that the change cannot be undone, and the
// writer's reason (its question to try again is not asked).
TEST_F(EditingTest, AnUndoSnapshotThatCannotBeWrittenWarnsAndOffersNoUndo) {
    ASSERT_TRUE(startWithDiagram(6, 4));
    qv::app::SaveUndoSnapshot(*app, qv::app::kUndoFillLine);
    ASSERT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("&Undo Fill Line"));
    // The work folder is gone.
    app->shell.WorkFolder = folder.path() / "gone";
    host.clearRecords();
    qv::app::SaveUndoSnapshot(*app, qv::app::kUndoMove);
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("Can't Undo"));
    EXPECT_FALSE(window().action(QStringLiteral("mnuEditUndo"))->isEnabled());
    EXPECT_EQ(app->shell.Undo.UndoAction, 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, std::string(kNoUndo) + " \r\rPath not found");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconExclamation);
}

// An undo or a redo snapshot that finds no room: one box, that the change
// cannot be undone (or, for an Undo's redo snapshot, that it was undone but
// cannot be redone) and what left no room (here the file size limit),
// naming the snapshot's file.
TEST_F(EditingTest, ASnapshotWithoutRoomIsOneBoxThatSaysWhy) {
    ASSERT_TRUE(startWithDiagram(6, 4));
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::function<void()> take;
        const char* opening;
    } const cases[] = {
        {"the undo snapshot", qv::app::UndoFilePath(*app), [&] { qv::app::SaveUndoSnapshot(*app, qv::app::kUndoMove); },
         kNoUndo},
        {"the redo snapshot of an undo", qv::app::RedoFilePath(*app), [&] { qv::app::UndoLastEdit(*app); }, kNoRedo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::app::SaveUndoSnapshot(*app, qv::app::kUndoFillLine);
        host.clearRecords();
        {
            const qv::test::FileSizeLimit limit(100);
            c.take();
        }
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  std::string(c.opening) + " \r\r" + qv::test::fileSizeLimitMessage(c.file));
        EXPECT_EQ(app->shell.Undo.UndoAction, 0);
        EXPECT_FALSE(window().action(QStringLiteral("mnuEditRedo"))->isEnabled());
    }
}

// The Undo of an edit whose result the diagram's file cannot hold (a
// description longer than it keeps) is done: the diagram a save writes is
// the one before the edit, byte for byte. What is lost is the Redo, and that
// is what is told, once, over the diagram as undone; Redo is not offered.
// No command brings such a text in an edit of its own any more (a paste of
// it is refused before it begins), so the edit here sets it as its step.
TEST_F(EditingTest, AnUndoWhoseResultCannotBeKeptForRedoIsToldAsUndone) {
    ASSERT_TRUE(startWithDiagram(6, 4));
    placeWithMouse("NO Contact", 2, 1, 2);
    const auto saved = [this] {
        return HOLDDIAGRAMFILEBYTES(app->document.File.DiagramDescription.c_str(), "",
                                    app->document.File.LegendFlag.c_str());
    };
    const int32_t before = saved();
    qv::app::RunEdit(*app, qv::app::kUndoMove,
                     [] { qv::app::SetCellText(2, 1, 2, qv::app::kCellDescription, std::string(33000, 'd')); });
    ASSERT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("&Undo Move"));
    host.clearRecords();
    bool undoneWhenTold = false;
    host.duringNextBox([&] {
        const int32_t now = saved();
        undoneWhenTold = SAMEDIAGRAMFILEBYTES(before, now) != 0;
        RELEASEDIAGRAMFILEBYTES(now);
    });

    qv::app::EditMenuCommand(*app, 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_TRUE(undoneWhenTold);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The change was undone, but it cannot be redone: the diagram as it was changed could not be kept."
              " \r\rThe diagram holds a text longer than 32767 characters, which a diagram file cannot store.");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconExclamation);
    const int32_t after = saved();
    EXPECT_EQ(HELDDIAGRAMFILEPROBLEM(after, nullptr, 0), 0);
    EXPECT_NE(SAMEDIAGRAMFILEBYTES(before, after), 0) << "the diagram before the edit";
    RELEASEDIAGRAMFILEBYTES(after);
    for (const char* item : {"mnuEditUndo", "mnuEditRedo"})
        EXPECT_FALSE(window().action(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_EQ(window().action(QStringLiteral("mnuEditRedo"))->text(), QStringLiteral("Can't Redo"));
    qv::app::EditMenuCommand(*app, 1);
    const int32_t afterRedo = saved();
    EXPECT_NE(SAMEDIAGRAMFILEBYTES(before, afterRedo), 0) << "nothing to redo";
    RELEASEDIAGRAMFILEBYTES(afterRedo);
    RELEASEDIAGRAMFILEBYTES(before);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(EditingTest, AFillStopsAtAJunctionWhateverElseTheLineByteHolds) {
    ASSERT_TRUE(startWithDiagram(6, 6));
    // On rungs 1, 3 and 5 a vertical line crosses the rung at column 4's
    // left end; its line ends carry, besides bit 0, a saved nibble, the
    // line-short bit, or a symbol's connection bit.
    const std::pair<int32_t, int32_t> rows[] = {{1, 0x31}, {3, 0x09}, {5, 0x05}};
    for (const auto& [rung, byte] : rows)
        for (const int32_t r : {rung, rung + 1}) {
            LADINDEX cell{};
            cell.SymbolPtr = -1;
            cell.Enabled = 1;
            cell.LtLine = byte;
            cell.RbLine = byte;
            SETLADINDEX(r, 0, 4, &cell);
        }
    for (const auto& [rung, byte] : rows) {
        qv::app::FillRightWithLine(*app, 1, rung, 1, 1);
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(rung, 1, 3), -1) << byte;
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(rung, 1, 4), 0) << "the fill stops at the junction, byte " << byte;
    }
}

TEST_F(EditingTest, APartlyBandedTransformerIsRefusedWithItsMessage) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    int32_t firstRung = 0, firstCol = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETXFMR(4, 0, 3, 1, 3, 0, 0, &firstRung, &firstCol); }), 0);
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

// Two transformers stacked down columns 2 and 5 (horizontal cells): the
// first starts in rung 4, the second's middle cell is in rung 4. Rung 4
// cannot take an insert: the second would be split, although the first
// transformer met along the rung would move down whole.
TEST_F(EditingTest, ARungThroughAnyTransformersMiddleTakesNoInsert) {
    ASSERT_TRUE(startWithDiagram(10, 6));
    const auto stack = [](int32_t firstRung, int32_t col) {
        for (int32_t k = 0; k < 3; ++k) {
            LADINDEX cell{};
            cell.SymbolPtr = static_cast<int32_t>(k == 0 ? -2 : k == 1 ? 4 : -3);
            cell.Enabled = 1;
            SETLADINDEX(firstRung + k, 1, col, &cell);
        }
    };
    stack(4, 2);
    stack(3, 5);
    ASSERT_EQ(DOESRUNGINTERSECTXFMRS(4), 1) << "the first transformer met starts in rung 4";
    qv::app::RunInsertDelete(*app, true, false, 4);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Rung 4 intersects one or more vertical transformers. Transformers cannot be split in half. "
              "Reposition any transformers that this rung intersects before inserting an empty rung here.");
    for (int32_t r = 3; r <= 5; ++r) EXPECT_NE(GETLADINDEXSYMBOLPTR(r, 1, 5), 0) << "rung " << r;
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 2), -2) << "nothing moved";

    // The same for columns: horizontal transformers lie in vertical cells.
    host.clearRecords();
    for (const auto& [rung, firstCol] : {std::pair{8, 3}, std::pair{9, 2}})
        for (int32_t k = 0; k < 3; ++k) {
            LADINDEX cell{};
            cell.SymbolPtr = static_cast<int32_t>(k == 0 ? -2 : k == 1 ? 4 : -3);
            cell.Enabled = 1;
            SETLADINDEX(rung, 0, firstCol + k, &cell);
        }
    qv::app::RunInsertDelete(*app, true, true, 3);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("Column 3 intersects one or more horizontal transformers.", 0), 0u);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(9, 0, 3), 4);
}

// A line cell dragged out of a crossing: the crossing's mark is checked
// when the cell is dropped, not when it is picked up.
TEST_F(EditingTest, ACrossoverMarkGoesWhenADragLeavesItsCrossing) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    lineWithMouse(3, 1, 2);
    lineWithMouse(3, 1, 3);
    lineWithMouse(3, 0, 3);
    lineWithMouse(4, 0, 3);
    // The four lines meet at column 3 on rung 3: the mark of (3, 2).
    SETLADXOVER(3, 2, 1);
    RESETINVALIDXOVERS();
    ASSERT_EQ(GETLADXOVER(3, 2), 1) << "a real crossing keeps its mark";

    const QPoint from = cellCentre(3, 1, 3), to = cellCentre(6, 1, 5);
    QTest::mousePress(pane(), Qt::LeftButton, {}, from);
    QTest::mouseMove(pane(), to);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(6, 1, 5), -1);
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 3), 0);
    EXPECT_EQ(GETLADXOVER(3, 2), 0) << "no crossing there any more";
}

// A power point dragged over the grid shows its label where it is; its
// record names the start cell until the drop.
TEST_F(EditingTest, ADraggedPowerPointShowsItsLabelOnTheWay) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    const RUNGCORE_CELL points[3]{{0, 0, 0}, {2, 1, 2}, {3, 1, 2}};
    int32_t firstRung = 0, firstCol = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(1, -1, 0, points, 0, 1, &firstRung, &firstCol); }), 0);
    app->Redraw();
    const QPoint from = pointOfPart(2, 1, 2, 10);
    ASSERT_GE(from.x(), 0);
    QTest::mousePress(pane(), Qt::LeftButton, {}, from);
    QTest::mouseMove(pane(), cellCentre(5, 1, 4));
    ASSERT_EQ(GETLADINDEXSYMBOLPTR(5, 1, 4), 1);

    qv::app::DiagramWindow* diagram = window().diagramWindow(0);
    QImage* buffer = diagram->backBufferImage();
    ASSERT_NE(buffer, nullptr);
    const auto region = [&](int32_t rung, int32_t col) {
        const RUNGCORE_RECT box = symbolBox(rung, 1, col);
        return buffer->copy(QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom)));
    };
    const QImage shown = region(5, 4);
    const RUNGCORE_RECT box = symbolBox(5, 1, 4);
    DISPLAYPOWERPOINTID(diagram->backBuffer().hDC, &box, 2, 1, 2, GETSCREENZOOMVALUE(0));
    EXPECT_EQ(shown, region(5, 4)) << "the label was drawn already";
    EXPECT_NE(region(5, 4), region(7, 5)) << "the label is more than an empty cell";
    qv::test::saveWindowShot(window(), "editing_power_point_dragged");
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, cellCentre(5, 1, 4));
    POWERPOINT moved{};
    GETPOWERPOINTSTRUCTURE(1, &moved);
    EXPECT_EQ(moved.Rung, 5);
    EXPECT_EQ(moved.Col, 4);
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

// The cell menus the editor asks for: name and the cell.
struct MenuRequest {
    QString menu;
    int rung, layer, col;
};

// A press on a multi-cell symbol highlights its own cells, none of those
// around it, and its menu names the symbol.
TEST_F(EditingTest, APressOnAMultiCellSymbolTakesItsOwnCellsOnly) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    placeMultiCellSymbol();
    // Lines on every side: left, right, above and below.
    const std::vector<RUNGCORE_CELL> around{{2, 1, 1}, {3, 1, 4}, {2, 0, 3}, {4, 0, 3}, {2, 0, 2}, {4, 0, 4}};
    qv::test::byHand([&] {
        for (const RUNGCORE_CELL& c : around) qv::app::PlaceLineCell(*app, c.Rung, c.Layer, c.Col, 1);
    });
    app->Redraw();
    std::vector<MenuRequest> menus;
    QObject::connect(editor, &qv::app::DiagramEditor::cellMenuRequested, editor,
                     [&menus](const QString& menu, int, int rung, int layer, int col) {
                         menus.push_back({menu, rung, layer, col});
                     });
    std::vector<int> symbolMenus;
    QObject::connect(editor, &qv::app::DiagramEditor::multiCellSymbolMenuRequested, editor,
                     [&symbolMenus](int, int symbol) { symbolMenus.push_back(symbol); });

    leftClick(cellCentre(2, 1, 2));
    const HIGHLIGHTAREA& area = app->editing.CurrentHighlightArea[0];
    ASSERT_NE(area.Flag, 0);
    EXPECT_TRUE(qv::app::WholeMultiCellSymbolHighlighted(1));
    for (const RUNGCORE_CELL& c : around)
        EXPECT_EQ(GETLADINDEXHIGHLIGHT(c.Rung, c.Layer, c.Col), 0) << c.Rung << "," << c.Layer << "," << c.Col;
    EXPECT_EQ(area.StartRung, 2);
    EXPECT_EQ(area.StartCol, 2);
    EXPECT_EQ(DOESHIGHLIGHTEDCELLBLOCKUSESAMESYMBOLPTR(&app->editing.CurrentHighlightArea[0]), -4);
    qv::test::saveWindowShot(window(), "editing_multicell_selected");

    // A right press inside the block: the symbol's menu, on its cell.
    rightClick(cellCentre(3, 1, 3));
    EXPECT_TRUE(menus.empty());
    ASSERT_EQ(symbolMenus.size(), 1u);
    EXPECT_EQ(symbolMenus[0], 1);

    // With nothing highlighted the right press names the symbol too.
    qv::app::ClearAllSelections(*app);
    rightClick(cellCentre(2, 1, 3));
    EXPECT_TRUE(menus.empty());
    ASSERT_EQ(symbolMenus.size(), 2u);
    EXPECT_EQ(symbolMenus[1], 1);
}

// The item's one editable text box, over its middle.
void giveMultiCellSymbolATextBox(const std::string& text) {
    SIZEDRAWINGOBJECTARRAY(1, 1);
    SIZEMULTICELLSYMBOLOBJECTINFOARRAY(1);
    SYMBOLDRAWEDIT box{};
    box.Type = 10;
    box.LineWidth = 1;
    box.FontSize = 8;
    box.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(1, text.c_str(), 0);
    SETDRAWINGOBJECTSTRUCTURE(1, 1, &box);
    MULTICELLSYMBOLOBJECTINFO place{};
    // Below the first row, from the left border to the right one.
    place.X1 = {6, 1, 1}, place.X2 = {-6, 2, 2}, place.Y1 = {3, 0, 2}, place.Y2 = {16, 0, 2};
    SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(1, &place);
    MULTICELLSYMBOL item{};
    GETMULTICELLSYMBOLSTRUCTURE(1, &item);
    item.Items[0] = {1, 1};
    SETMULTICELLSYMBOLSTRUCTURE(1, &item);
    SETALLMULTICELLSYMBOLOBJECTVALUES();
}

TEST_F(EditingTest, APressOnAMultiCellSymbolsTextBoxEditsItsText) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    placeMultiCellSymbol();
    giveMultiCellSymbolATextBox("TB-1");
    app->Redraw();
    SYMBOLDRAWEDIT box{};
    GETDRAWINGOBJECTSTRUCTURE(1, 1, &box);
    const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
    const QPoint inside((box.X1 + box.X2) / 2 - scroll.X, (box.Y1 + box.Y2) / 2 - scroll.Y);
    const QPoint body(cellCentre(3, 1, 3));
    ASSERT_LT(box.X1, box.X2);
    ASSERT_LT(box.Y1, box.Y2);
    ASSERT_EQ(GETMULTICELLSYMBOLIDFROMXY(0, inside.x(), inside.y(), scroll.X, scroll.Y), 1) << "inside the item";
    ASSERT_TRUE(app->editingHooks.PressOnMultiCellBody);
    EXPECT_FALSE(app->editingHooks.PressOnMultiCellBody(0, inside)) << "on its text box";
    EXPECT_TRUE(app->editingHooks.PressOnMultiCellBody(0, body));
    EXPECT_FALSE(app->editingHooks.PressOnMultiCellBody(0, cellCentre(6, 1, 5))) << "beside it";

    // Handed over as the program's tick hands a press over: after the
    // press went by, so the pane's own focus on a click is already given.
    app->editingHooks.DiagramMouseDown(0, inside, qv::app::kLeftButton, false);
    EXPECT_EQ(GETDRAWINGOBJECTSTATUS(1, 1), 16);
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0) << "the text is edited, the item not selected";
    auto* editorBox = pane()->findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    ASSERT_NE(editorBox, nullptr);
    EXPECT_TRUE(editorBox->isEnabled()) << "the edit is open";
    EXPECT_FALSE(editorBox->isHidden());
    EXPECT_EQ(editorBox->toPlainText(), QStringLiteral("TB-1"));
    EXPECT_EQ(editorBox->geometry().left(), box.X1 - scroll.X + 1);
    QTest::keyClicks(editorBox, QStringLiteral("A"));
    app->editingHooks.CommitTextEdits();
    EXPECT_FALSE(editorBox->isEnabled());
    EXPECT_TRUE(editorBox->isHidden());
    EXPECT_EQ(GETDRAWINGOBJECTSTATUS(1, 1), 0);
    GETDRAWINGOBJECTSTRUCTURE(1, 1, &box);
    std::vector<char> text(static_cast<size_t>(GETDRAWINGTEXTLENGTH(1, box.TextIndex)) + 1, '\0');
    GETDRAWINGTEXT(1, box.TextIndex, text.data(), static_cast<int32_t>(text.size()));
    EXPECT_STREQ(text.data(), "TB-1A");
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

// A cell far down and to the right is scrolled to in the coarse steps, each
// a change of its bar of its own (the arrow step grows with each), but the
// pane's picture moves once for each bar, by all its steps: a picture drawn
// for every step cost every rung passed on the way, texts and all. What it
// shows is what a redraw there shows.
TEST_F(EditingTest, AFarCellIsScrolledToWithOnePictureMoveForEachBar) {
    ASSERT_TRUE(startWithDiagram(400, 60));
    {
        const qv::test::ByHand hand;
        const qv::app::LibraryPick pick = standardPick("Motor Starter");
        for (int32_t r = 1; r <= 400; r += 3)
            for (int32_t c = 2; c <= 58; c += 4) {
                ASSERT_GT(qv::app::PlaceSymbol(*app, r, 1, c, 0, 1, &pick), 0);
                qv::app::SetCellText(r, 1, c, qv::app::kCellDescription, "Starter " + std::to_string(r * 100 + c));
            }
    }
    app->Redraw();
    QScrollBar* v = window().vScroll(0);
    QScrollBar* h = window().hScroll(0);
    ASSERT_EQ(v->value(), 0);
    ASSERT_EQ(h->value(), 0);
    ASSERT_EQ(v->singleStep(), 1);
    host.clearRecords();
    qv::app::ScrollCellIntoView(*app, 0, 390, 1, 55);
    EXPECT_EQ(host.presented().size(), 2u) << "one picture move for each bar";
    const QPoint centre = cellCentre(390, 1, 55);
    EXPECT_GE(centre.y(), 0);
    EXPECT_LT(centre.y(), pane()->height());
    EXPECT_GE(centre.x(), 0);
    EXPECT_LT(centre.x(), pane()->width());
    EXPECT_EQ(v->singleStep(), 31) << "each step grew the arrow step";
    const QImage scrolled = window().diagramWindow(0)->backBufferImage()->copy();
    app->Redraw();
    EXPECT_TRUE(scrolled == *window().diagramWindow(0)->backBufferImage()) << "as a redraw there draws it";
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
