/*
 * Drives power points and transformers through the running window: menu commands place them, mouse
 * events drag them, and right clicks open context menus that the MenuScript answers. Results are
 * read back from the engine's cells and records, in some tests also after saving and reopening or
 * with the diagram switched on. Answers have to be in place before the click that needs them, so
 * choose, whenModalOpens and answerNext come ahead of rightClick. Likewise the changed marks are
 * cleared just before the step whose mark is checked.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app/core/widgets/file_dialog_state.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/dialogs/color_palette_dialog.h"
#include "app/editing/dialogs/swatch_picture.h"
#include "app/editing/dialogs/xfmr_color_palette_dialog.h"
#include "app/editing/dialogs/xfmr_connection_labels_dialog.h"
#include "app/editing/editor/transformer_drag.h"
#include "app/editing/menus/dialog_launchers.h"
#include "app/editing/menus/popup_menus.h"
#include "app/editing/menus/power_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/editing/menus/menu_script.h"
#include "tests/app/marks_outside.h"
#include "tests/engine/sim/diagram_builder.h"

namespace {

using qv::test::fileBytes;
using qv::test::MenuScript;
namespace mb = qv::mb;

using qv::test::cellAt;

// The record starts zeroed and the call's result is not looked at, so where the engine fills in
// nothing the caller sees zeros. Indexes count from 1.
POWERPOINT pointAt(int32_t index) {
    POWERPOINT point{};
    GETPOWERPOINTSTRUCTURE(index, &point);
    return point;
}

// Gives a copy: a changed record reaches the diagram only through SETXFMRSTRUCTURE, as the
// Windows-1252 test does it. The default suits the tests here, which hold one transformer at a
// time.
XFMR transformer(int32_t index = 1) {
    XFMR record{};
    GETXFMRSTRUCTURE(index, &record);
    return record;
}

// Several passes in a row, so that an effect resting on the pass before has time to settle.
// Callers run it between switchOnDiagram and switchOffDiagram.
void passes(int n = 4) {
    for (int i = 0; i < n; ++i) TESTALL();
}

class PowerAndTransformers : public qv::test::EditingTest {
protected:
    // A skip in the base SetUp returns only from that function, so it is asked about again here
    // before the window and diagram are used. The script comes last because it needs the popup
    // form and the pane.
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(8, 6));
        script = std::make_unique<MenuScript>(*qv::app::PopupMenuForm(*app), pane());
    }

    // The library pick names the symbol, so the symbol number passed is 0. Callers here ignore the
    // result; a placement that failed would show in their later expectations.
    int32_t place(const std::string& name, int32_t rung, int32_t layer, int32_t col) {
        const qv::app::LibraryPick pick = standardPick(name);
        return qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, rung, layer, col, 0, 1, &pick); });
    }

    // Straight from one point to the other, without passing cells between.
    void jump(QPoint from, QPoint to) {
        QTest::mousePress(pane(), Qt::LeftButton, {}, from);
        QTest::mouseMove(pane(), to);
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
    }

    // The halfway move makes the pane handle a position between the two ends, as a real drag does,
    // so the dragged thing may be set down there before it reaches the last cell. Use jump where
    // that would blur the result.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(pane(), Qt::LeftButton, {}, from);
        QTest::mouseMove(pane(), (from + to) / 2);
        QTest::mouseMove(pane(), to);
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
    }

    // Out to another cell and back again before the button comes up.
    void awayAndBack(QPoint from, QPoint via) {
        // The move to `via` really carries the thing off its cell, so the way back is a second
        // move and not a click that never left.
        QTest::mousePress(pane(), Qt::LeftButton, {}, from);
        QTest::mouseMove(pane(), via);
        QTest::mouseMove(pane(), from);
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, from);
    }

    // The mark behind the save question. The auto save has a mark of its own, read with
    // GETAUTOSAVEDIAGRAMMODIFIEDFLAG.
    bool modified() { return ACCESSDIAGRAMMODIFIEDFLAG(2) != 0; }
    QString undoText() { return window().action(QStringLiteral("mnuEditUndo"))->text(); }

    // Saved, opened and saved again: the two files are the same bytes. The
    // diagram ends opened from the second file.
    void saveReopenSave(const std::string& stem) {
        // The second file is written from what was read out of the first, so anything lost or
        // altered in reading shows as a difference. Something never written would be missing from
        // both files alike, which is why callers check their own values again afterwards.
        const std::filesystem::path saved = folder.path();
        // The recent file slot is filled first because saveDiagram is given no name. Opening the
        // file at once replaces the diagram in memory with what the file holds.
        const auto saveAs = [&](const std::string& name) {
            app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {name, saved.string(), "Menus"};
            ASSERT_EQ(app->files.saveDiagram(*app), 0);
            ASSERT_EQ(app->files.openDiagramFile(*app, (saved / name).string()), 0);
        };
        saveAs(stem + "1.lad");
        saveAs(stem + "2.lad");
        const std::string first = fileBytes(saved / (stem + "1.lad")), second = fileBytes(saved / (stem + "2.lad"));
        // Two empty strings would compare equal, so the first file must hold something before the
        // comparison means anything.
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, second) << "save, open and save again gives the same file";
    }

    // Held by pointer because it can be built only once SetUp has a window, a popup form and a
    // pane.
    std::unique_ptr<MenuScript> script;
};

// ---------------------------------------------------------- power points --

TEST_F(PowerAndTransformers, APowerPointSetIsAddedDraggedRecolouredAndRemovedAndRuns) {
    // A set takes three records even when it is two-wire: the count is 3 while just the cells in
    // columns 1 and 2 show a point.
    window().action(QStringLiteral("mnuPowerAdd1P2PowerPoint"))->trigger();
    ASSERT_EQ(GETUBPOWERPOINT(), 3);
    EXPECT_EQ(cellAt(1, 0, 1).SymbolPtr, 1);
    EXPECT_EQ(cellAt(1, 0, 2).SymbolPtr, 1);
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo"));

    // Point B goes to the far side of the rung.
    app->ClearDiagramModified();
    // Both sides must follow the drag: the cells in columns 2 and 5 swap their state, and the
    // record of point 2 takes the new column.
    drag(cellCentre(1, 0, 2), cellCentre(1, 0, 5));
    EXPECT_EQ(cellAt(1, 0, 2).SymbolPtr, 0);
    EXPECT_EQ(cellAt(1, 0, 5).SymbolPtr, 1);
    EXPECT_EQ(pointAt(2).Col, 5);
    EXPECT_TRUE(modified());

    // A stop button and a relay between them.
    place("NC Pushbutton", 1, 1, 1);
    // Point A stands in column 1 and point B now in column 5, so the four layer 1 cells 1 to 4
    // bridge them: button, line, relay, line. One cell left empty would break the path the relay
    // needs.
    lineWithMouse(1, 1, 2);
    place("Control Relay", 1, 1, 3);
    lineWithMouse(1, 1, 4);

    // Point A turns blue (9); its partner keeps its colour.
    script->picture("context_menu_power_point");
    // A choice serves one menu only and is cleared when that menu is answered, so it is named
    // again before every click that should choose something.
    script->choose(QStringLiteral("&Change Power Flow Color"));
    // Set up before the right click, because the modal dialog runs inside that click and nothing
    // after it is reached until the dialog has closed.
    qv::test::whenModalOpens([](QWidget& modal) {
        auto* dialog = qobject_cast<qv::app::ColorPaletteDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("SSPanel1(0)"))->property("text").toString(),
                  QStringLiteral("Power Point: 1A"));
        // The margin is 3 and a swatch 25 wide, with 12 to reach its middle, so (40, 40) is the
        // second swatch of the second row. Counted from 0 with eight to a row that is 8 + 1 = 9.
        QTest::mouseClick(dialog->picture(), Qt::LeftButton, {}, QPoint(3 + 25 + 12, 3 + 25 + 12));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    app->ClearDiagramModified();
    rightClick(cellCentre(1, 0, 1));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuPowerPoint"));
    EXPECT_EQ(script->captions, (QStringList{"Convert To Three Phase", "Convert To Single Phase, 3 Wire",
                                             "&Change Power Flow Color", "&Delete Power Point Set"}));
    // The two points of one set are coloured apart: only the clicked one changes, from the 11 its
    // partner still has.
    EXPECT_EQ(pointAt(1).ColorIndex, 9);
    EXPECT_EQ(pointAt(2).ColorIndex, 11);
    EXPECT_TRUE(modified());

    // The same colour again stores nothing.
    app->ClearDiagramModified();
    // The same swatch is clicked and confirmed, so the dialog ends with Ok just as before; only
    // the comparison with the stored colour can keep the mark from being set.
    script->choose(QStringLiteral("&Change Power Flow Color"));
    qv::test::whenModalOpens([](QWidget& modal) {
        auto* dialog = qobject_cast<qv::app::ColorPaletteDialog*>(&modal);
        QTest::mouseClick(dialog->picture(), Qt::LeftButton, {}, QPoint(3 + 25 + 12, 3 + 25 + 12));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    rightClick(cellCentre(1, 0, 1));
    EXPECT_FALSE(modified()) << "the colour stored only when it changed";

    saveReopenSave("Power");
    EXPECT_EQ(pointAt(1).ColorIndex, 9);
    EXPECT_EQ(pointAt(2).Col, 5);
    // The run uses the diagram as read from the second file, so it also shows that the reopened
    // power points still feed the circuit.
    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    passes();
    // Power goes from point A through the unpressed stop button and the relay to point B, and a
    // frame other than 0 shows the relay energized.
    EXPECT_NE(cellAt(1, 1, 3).Frame, 0) << "the relay pulls in";
    simtest::switchOffDiagram();

    // Removing asks first; No keeps the set.
    host.answerNext(mb::kIdNo);
    // The answer No is already waiting at the host, since the question opens while the right click
    // is still being handled.
    script->choose(QStringLiteral("&Delete Power Point Set"));
    rightClick(cellCentre(1, 0, 1));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Are you sure you want to remove this power point set?");
    // The second button, No, is the default, so pressing Enter without reading removes nothing.
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2);
    EXPECT_EQ(GETUBPOWERPOINT(), 3);
    host.answerNext(mb::kIdYes);
    script->choose(QStringLiteral("&Delete Power Point Set"));
    rightClick(cellCentre(1, 0, 1));
    // All three records go, the one without a cell included, and the cell at column 5 is cleared
    // although the click was on column 1.
    EXPECT_EQ(GETUBPOWERPOINT(), 0);
    EXPECT_EQ(cellAt(1, 0, 1).SymbolPtr, 0);
    EXPECT_EQ(cellAt(1, 0, 5).SymbolPtr, 0);
    EXPECT_TRUE(modified());
    saveReopenSave("NoPower");
    EXPECT_EQ(GETUBPOWERPOINT(), 0);
    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    passes();
    // The button, relay and lines are still in place, so the relay staying at frame 0 is due to
    // the missing power points alone.
    EXPECT_EQ(cellAt(1, 1, 3).Frame, 0) << "no power, no relay";
    simtest::switchOffDiagram();
}

// The menu offers the types the set does not have, so its first caption changes with each
// conversion. Type 3 is three phase and type 1 single phase, two-wire.
TEST_F(PowerAndTransformers, ASetIsConvertedFromItsMenu) {
    window().action(QStringLiteral("mnuPowerAdd1P2PowerPoint"))->trigger();
    script->choose(QStringLiteral("Convert To Three Phase"));
    rightClick(cellCentre(1, 0, 1));
    EXPECT_EQ(GETPOWERPOINTPOWERTYPE(1), 3);
    // The third record was there all along; converting gives it the next cell, column 3, and
    // converting back empties that cell again.
    EXPECT_EQ(cellAt(1, 0, 3).SymbolPtr, 1) << "the third point found a cell";
    // No choice is waiting now, so this click only reads the menu's items and leaves the set as it
    // is.
    rightClick(cellCentre(1, 0, 1));
    EXPECT_EQ(script->captions.first(), QStringLiteral("Convert To Single Phase, 2 Wire"));
    script->choose(QStringLiteral("Convert To Single Phase, 2 Wire"));
    rightClick(cellCentre(1, 0, 1));
    EXPECT_EQ(GETPOWERPOINTPOWERTYPE(1), 1);
    EXPECT_EQ(cellAt(1, 0, 3).SymbolPtr, 0);
}

// ---------------------------------------------------------- transformers --

TEST_F(PowerAndTransformers, ATransformerIsPlacedDraggedRotatedRecolouredLabelledAndDeletedAndRuns) {
    // Follows one transformer through every item of its menu, then through saving, a run and its
    // removal. The order matters: the supply and the lines are laid around the place it is dragged
    // to.
    window().action(QStringLiteral("mnuPowerAdd1P2WSXfmr"))->trigger();
    ASSERT_EQ(GETUBXFMR(), 1);
    // Along rung 1 first, its middle in column 2.
    EXPECT_EQ(transformer().Layer, 0);
    EXPECT_EQ(cellAt(1, 0, 2).SymbolPtr, 5);

    // Dropped on a horizontal cell it stands down column 2, rungs 2 to 4.
    app->ClearDiagramModified();
    // A transformer is picked up by its middle cell, and the drop cell becomes the new middle. Its
    // ends lie one cell to either side, along the columns in layer 0 and along the rungs in layer
    // 1.
    drag(cellCentre(1, 0, 2), cellCentre(3, 1, 2));
    EXPECT_EQ(transformer().Layer, 1);
    EXPECT_EQ(transformer().Rung, 3);
    EXPECT_EQ(transformer().Col, 2);
    for (int32_t c = 1; c <= 3; ++c) EXPECT_EQ(cellAt(1, 0, c).SymbolPtr, 0) << c;
    // Only the middle cell holds the symbol's number; the ends hold -2 and -3 to show that they
    // belong to a neighbour. Clearing or moving the middle alone would leave these two behind.
    EXPECT_EQ(cellAt(2, 1, 2).SymbolPtr, -2);
    EXPECT_EQ(cellAt(3, 1, 2).SymbolPtr, 5);
    EXPECT_EQ(cellAt(4, 1, 2).SymbolPtr, -3);
    EXPECT_EQ(cellAt(3, 1, 2).Enabled, 1);
    // A transformer owns three consecutive power point records starting at PowerPointIndex, one
    // for each of its cells. With the middle on rung 3 they stand on rungs 2, 3 and 4.
    const int32_t first = transformer().PowerPointIndex;
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pointAt(first + i).Rung, 2 + i);
        EXPECT_EQ(pointAt(first + i).Layer, 1);
        EXPECT_EQ(pointAt(first + i).Col, 2);
    }
    EXPECT_TRUE(modified());
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo"));

    // Its primary fed from column 1, its secondary feeding column 3.
    RUNGCORE_CELL supply[3]{{0, 0, 0}, {2, 1, 1}, {4, 1, 1}};
    int32_t firstRung = 0, firstCol = 0;
    // Element 0 of `supply` names no cell; elements 1 and 2 put the points at column 1 on rungs 2
    // and 4, right beside the transformer's two ends.
    ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(1, -1, 0, supply, 0, 1, &firstRung, &firstCol); }), 0);
    // These two lines in column 3 are the far side of the transformer, where the flow is measured
    // once the diagram is switched on.
    lineWithMouse(2, 1, 3);
    lineWithMouse(4, 1, 3);
    // Rotated, recoloured and labelled from its menu.
    script->picture("context_menu_xfmr");
    script->choose(QStringLiteral("&Rotate Transformer 180 Degrees"));
    rightClick(cellCentre(3, 1, 2));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuXfmr"));
    // The rotation is kept twice, in the transformer's record and in its middle cell, and the two
    // have to agree.
    EXPECT_EQ(transformer().Rotated, 1);
    EXPECT_EQ(cellAt(3, 1, 2).Rotated, 1);
    // Turned round, its secondary would face the supply: back again.
    script->choose(QStringLiteral("&Rotate Transformer 180 Degrees"));
    rightClick(cellCentre(3, 1, 2));
    EXPECT_EQ(transformer().Rotated, 0);
    qv::test::whenModalOpens([](QWidget& modal) {
        auto* dialog = qobject_cast<qv::app::XfmrColorPaletteDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->group(1)->isVisible()) << "a two-wire secondary has no middle point";
        // The swatches here are 13 apart, so 3 + 2 * 13 + 6 is the middle of the third one in the
        // first row, index 2. Picture 0 colours the transformer's first point; the third keeps its
        // 11.
        QTest::mouseClick(dialog->picture(0), Qt::LeftButton, {}, QPoint(3 + 2 * 13 + 6, 3 + 6));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    script->choose(QStringLiteral("&Change Power Flow Colors"));
    rightClick(cellCentre(3, 1, 2));
    EXPECT_EQ(pointAt(first).ColorIndex, 2);
    EXPECT_EQ(pointAt(first + 2).ColorIndex, 11);
    qv::test::whenModalOpens([](QWidget& modal) {
        auto* dialog = qobject_cast<qv::app::XfmrConnectionLabelsDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        // The boxes count from 1 and the stored labels from 0, so box 5 is Label[4].
        dialog->box(5)->setText(QStringLiteral("L1"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    script->choose(QStringLiteral("Connection &Labels"));
    rightClick(cellCentre(3, 1, 2));
    // Only the first two bytes are compared: a label is a field of fixed width, and what follows
    // the typed letters does not matter here.
    EXPECT_EQ(std::string(transformer().Label[4], 2), "L1");

    // An end cell opens no menu.
    const qsizetype shown = script->menus.size();
    rightClick(cellCentre(2, 1, 2));
    // MenuScript adds a name for each menu it is asked to answer, so an unchanged count means the
    // click opened none.
    EXPECT_EQ(script->menus.size(), shown);

    saveReopenSave("Xfmr");
    EXPECT_EQ(transformer().Layer, 1);
    EXPECT_EQ(std::string(transformer().Label[4], 2), "L1");
    EXPECT_EQ(pointAt(transformer().PowerPointIndex).ColorIndex, 2);
    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    passes();
    // Column 3 has no supply of its own, so flow on rungs 2 and 4 there must have come through the
    // transformer.
    EXPECT_NE(simtest::flowAt(13, {2, 1, 3}), 0) << "the secondary feeds its side";
    EXPECT_NE(simtest::flowAt(13, {4, 1, 3}), 0);
    simtest::switchOffDiagram();

    script->choose(QStringLiteral("&Delete Transformer"));
    rightClick(cellCentre(3, 1, 2));
    EXPECT_EQ(GETUBXFMR(), 0);
    for (int32_t r = 2; r <= 4; ++r) EXPECT_EQ(cellAt(r, 1, 2).SymbolPtr, 0) << r;
    saveReopenSave("NoXfmr");
    EXPECT_EQ(GETUBXFMR(), 0);
    // Before the removal there were six records, three of the supply and three of the transformer;
    // the transformer takes its own three with it.
    EXPECT_EQ(GETUBPOWERPOINT(), 3) << "the supply set stays";
    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    passes();
    // The line on rung 2 is still drawn, but with the transformer gone nothing joins it to the
    // supply in column 1.
    EXPECT_EQ(simtest::flowAt(13, {2, 1, 3}), 0);
    simtest::switchOffDiagram();
}

// Labels are the engine's Windows-1252 text both ways: "€" is byte 0x80
// and "Š" byte 0x8A, shown and stored as such.
TEST_F(PowerAndTransformers, TransformerLabelsAreWindows1252Text) {
    window().action(QStringLiteral("mnuPowerAdd1P2WSXfmr"))->trigger();
    ASSERT_EQ(GETUBXFMR(), 1);
    XFMR record = transformer();
    // The literal is split because a hex escape takes every hex digit that follows, so "\x801"
    // would be read as one character. The four bytes are 0x80, the digit and two blanks; no
    // terminator is copied.
    std::memcpy(record.Label[0], "\x80" "1  ", 4);
    SETXFMRSTRUCTURE(1, &record);
    QString shown;
    // Capturing `shown` by reference works because the dialog opens and closes within the right
    // click below, while the variable is still alive.
    qv::test::whenModalOpens([&shown](QWidget& modal) {
        auto* dialog = qobject_cast<qv::app::XfmrConnectionLabelsDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->box(1)->text();
        dialog->box(4)->setText(QStringLiteral("Š1"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    script->choose(QStringLiteral("Connection &Labels"));
    rightClick(cellCentre(1, 0, 2));
    // The blanks that fill up the field are not shown in the box.
    EXPECT_EQ(shown, QStringLiteral("€1"));
    // Box 1 was not edited, yet Ok stores it too, so its bytes have to survive the way into the
    // box and back. Byte 0x8A is the telling case for box 4, since Latin-1 has no "Š" at all.
    EXPECT_EQ(std::string(transformer().Label[0], 2), "\x80" "1") << "kept as it was";
    EXPECT_EQ(std::string(transformer().Label[3], 2), "\x8A" "1");
}

// A label's letters are stored in the 8-bit form of the diagram: those it
// has no place for are told once they are stored as "?", the others (the euro
// sign among them) are kept and shown again.
TEST_F(PowerAndTransformers, TransformerLabelsKeepTheirLettersOrTellWhichTheyCannot) {
    window().action(QStringLiteral("mnuPowerAdd1P2WSXfmr"))->trigger();
    ASSERT_EQ(GETUBXFMR(), 1);
    // Counting starts from here, so that the sizes checked below are those of this test's dialogs
    // alone.
    host.clearRecords();
    qv::test::whenModalOpens([](QWidget& modal) {
        auto* dialog = qobject_cast<qv::app::XfmrConnectionLabelsDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        // Each box holds one letter the code page has and one it lacks, in opposite order, so a
        // replaced letter must not shift or spoil its neighbour: "Ω€" becomes "?" and 0x80, "ÅЖ"
        // becomes 0xC5 and "?".
        dialog->box(5)->setText(QStringLiteral("\u03A9\u20AC"));  // "Ω€"
        dialog->box(6)->setText(QStringLiteral("\u00C5\u0416"));  // "ÅЖ"
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    // Stored before the message opens: an auto save under it, or a crash
    // then, keeps what was typed.
    std::string storedMeanwhile;
    int32_t markedMeanwhile = 0;
    // Runs while the message is still open and only copies what the engine holds at that moment;
    // the expectations follow once the dialog call has returned.
    host.duringNextBox([&] {
        storedMeanwhile = std::string(transformer().Label[4], 2);
        markedMeanwhile = GETAUTOSAVEDIAGRAMMODIFIEDFLAG();
    });
    qv::app::ShowXfmrLabelsDialog(*app, 1, 0, 2);
    EXPECT_EQ(storedMeanwhile, "?\x80");
    EXPECT_NE(markedMeanwhile, 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u) << "one message for the dialog";
    // The one message gathers the lost letters of both boxes, in the order of the boxes.
    EXPECT_EQ(host.messageBoxes()[0].text, qv::app::UnkeptCharactersMessage("\u03A9\u0416"));
    EXPECT_EQ(std::string(transformer().Label[4], 2), "?\x80");
    EXPECT_EQ(std::string(transformer().Label[5], 2), "\xC5?");
    // Opened again it shows what was kept; unchanged, nothing is told.
    QString shown;
    // Nothing is edited this time, only read and confirmed with Ok. Both boxes are joined with "|"
    // so that one comparison covers them.
    qv::test::whenModalOpens([&shown](QWidget& modal) {
        auto* dialog = qobject_cast<qv::app::XfmrConnectionLabelsDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->box(5)->text() + QLatin1Char('|') + dialog->box(6)->text();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    qv::app::ShowXfmrLabelsDialog(*app, 1, 0, 2);
    EXPECT_EQ(shown, QStringLiteral("?\u20AC|\u00C5?"));
    // The "?" now stored is an ordinary letter of the code page, so storing it again loses nothing
    // and the count stays at one.
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(PowerAndTransformers, ATransformerMovesAlongItsLineButNotOntoTheEdgeOrOtherSymbols) {
    window().action(QStringLiteral("mnuPowerAdd1P2WSXfmr"))->trigger();
    ASSERT_EQ(cellAt(1, 0, 2).SymbolPtr, 5);
    // One cell along its own line, over its own last cell.
    drag(cellCentre(1, 0, 2), cellCentre(1, 0, 3));
    // It covered columns 1 to 3 and now covers 2 to 4. Two of the new cells were its own, so its
    // own cells must not count as taken when room is looked for.
    EXPECT_EQ(transformer().Col, 3);
    EXPECT_EQ(cellAt(1, 0, 2).SymbolPtr, -2);
    EXPECT_EQ(cellAt(1, 0, 4).SymbolPtr, -3);
    EXPECT_EQ(cellAt(1, 0, 1).SymbolPtr, 0);
    // Not with its middle on the first rung of a vertical transformer, nor
    // onto another symbol.
    const RUNGCORE_CELL middle{1, 0, 3};
    // A middle at rung 3, column 2 needs rungs 2 to 4 of that column. All three are free, until
    // the contact below takes rung 4.
    EXPECT_EQ(qv::app::CanPlaceTransformerAt(3, 1, 2, middle), 1);
    place("NO Contact", 4, 1, 2);
    EXPECT_EQ(qv::app::CanPlaceTransformerAt(3, 1, 2, middle), 0);
    // A straight jump, because a stop on the way could move the transformer to some free cell
    // there and hide the refusal.
    jump(cellCentre(1, 0, 3), cellCentre(3, 1, 2));
    EXPECT_EQ(transformer().Layer, 0) << "refused";
    // A vertical middle on rung 1 would need an end on rung 0, and a horizontal one in column 6
    // would need column 7 of a diagram six columns wide.
    jump(cellCentre(1, 0, 3), cellCentre(1, 1, 5));
    EXPECT_EQ(transformer().Layer, 0) << "the first rung cannot hold a vertical middle";
    jump(cellCentre(1, 0, 3), cellCentre(1, 0, 6));
    EXPECT_EQ(transformer().Col, 3) << "nor the last column a horizontal one";
    // Enabled is 0 while a transformer is held, so the 1 shows that the refused drag has let go of
    // it.
    EXPECT_EQ(cellAt(1, 0, 3).Enabled, 1);
    jump(cellCentre(1, 0, 3), cellCentre(5, 1, 4));
    EXPECT_EQ(transformer().Rung, 5) << "a free place takes it";
    EXPECT_EQ(transformer().Layer, 1);
}

TEST_F(PowerAndTransformers, ADragWhoseReleaseReachesAnotherWindowStillEnds) {
    window().action(QStringLiteral("mnuPowerAdd1P2WSXfmr"))->trigger();
    // The press and the move are sent without a release, so the transformer is still being carried
    // when the other window appears.
    QTest::mousePress(pane(), Qt::LeftButton, {}, cellCentre(1, 0, 2));
    QTest::mouseMove(pane(), cellCentre(1, 0, 3));
    ASSERT_EQ(transformer().Col, 3);
    EXPECT_EQ(cellAt(1, 0, 3).Enabled, 0) << "held";
    // The button comes up over another window of the program.
    QWidget elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    QTest::mouseRelease(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
    // The pane gets no release event of its own, so the end of the drag has to be noticed from
    // elsewhere; the wait lets the event loop run long enough for that.
    QTest::qWait(200);
    EXPECT_EQ(cellAt(1, 0, 3).Enabled, 1) << "dropped where it was";
    EXPECT_TRUE(modified());
    QTest::mouseMove(pane(), cellCentre(5, 1, 4));
    EXPECT_EQ(transformer().Col, 3) << "the pointer no longer carries it";
}

// ------------------------------------------------------- changed marks --

// Whatever marks the diagram changed for the save question marks it for the
// auto save too: every item of the Power menu. A power point or transformer
// dragged away and back onto its own cell (the engine lifts its cells and
// sets them down again at each step) and a step refused for want of room
// leave the file as it was and mark neither.
TEST_F(PowerAndTransformers, EveryPowerChangeIsMarkedForTheSaveAndTheAutoSaveAlike) {
    // Returns a function to be run later, so it keeps its own copy of the name pointer; the names
    // are string literals and last as long as the program. Every item adds three records, a
    // transformer's own points included.
    const auto item = [this](const char* name) {
        return [this, name] {
            const int32_t before = GETUBPOWERPOINT();
            window().action(QString::fromLatin1(name))->trigger();
            EXPECT_EQ(GETUBPOWERPOINT(), before + 3) << "placed";
        };
    };
    const auto nothing = [] {};
    // `before` builds the starting diagram and is not judged; `change` is the step whose marks
    // must equal `marks`.
    struct Case {
        const char* name;
        std::function<void()> before, change;
        bool marks;
    };
    const Case cases[] = {
        {"mnuPowerAdd3PPowerPoint", nothing, item("mnuPowerAdd3PPowerPoint"), true},
        {"mnuPowerAdd1P2PowerPoint", nothing, item("mnuPowerAdd1P2PowerPoint"), true},
        {"mnuPowerAdd1P3PowerPoint", nothing, item("mnuPowerAdd1P3PowerPoint"), true},
        {"mnuPowerAdd3P3SXfmr", nothing, item("mnuPowerAdd3P3SXfmr"), true},
        {"mnuPowerAdd1PCTSXfmr", nothing, item("mnuPowerAdd1PCTSXfmr"), true},
        {"mnuPowerAdd1PPPCTSXfmr", nothing, item("mnuPowerAdd1PPPCTSXfmr"), true},
        {"mnuPowerAdd1PSPCTSXfmr", nothing, item("mnuPowerAdd1PSPCTSXfmr"), true},
        {"mnuPowerAdd1P2WSXfmr", nothing, item("mnuPowerAdd1P2WSXfmr"), true},
        {"mnuPowerAdd1PPP2WSXfmr", nothing, item("mnuPowerAdd1PPP2WSXfmr"), true},
        {"mnuPowerAdd1PSP2WSXfmr", nothing, item("mnuPowerAdd1PSP2WSXfmr"), true},
        {"a power point dragged away and back", item("mnuPowerAdd1P2PowerPoint"),
         [this] {
             // Point B is carried from column 2 to 5 and back. The checks after it show that the
             // end state really equals the start, so a mark would be wrong.
             awayAndBack(cellCentre(1, 0, 2), cellCentre(1, 0, 5));
             EXPECT_EQ(pointAt(2).Col, 2);
             EXPECT_EQ(cellAt(1, 0, 2).SymbolPtr, 1);
         },
         false},
        {"a transformer dragged away and back", item("mnuPowerAdd1P2WSXfmr"),
         [this] {
             awayAndBack(cellCentre(1, 0, 2), cellCentre(3, 1, 2));
             EXPECT_EQ(transformer().Layer, 0);
             EXPECT_EQ(transformer().Col, 2);
             EXPECT_EQ(cellAt(1, 0, 2).SymbolPtr, 5);
         },
         false},
        {"a conversion refused for want of a cell",
         [&] {
             item("mnuPowerAdd1P2PowerPoint")();
             // Fills each empty cell of both layers with a line (-1), so the third point of a
             // three phase set has nowhere to go.
             for (int32_t r = 1; r <= 8; ++r)
                 for (int32_t l = 0; l <= 1; ++l)
                     for (int32_t c = 1; c <= 6; ++c)
                         if (GETLADINDEXSYMBOLPTR(r, l, c) == 0) SETLADINDEXSYMBOLPTR(r, l, c, -1);
         },
         [this] {
             qv::app::ConvertPowerPoints(*app, 1, 0, 1, 3);
             EXPECT_EQ(GETPOWERPOINTPOWERTYPE(1), 1) << "refused";
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets a new diagram, so neither the symbols nor the marks of the case before
        // can reach it.
        app->CreateDiagram(8, 6, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Marks", "", 0);
        app->Redraw();
        k.before();
        // Cleared after `before`, since placing things there sets the marks as well.
        app->ClearDiagramModified();
        k.change();
        EXPECT_EQ(modified(), k.marks) << "for the save question";
        EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG() != 0, k.marks) << "for the auto save";
    }
}

}  // namespace
