/*
 * Right presses on a drawn diagram open the popup menus, and the tests check which menu comes,
 * what it lists, and what a chosen item does to the cell, the modified flag and the undo text. The
 * fixture starts a diagram, fetches the one menu form and ties a script to it; the script is told
 * a caption first, answers the menu when the press opens it, and keeps the menu names, captions
 * and disabled items for the checks. Dialogs that items lead to are replaced by hooks or by a
 * queued message box answer. The last two tests go closer to the running program: one answers a
 * real QMenu from the keyboard, the other lets the poll timer run during a press.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>

#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/menus/context_menus.h"
#include "app/editing/menus/popup_menus.h"
#include "app/files/multicell_data_loading.h"
#include "platform/host/message_box.h"
#include "platform/input/input_state.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/editing/menus/menu_script.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::test::MenuScript;

using qv::test::cellAt;

// Shared ground for the menu tests: a diagram of 10 rungs and 6 columns, the menu form and the
// script that answers it. Cells are given as rung, layer, column; layer 1 holds the symbols placed
// here, and layer 0 the vertical line.
class ContextMenus : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for
        // here; otherwise the setup below would go on without what the base prepares.
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(10, 6));
        form = qv::app::PopupMenuForm(*app);
        ASSERT_NE(form, nullptr);
        // Comes last because it needs both the form and the pane, which are there only once the
        // diagram has started.
        script = std::make_unique<MenuScript>(*form, pane());
    }

    // Puts a symbol into a cell without the mouse, for tests whose subject is the menu and not the
    // placing. The pick is a local passed by address, so it has to outlive the PlaceSymbol call,
    // which it does as the lambda runs before the return.
    int32_t place(const std::string& name, int32_t rung, int32_t layer, int32_t col) {
        const qv::app::LibraryPick pick = standardPick(name);
        return qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, rung, layer, col, 0, 1, &pick); });
    }

    bool modified() { return ACCESSDIAGRAMMODIFIEDFLAG(2) != 0; }

    // A point well inside the hot area `part` of the cell (its points' middle).
    QPoint insidePart(int32_t rung, int32_t layer, int32_t col, int32_t part) {
        // The hot area is found by trial: every pixel of the symbol box, widened by 40 on each
        // side because line ends can lie outside it, is asked which part it belongs to.
        const RUNGCORE_RECT box = symbolBox(rung, layer, col);
        const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
        std::vector<QPoint> points;
        for (int32_t y = box.Top - 40; y <= box.Bottom + 40; ++y)
            for (int32_t x = box.Left - 40; x <= box.Right + 40; ++x) {
                const qv::app::HotAreaHit hit = qv::app::HotAreaAt(0, x, y, scroll.X, scroll.Y, 0);
                // The widened box also covers neighbouring cells, so the cell has to match as well
                // as the part number.
                if (hit.part == part && hit.rung == rung && hit.layer == layer && hit.col == col) points.emplace_back(x, y);
            }
        // Points are gathered row by row, so the middle one is a real hit away from the first and
        // last rows: of 9 points it is index 4. If the part has no pixel the result is (-1, -1),
        // and a press there would not reach the cell.
        return points.empty() ? QPoint(-1, -1) : points[points.size() / 2];
    }
    QString undoText() { return window().action(QStringLiteral("mnuEditUndo"))->text(); }

    // Chooses an item of the menu a right press on the point opens.
    void rightChoose(QPoint at, const QString& caption) {
        // The choice has to be set before the press, since the menu opens and is answered inside
        // rightClick.
        script->choose(caption);
        rightClick(at);
    }

    // Fetched from the application and not deleted here, so a plain pointer.
    qv::app::PopupMenus* form = nullptr;
    // Built on the form and the pane; as a member of the derived fixture it is destroyed before
    // the members of the base class.
    std::unique_ptr<MenuScript> script;
};

// Checks the full item list of a relay coil, then that two of its items reach their dialogs with
// the right arguments.
TEST_F(ContextMenus, ARightPressOnARelayCoilOpensItsSymbolMenu) {
    placeWithMouse("Control Relay", 1, 1, 3);
    script->picture("context_menu_symbol_relay");
    rightClick(cellCentre(1, 1, 3));
    ASSERT_EQ(script->menus, QStringList{QStringLiteral("mnuSymbol")});
    EXPECT_EQ(script->captions,
              (QStringList{"Delete Relay Coil", "Rotate 180 Degrees", "Flip Vertically", "Flip Horizontally", "-",
                           "Defective, Open", "Defective, Shorted", "-", "Delay Settings...", "-",
                           "Set Connecting Line Styles...", "-", "Set Sound Effect...", "-",
                           "Symbol Information..."}));
    // The windows other parts build are offered once they are there.
    EXPECT_TRUE(script->disabled.isEmpty()) << script->disabled.join(", ").toStdString();
    EXPECT_TRUE(script->item(QStringLiteral("Symbol Information..."))->statusTip().isEmpty());
    int32_t soundAsked = 0;
    // Takes the place of the sound dialog: it counts the call and hands back the channel it was
    // given.
    app->editingHooks.RunSoundEffectSelect = [&](int32_t, int32_t channel) {
        ++soundAsked;
        return channel;
    };
    rightChoose(cellCentre(1, 1, 3), QStringLiteral("Set Sound Effect..."));
    EXPECT_EQ(soundAsked, 1);
    std::vector<int32_t> delay;
    app->editingHooks.RunDelaySettingDialog = [&](int32_t type, int32_t rung, int32_t layer, int32_t col) {
        delay = {type, rung, layer, col};
    };
    rightChoose(cellCentre(1, 1, 3), QStringLiteral("Delay Settings..."));
    EXPECT_EQ(delay, (std::vector<int32_t>{18, 1, 1, 3}));
    // With separators counted, Delay Settings is the ninth entry, hence slot 9. Its data is 18,
    // the same number the delay hook received as its type, followed by the cell 1, 1, 3.
    EXPECT_EQ(form->lineSlot(9)->data().toInt(), 18) << "each item carries its command";
}

// The contact's state is its Frame: 0 open, 1 closed. The menu offers only the change that is
// possible, so the two captions take turns.
TEST_F(ContextMenus, AContactClosesAndOpensFromItsMenuAndTheDiagramIsModified) {
    place("NO Contact", 2, 1, 1);
    // Placing has already touched the diagram; the flag is cleared so that a set flag afterwards
    // can come only from the menu command.
    app->ClearDiagramModified();
    script->picture("context_menu_symbol_contact");
    rightChoose(cellCentre(2, 1, 1), QStringLiteral("Close Contact"));
    EXPECT_EQ(cellAt(2, 1, 1).Frame, 1);
    EXPECT_TRUE(modified());
    // The diagram counts as modified, yet this single-cell command leaves no undo step, unlike the
    // block command tested further down.
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo"));
    rightClick(cellCentre(2, 1, 1));
    EXPECT_TRUE(script->captions.contains(QStringLiteral("Open Contact")));
    EXPECT_FALSE(script->captions.contains(QStringLiteral("Close Contact")));
    rightChoose(cellCentre(2, 1, 1), QStringLiteral("Open Contact"));
    EXPECT_EQ(cellAt(2, 1, 1).Frame, 0);
}

// Frame counts positions from 0 and the captions from 1: choosing [2] gives Frame 1, and [4] gives
// Frame 3. At the last position no next item is left, and at a middle one both directions are
// offered.
TEST_F(ContextMenus, AFourPositionHeadStepsThroughItsPositions) {
    place("4-Position Selector", 3, 1, 2);
    const QPoint head = cellCentre(3, 1, 2);
    rightChoose(head, QStringLiteral("Next Positon [2]"));
    EXPECT_EQ(cellAt(3, 1, 2).Frame, 1);
    script->picture("context_menu_symbol_selector");
    rightChoose(head, QStringLiteral("Next Positon [3]"));
    EXPECT_TRUE(script->captions.contains(QStringLiteral("Previous Position [1]")));
    rightChoose(head, QStringLiteral("Next Positon [4]"));
    EXPECT_EQ(cellAt(3, 1, 2).Frame, 3);
    rightClick(head);
    const qsizetype previous = script->captions.indexOf(QStringLiteral("Previous Position [3]"));
    // Catches both a missing caption (-1) and one in first place (0), so that the index previous -
    // 1 below stays inside the list.
    ASSERT_GT(previous, 0);
    EXPECT_EQ(script->captions[previous - 1], QStringLiteral("-"));
    for (const QString& caption : script->captions) EXPECT_FALSE(caption.startsWith(QStringLiteral("Next Positon")));
    rightChoose(head, QStringLiteral("Previous Position [3]"));
    EXPECT_EQ(cellAt(3, 1, 2).Frame, 2);
}

// Follows one contact through three turns. The masked value goes from 0 to 1 for the half turn, to
// 4 for the vertical flip it becomes, and back to 0; the mask 0x0D leaves bit 1 out of the
// comparison.
TEST_F(ContextMenus, RotatingAndFlippingChangeTheOrientationAndMarkTheDiagram) {
    place("NO Contact", 2, 1, 2);
    app->ClearDiagramModified();
    rightChoose(cellCentre(2, 1, 2), QStringLiteral("Rotate 180 Degrees"));
    EXPECT_EQ(cellAt(2, 1, 2).Rotated & 0x0D, 1);
    EXPECT_TRUE(modified());
    // A horizontal flip on top of the half turn is a vertical flip.
    rightChoose(cellCentre(2, 1, 2), QStringLiteral("Flip Horizontally"));
    EXPECT_EQ(cellAt(2, 1, 2).Rotated & 0x0D, 4);
    rightChoose(cellCentre(2, 1, 2), QStringLiteral("Flip Vertically"));
    EXPECT_EQ(cellAt(2, 1, 2).Rotated & 0x0D, 0);
    EXPECT_EQ(cellAt(2, 1, 2).LtLine & 1, 1) << "the lines come back with the orientation";
    EXPECT_EQ(cellAt(2, 1, 2).RbLine & 1, 1);
}

// Each stub keeps its style where the turn or flip takes it: an Up
// Counter's dashed reset lead stays dashed.
TEST_F(ContextMenus, EveryStubKeepsItsStyleThroughTurnsAndFlips) {
    app->editing.DashedLines = 1;  // placed with its dashed leads drawn dashed
    place("Up Counter", 2, 1, 2);
    const LADINDEX design = cellAt(2, 1, 2);
    ASSERT_NE(design.DashedLines & 0x0F, 0) << "a dashed corner lead";
    // Where each of the six dashed bits of the design goes in a horizontal
    // cell: the corners 1-4 (bits 0-3) and the two line ends (bits 4, 5).
    using Places = std::array<int, 6>;
    // Entry i tells where bit i of the design ends up. With halfTurn, corner bit 0 goes to bit 3
    // and line end bit 4 to bit 5; vertical keeps the line ends in place, as it does not swap left
    // and right.
    const Places halfTurn{3, 2, 1, 0, 5, 4}, vertical{1, 0, 3, 2, 4, 5}, horizontal{2, 3, 0, 1, 5, 4},
        none{0, 1, 2, 3, 4, 5};
    // Builds the expected bits from the untouched design and not from the cell's last state, so an
    // error in one step cannot hide in the next. A design of 0x01 becomes 0x08 under halfTurn and
    // 0x02 under vertical.
    const auto moved = [&design](const Places& places) {
        int32_t bits = 0;
        for (int i = 0; i < 6; ++i)
            if ((design.DashedLines >> i & 1) != 0) bits |= 1 << places[static_cast<size_t>(i)];
        return bits;
    };
    // The places belong to the orientation reached in total, not to the item alone. After the half
    // turn, a horizontal flip takes corner bit 0 from 3 on to 1, which is exactly where vertical
    // puts it.
    const struct Step {
        const char* item;
        Places places;  // of the orientation the item leads to
    } steps[] = {{"Rotate 180 Degrees", halfTurn},   {"Flip Horizontally", vertical},
                 {"Flip Vertically", none},            {"Flip Horizontally", horizontal},
                 {"Rotate 180 Degrees", vertical},     {"Rotate 180 Degrees", horizontal},
                 {"Flip Horizontally", none}};
    for (const Step& step : steps) {
        rightChoose(cellCentre(2, 1, 2), QString::fromLatin1(step.item));
        const LADINDEX cell = cellAt(2, 1, 2);
        EXPECT_EQ(cell.DashedLines & 0x3F, moved(step.places)) << step.item << " to " << cell.Rotated;
        for (int k = 0; k < 4; ++k) {
            if ((cell.DashedLines >> k & 1) != 0) {
                // Each corner has two bits in LineShortBits, the lower one being tested: corner 3
                // (k = 2) is bit 4. A dashed bit without it would style a stub that is not drawn.
                EXPECT_NE(cell.LineShortBits >> (2 * k) & 1, 0) << "a dashed corner without its stub: " << k + 1;
            }
        }
    }
}

// The script is given no caption, so the menu closes without an answer. The cell is compared as
// raw bytes, which covers every field at once.
TEST_F(ContextMenus, ChoosingNothingChangesNothing) {
    place("NO Contact", 2, 1, 2);
    const LADINDEX before = cellAt(2, 1, 2);
    app->ClearDiagramModified();
    rightClick(cellCentre(2, 1, 2));
    EXPECT_EQ(form->PopupCommand, 0);
    const LADINDEX after = cellAt(2, 1, 2);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_FALSE(modified());
}

// Parts 7 and 8 are the two ends of a line: left and right in layer 1, up and down in layer 0,
// each with its own menu name. The flag is cleared after drawing so that it tells only of the
// style change.
TEST_F(ContextMenus, TheLineMenusSayWhetherTheSectionIsThereAndSetItsStyle) {
    lineWithMouse(4, 1, 2);
    lineWithMouse(7, 0, 5);
    app->ClearDiagramModified();
    script->picture("context_menu_left_line");
    // Nothing is chosen here; the press only shows the list and that a freshly drawn line has
    // Solid Line checked.
    rightClick(insidePart(4, 1, 2, 7));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuLeftLine"));
    EXPECT_EQ(script->captions, (QStringList{"Fill &Left With Line", "Fill &Right With Line",
                                             "&Delete this line section", "Solid Line", "Dashed Line"}));
    EXPECT_TRUE(script->item(QStringLiteral("Solid Line"))->isChecked());
    rightChoose(insidePart(4, 1, 2, 8), QStringLiteral("Dashed Line"));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuRightLine"));
    EXPECT_EQ(cellAt(4, 1, 2).DashedLines & 0x30, 0x20) << "bit 5 for the right end";
    EXPECT_TRUE(modified());
    script->picture("context_menu_right_line");
    rightClick(insidePart(4, 1, 2, 8));
    EXPECT_TRUE(script->item(QStringLiteral("Dashed Line"))->isChecked());

    script->picture("context_menu_up_line");
    rightChoose(insidePart(7, 0, 5, 7), QStringLiteral("&Delete this line section"));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuUpLine"));
    // Only the upper end is gone. Its hot area still answers, so the next press can find the
    // absent section, and the lower end keeps its own menu.
    EXPECT_EQ(cellAt(7, 0, 5).LtLine & 1, 0);
    // An absent section offers to draw it, without style items.
    rightClick(insidePart(7, 0, 5, 7));
    EXPECT_EQ(script->captions,
              (QStringList{"Fill &Above With Line ", "Fill &Below With Line", "&Draw this line section"}));
    script->picture("context_menu_down_line");
    rightClick(insidePart(7, 0, 5, 8));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuDownLine"));
}

// A press on a highlighted block opens the block menu instead of the symbol menu. The block is
// given as first rung and column, then last rung and column, here rung 2, columns 2 to 3.
TEST_F(ContextMenus, TheBlockMenuOffersLineStylesOnlyForABlockWithLinesAndTheirChangeIsOneUndoStep) {
    place("NO Contact", 2, 1, 2);
    lineWithMouse(2, 1, 3);
    ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 2, 2, 2, 3, false));
    app->Redraw();
    app->ClearDiagramModified();
    script->picture("context_menu_cell_highlight");
    rightChoose(cellCentre(2, 1, 2), QStringLiteral("Dashed Connecting Lines"));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuCellHighlight"));
    EXPECT_TRUE(script->captions.contains(QStringLiteral("Solid Connecting Lines")));
    EXPECT_TRUE(script->captions.contains(QStringLiteral("Renumber...")));
    EXPECT_FALSE(script->disabled.contains(QStringLiteral("&Print...")));
    // The style of the whole block changes under one named undo entry.
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Change Connecting Line Style"));
    EXPECT_TRUE(modified());
    EXPECT_NE(cellAt(2, 1, 3).DashedLines & 0x30, 0);
    rightClick(cellCentre(2, 1, 2));
    EXPECT_TRUE(script->item(QStringLiteral("Dashed Connecting Lines"))->isChecked());

    // A selector head connects through its contacts only: a block of it
    // has no connecting line whose style could be set.
    qv::app::ClearAllSelections(*app);
    place("4-Position Selector", 7, 1, 5);
    ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 7, 5, 7, 5, false));
    app->Redraw();
    rightClick(cellCentre(7, 1, 5));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuCellHighlight"));
    EXPECT_FALSE(script->captions.contains(QStringLiteral("Solid Connecting Lines")));
    EXPECT_FALSE(script->captions.contains(QStringLiteral("Dashed Connecting Lines")));
}

// First the menu as opened by a press with nothing to paste, then the paste item alone for each
// clipboard content in both edit modes.
TEST_F(ContextMenus, TheBackgroundMenuPastesWhatTheClipboardHoldsForTheDocument) {
    script->picture("context_menu_background");
    rightClick(background(cellCentre(8, 1, 5) + QPoint(0, 40)));
    ASSERT_EQ(script->menus.last(), QStringLiteral("mnuBackground"));
    EXPECT_EQ(script->captions, (QStringList{"&Paste", "-", "Insert Temp&late...", "-", "Split Screen &Vertically",
                                             "Split Screen &Horizontally"}));
    EXPECT_EQ(script->disabled, QStringList{QStringLiteral("&Paste")});
    // In mode 0 each content from 1 to 3 can be pasted. In mode 1 only drawing objects can, so
    // content 2 is disabled while content 3 is offered as drawing objects.
    struct Case {
        int32_t clipboard, editMode;
        const char* caption;
        bool enabled;
    } cases[] = {{0, 0, "&Paste", false},
                 {1, 0, "&Paste Drawing Objects", true},
                 {2, 0, "&Paste Diagram Cells", true},
                 {3, 0, "&Paste", true},
                 {1, 1, "&Paste Drawing Objects", true},
                 {2, 1, "&Paste", false},
                 {3, 1, "&Paste Drawing Objects", true}};
    const int32_t mode = app->document.File.EditMode;
    for (const Case& c : cases) {
        app->interaction.ClipboardContent = c.clipboard;
        app->document.File.EditMode = c.editMode;
        // Fills in the menu directly, without a press, so the table can be run through without
        // opening it each time.
        form->SetBackgroundPopupMenu();
        QAction* paste = form->item(QStringLiteral("mnuBackgroundPaste"));
        EXPECT_EQ(paste->text(), QString::fromLatin1(c.caption)) << c.clipboard << " " << c.editMode;
        EXPECT_EQ(paste->isEnabled(), c.enabled) << c.clipboard << " " << c.editMode;
    }
    // Put back so that the teardown meets the edit mode the diagram started with.
    app->document.File.EditMode = mode;
    app->interaction.ClipboardContent = 0;
}

// Walks from no split to horizontal, vertical and back. The divider menu leaves out the state that
// already holds: UnSplit Screen is missing without a split, and a split screen is offered only the
// other direction.
TEST_F(ContextMenus, TheSplitItemsAndTheDividerMenuFollowTheSplitState) {
    script->choose(QStringLiteral("Split Screen &Horizontally"));
    rightClick(background(cellCentre(8, 1, 5) + QPoint(0, 40)));
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitHorizontal);
    script->picture("context_menu_divider");
    qv::app::ShowDividerMenu(*app, QPoint(100, 100));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuDivider"));
    EXPECT_EQ(script->captions, (QStringList{"&UnSplit Screen", "Split &Vertically"}));
    script->choose(QStringLiteral("Split &Vertically"));
    qv::app::ShowDividerMenu(*app, QPoint(100, 100));
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitVertical);
    script->choose(QStringLiteral("&UnSplit Screen"));
    qv::app::ShowDividerMenu(*app, QPoint(100, 100));
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitNone);
    qv::app::ShowDividerMenu(*app, QPoint(100, 100));
    EXPECT_EQ(script->captions, (QStringList{"Split &Vertically", "Split &Horizontally"}));
}

// These two menus carry out nothing themselves; the caller gets the number of the chosen item.
TEST_F(ContextMenus, ThePrintAndSymbolEditorMenusAnswerWithTheirNumbers) {
    script->picture("context_menu_print");
    script->choose(QStringLiteral("&Select All Pages For Printing"));
    EXPECT_EQ(qv::app::ShowPrintPageMenu(*app, false, QPoint(10, 10)), 2);
    EXPECT_EQ(script->captions.first(), QStringLiteral("Se&lect Page For Printing"));
    qv::app::ShowPrintPageMenu(*app, true, QPoint(10, 10));
    EXPECT_EQ(script->captions.first(), QStringLiteral("Unse&lect Page"));
    // No item was chosen this time, so the answer is 0 and the 2 of the call before has not stayed
    // behind.
    EXPECT_EQ(form->Return_Value, 0);
    script->picture("context_menu_symbol_editor_object");
    script->choose(QStringLiteral("Display P&roperties"));
    // Display Properties is the twelfth entry when the three separators are counted, and 12 is the
    // answer.
    EXPECT_EQ(qv::app::ShowSymbolEditorObjectMenu(*app, QPoint(10, 10)), 12);
    EXPECT_EQ(script->captions,
              (QStringList{"Cu&t", "&Copy", "&Paste", "&Delete", "-", "Move &Forward", "Move &Backward", "-",
                           "Rotate &+90 Degrees", "Rotate &-90 Degrees", "-", "Display P&roperties"}));
}

// Loads a terminal strip, then presses inside it twice: once to see the menu and the highlight,
// once to delete it.
TEST_F(ContextMenus, AMultiCellSymbolsMenuHighlightsItAndItsDeleteAsksFirst) {
    const qv::app::MultiCellLoadResult loaded = qv::test::byHand([&] { return qv::app::LoadMultiCellDataFile(
        *app, app->shell.DataFolder.string() + "/", "TB 4.TIO", qv::app::kMultiCellTerminalStrip, 0, 0); });
    ASSERT_GT(loaded.Symbol, 0);
    app->Redraw();
    RUNGCORE_RECT outline{};
    GETMULTICELLSYMBOLOUTLINERECT(0, loaded.Symbol, &outline);
    const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
    // The outline is in diagram coordinates, so the scroll position is taken off to get the pixel
    // of the pane to press.
    const QPoint inside((outline.Left + outline.Right) / 2 - scroll.X, (outline.Top + outline.Bottom) / 2 - scroll.Y);
    script->picture("context_menu_mcs");
    rightClick(inside);
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuMultiCellSymbol"));
    EXPECT_EQ(script->captions, (QStringList{"Cu&t", "&Copy", "&Delete"}));
    EXPECT_NE(app->editing.CurrentHighlightArea[0].Flag, 0) << "its cells form the block";
    // From a fresh press on the symbol (the block its menu left highlighted
    // answers for its own cells).
    qv::app::ClearAllSelections(*app);
    // The answer has to be waiting before the press, because the delete and its question both run
    // inside rightClick.
    host.answerNext(qv::mb::kIdYes);
    script->choose(QStringLiteral("&Delete"));
    rightClick(inside);
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuMultiCellSymbol"));
    EXPECT_EQ(host.messageBoxes().size(), 1u) << "asked first";
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), 0);
    EXPECT_EQ(form->PopupCommand, 0);
}

// The menu as the program shows it: QMenu::exec, answered from the keyboard.
TEST_F(ContextMenus, TheMenuReallyShownIsAnsweredByItsChosenItem) {
    place("NO Contact", 2, 1, 1);
    // Without a chooser the form no longer asks the script and shows a real menu, which holds up
    // the caller until it is closed.
    form->chooser = nullptr;
    bool answered = false;
    // Queued before the press: rightClick does not return while the menu is open, so the timer
    // fires in the menu's own event loop. The locals taken by reference are still alive then.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QStringLiteral("mnuSymbol"));
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Close Contact")) menu->setActiveAction(action);
        // A failed ASSERT in the lambda leaves only the lambda, so this flag shows the test body
        // that the menu was found.
        answered = true;
        QTest::keyClick(menu, Qt::Key_Return);
    });
    rightClick(cellCentre(2, 1, 1));
    EXPECT_TRUE(answered);
    EXPECT_EQ(cellAt(2, 1, 1).Frame, 1);
}

// As the program ticks: its timer runs, and a press on a pane runs the tick
// at once, while the press is still being delivered. The menu and the
// dialog of its item take the mouse before that delivery ends.
TEST_F(ContextMenus, AMenuShowsOncePerRightPressWhenTheDialogOfItsItemHadTheMouse) {
    place("Control Relay", 1, 1, 3);
    // The fixture's own tick on mouse events is taken off both panes, so that only the program's
    // timer and its handling of the press can open a menu.
    for (int32_t p = 0; p <= 1; ++p) pane(p)->removeEventFilter(tickOnMouse.get());
    window().pollTimer()->start();
    QPushButton select(QStringLiteral("Select"));
    select.show();
    app->editingHooks.RunSoundEffectSelect = [&](int32_t, int32_t channel) {
        // The click inside the hook plays the dialog taking the mouse while the right press on the
        // pane is still being delivered.
        QTest::mouseClick(&select, Qt::LeftButton);
        return channel;
    };
    script->choose(QStringLiteral("Set Sound Effect..."));
    const QPoint at = cellCentre(1, 1, 3);
    // Only a press is sent, with no release from the test, since the button is let go over the
    // menu and the pane would not see it.
    QTest::mousePress(pane(), Qt::RightButton, {}, at);
    EXPECT_EQ(qvInputMouseButtons(), 0) << "the right button was let go over the menu";
    // One more poll at the same point, then 20 ms of timer ticks: a press still held as pending
    // would open the menu again here, and the list below would read mnuSymbol twice.
    qv::app::PollDiagramWindowsAt(*app, pane()->mapToGlobal(at), pane());
    QTest::qWait(20);
    window().pollTimer()->stop();
    EXPECT_EQ(script->menus.join(QLatin1Char(' ')).toStdString(), "mnuSymbol") << "one menu for one right press";
}

}  // namespace
