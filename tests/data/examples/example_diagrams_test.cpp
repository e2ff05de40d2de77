/*
 * Drives the whole application and the ladder engine over four example diagrams, checking saved
 * bytes, label placement and simulated behaviour. The fixture starts the program and lends the
 * tests helpers that open, save, photograph and power a diagram. A simulation test opens its file
 * first, switches the power on, then works buttons or the scripted clock and reads symbol frames
 * and contact states. The engine calls take no diagram handle, so each check reads whatever was
 * opened last. A change to an example, even one moved cell, has to be matched in the coordinates
 * written here.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/core/widgets/file_dialog_state.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/drawing/text_object_edit.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/data/shipped_data.h"
#include "tests/engine/sim/diagram_builder.h"

// The shipped example diagrams, opened, shown, run and saved by the program
// as a user would.

namespace {

using qv::test::fileBytes;
using simtest::Cell;
using simtest::frame;
using simtest::mapAt;

std::string description(const Cell& at) {
    return qv::app::CellText(at.rung, at.layer, at.col, qv::app::kCellDescription);
}

std::string symbolName(const Cell& at) { return qv::test::symbolNameAt(at.rung, at.layer, at.col); }

int32_t contactsOf(const Cell& coil) { return GETTOTALASSIGNMENTS(coil.rung, coil.layer, coil.col); }

// The coil a contact is assigned to.
bool assignedTo(const Cell& contact, const Cell& coil) {
    // The contacts of one coil fill consecutive assignment indices from the group's start. With a
    // start of 5 and two contacts, 5 and 6 belong to the coil and 7 does not. An index or group of
    // zero or less means no assignment, and is ruled out before the range is looked up.
    const int32_t index = GETASSIGNMENTINDEXFROMCHILDPOSITION(contact.rung, contact.layer, contact.col);
    const int32_t group = simtest::cellRecord(coil).AssignmentPtr;
    return index > 0 && group > 0 && index >= GETLADASSIGNMENTPTRSSTART(group) &&
           index < GETLADASSIGNMENTPTRSSTART(group) + contactsOf(coil);
}

// Both the drawn frame and the low status bit must be set. The timer test reads the frame alone
// while the delay runs, because the coil's input is open by then.
bool energised(const Cell& coil) { return frame(coil) != 0 && (simtest::status(coil) & 1) != 0; }

// Several passes give one change room to travel from a button to a coil and on to that coil's
// contacts before a test looks at the result.
void passes(int n = 4) {
    for (int i = 0; i < n; ++i) TESTALL();
}

class ExampleDiagrams : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be asked
        // for here before the program is started.
        if (IsSkipped()) return;
        ASSERT_TRUE(start());
    }

    static std::filesystem::path example(const std::string& name) {
        return qv::test::shippedData("Examples/" + name + ".lad");
    }

    // Opened as File Open does; no message on the way.
    void open(const std::filesystem::path& path) {
        // Earlier message boxes are dropped first, so the check below speaks for this opening
        // alone. A failed ASSERT in this helper leaves the helper, not the test that called it.
        host.clearRecords();
        ASSERT_EQ(app->files.openDiagramFile(*app, path.string()), 0) << path;
        EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
    }

    void saveAs(const std::filesystem::path& path) {
        // saveDiagram takes no path: the file name and folder are handed over through the ladder
        // diagram's recent-file slot. The existence check afterwards shows that the file landed
        // there.
        app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {path.filename().string(),
                                                                     path.parent_path().string(), "Example"};
        ASSERT_EQ(app->files.saveDiagram(*app), 0);
        ASSERT_TRUE(std::filesystem::exists(path));
    }

    // The button stays down until release is called, so a test can look at the circuit while it is
    // held. The passes run before returning, and the caller sees the settled state.
    void press(const Cell& button) {
        int32_t shorted = 0;
        PUSHBUTTONCONTROLHEADPRESSED(button.rung, button.layer, button.col, &shorted);
        EXPECT_EQ(shorted, 0);
        passes();
    }
    void release(const Cell& button) {
        int32_t shorted = 0;
        PUSHBUTTONCONTROLHEADRELEASED(button.rung, button.layer, button.col, &shorted);
        EXPECT_EQ(shorted, 0);
        passes();
    }

    // The diagram as a reader sees it: the pane without the reference
    // boxes, cut to the diagram's cells.
    void shoot(const std::string& name) {
        auto* boxes = window().findChild<QToolButton*>(QStringLiteral("ribReferenceBoxes"));
        ASSERT_NE(boxes, nullptr);
        // Clicked off last whatever the button showed, so the display follows.
        if (!boxes->isChecked()) boxes->click();
        boxes->click();
        // The redraw and the event loop both come before the grab, so the picture shows the
        // display without the boxes.
        app->Redraw();
        QApplication::processEvents();
        // The box of the last rung and column marks the far corner of the diagram. A margin of 40
        // pixels is added and cut to the pane: a right edge of 700 in a pane 720 wide gives 720,
        // not 740.
        const RUNGCORE_RECT last =
            symbolBox(app->document.DiagramSize.MaxRungs, 1, app->document.DiagramSize.MaxCols);
        QWidget& pane = *window().diagramWindow(0);
        const QRect used(0, 0, std::min(pane.width(), last.Right + 40), std::min(pane.height(), last.Bottom + 40));
        pane.grab(used).toImage().save(
            QString::fromStdString((qv::test::testOutputFolder() / (name + ".png")).string()));
    }

    // Call after open and before any button is worked; the passes let the circuit reach its
    // resting state.
    void powerOn() {
        ASSERT_EQ(simtest::switchOnDiagram(), 0) << "no short at power on";
        passes();
    }
};

TEST_F(ExampleDiagrams, EachOpensWithoutAMessageShowsAndSavesLoadsAndSavesTheSameBytes) {
    for (const char* name : {"Motor_Start_Stop", "Off_Delay_Timer", "Selector_Switch", "Control_Transformer"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(example(name)));
        open(example(name));
        // Opening alone must not mark the diagram as changed.
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        shoot(std::string("example_") + name);

        const std::filesystem::path first = folder.file(std::string(name) + "_1.lad");
        const std::filesystem::path second = folder.file(std::string(name) + "_2.lad");
        // The first copy comes from the shipped file and the second from the first copy, so a
        // value lost or altered on loading shows up as a difference between them.
        saveAs(first);
        open(first);
        saveAs(second);
        EXPECT_EQ(fileBytes(first), fileBytes(second));
        EXPECT_EQ(fileBytes(first), fileBytes(example(name))) << "the shipped file is what the program saves";
    }
}

// A description is written from the left end of its cell's box, right by
// the column line: no wire runs down that line beside it.
TEST_F(ExampleDiagrams, NoLabelStandsOnAWire) {
    for (const char* name : {"Motor_Start_Stop", "Off_Delay_Timer", "Selector_Switch", "Control_Transformer"}) {
        SCOPED_TRACE(name);
        open(example(name));
        int32_t labels = 0;
        for (int32_t rung = 1; rung <= app->document.DiagramSize.MaxRungs; ++rung)
            for (int32_t col = 1; col <= app->document.DiagramSize.MaxCols; ++col) {
                if (description({rung, 1, col}).empty()) continue;
                ++labels;
                // Layer 0 at the same rung and column holds the vertical link on the cell's left
                // column line, and 0 there means no link. A wire reads -1, as in the seal-in
                // branch of the motor example.
                EXPECT_EQ(GETLADINDEXSYMBOLPTR(rung, 0, col), 0)
                    << "the label of " << rung << ", " << col << " stands on the wire beside it";
            }
        // Guards against a pass in which no description was found and nothing was compared.
        EXPECT_GT(labels, 2);
    }
}

// The descriptions drawn alone, as the diagram window draws them at 100 %,
// touch no symbol and no power point: no pixel of a label falls inside the
// box of a cell that holds one.
TEST_F(ExampleDiagrams, NoLabelStandsOnASymbolOrAPowerPoint) {
    for (const char* name : {"Motor_Start_Stop", "Off_Delay_Timer", "Selector_Switch", "Control_Transformer"}) {
        SCOPED_TRACE(name);
        open(example(name));
        const float zoom = GETSCREENZOOMVALUE(0);
        // The label pixels and the cell boxes are compared directly, which relies on both being at
        // the same scale.
        ASSERT_EQ(zoom, 1.0f);
        const int32_t width = GETDISPLAYTOTALSIZEX(0), height = GETDISPLAYTOTALSIZEY(0);
        const int32_t bitmap = qv::gfx::createBitmap(width, height);
        const int32_t dc = qv::gfx::createDc();
        qv::gfx::selectBitmap(dc, bitmap);
        QImage& labels = *qv::gfx::bitmapImage(bitmap);
        // On a white ground every pixel of another colour belongs to a label, including the
        // softened edges of letters.
        labels.fill(Qt::white);
        const RUNGCORE_RECT all{0, 0, width, height};
        const int32_t noOutlines = 0;
        const int32_t rungs = app->document.DiagramSize.MaxRungs, cols = app->document.DiagramSize.MaxCols;
        DISPLAYDRAWDESCRIPTIONTEXT(dc, 0, &all, &noOutlines, 1, rungs, 1, cols, 0, 0, 0, zoom);
        labels.save(QString::fromStdString((qv::test::testOutputFolder() / (std::string("labels_") + name + ".png")).string()));
        DISPLAY display{};
        GETDLLDISPLAYSTRUCTURE(&display, 0);
        SYMBOLSIZE size{};
        GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
        int32_t inked = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) inked += labels.pixel(x, y) != QColor(Qt::white).rgb();
        EXPECT_GT(inked, 0) << "the labels were drawn";
        for (int32_t rung = 1; rung <= rungs; ++rung)
            for (int32_t layer = 0; layer <= 1; ++layer)
                for (int32_t col = 1; col <= cols; ++col) {
                    // Empty cells (0) and plain wires (-1) are passed over; positive values are
                    // the symbols and power points that labels must keep clear of.
                    if (GETLADINDEXSYMBOLPTR(rung, layer, col) <= 0) continue;
                    RUNGCORE_RECT box{};
                    GETSYMBOLBOXXY(&display, &size, rung, layer, col, &box, 0, 0);
                    int32_t under = 0;
                    // The box edges are inclusive and cut to the bitmap, since pixel may not be
                    // asked outside it: a Top of -3 starts at row 0, and a Bottom equal to height
                    // stops at height - 1.
                    for (int32_t y = std::max(box.Top, 0); y <= std::min(box.Bottom, height - 1); ++y)
                        for (int32_t x = std::max(box.Left, 0); x <= std::min(box.Right, width - 1); ++x)
                            under += labels.pixel(x, y) != QColor(Qt::white).rgb();
                    EXPECT_EQ(under, 0) << "a label stands on " << symbolName({rung, layer, col}) << " at "
                                        << rung << ", " << layer << ", " << col;
                }
        // The bitmap is still selected into the device context, so the context goes first. Both
        // are made anew for each example.
        qv::gfx::deleteObject(dc);
        qv::gfx::deleteObject(bitmap);
    }
}

TEST_F(ExampleDiagrams, MotorStartStopSealsInAndStops) {
    open(example("Motor_Start_Stop"));
    // Cells are given as rung, layer, column. STOP and START stand in series before the coil, and
    // the seal contact lies on rung 2 below START.
    const Cell stop{1, 1, 2}, start{1, 1, 3}, cr{1, 1, 5}, seal{2, 1, 4}, run{3, 1, 2}, motor{3, 1, 5};
    EXPECT_EQ(symbolName(stop), "NC Pushbutton");
    EXPECT_EQ(description(stop), "STOP");
    EXPECT_EQ(symbolName(start), "NO Pushbutton");
    EXPECT_EQ(description(start), "START");
    EXPECT_EQ(symbolName(cr), "Control Relay");
    EXPECT_EQ(description(cr), "CR");
    EXPECT_EQ(symbolName(motor), "Motor");
    EXPECT_EQ(description(motor), "M");
    EXPECT_EQ(contactsOf(cr), 2);
    EXPECT_TRUE(assignedTo(seal, cr));
    EXPECT_TRUE(assignedTo(run, cr));
    EXPECT_EQ(description(seal), "CR");
    // The branch leaves rung 1 on the line between columns 2 and 3, runs along rung 2 through the
    // seal and rejoins at the line before column 5. STOP in column 2 stays outside it and so
    // breaks both paths.
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 0, 3), -1) << "the seal-in joins rung 1 on both sides of START";
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 3), -1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 0, 5), -1);

    powerOn();
    EXPECT_FALSE(energised(cr));
    EXPECT_EQ(frame(motor), 0);
    press(start);
    EXPECT_TRUE(energised(cr));
    EXPECT_EQ(mapAt(1, seal), 1) << "sealed in";
    EXPECT_NE(frame(motor), 0) << "the motor runs";
    release(start);
    EXPECT_TRUE(energised(cr)) << "held through the seal-in contact";
    EXPECT_NE(frame(motor), 0);
    shoot("example_Motor_Start_Stop_running");
    press(stop);
    EXPECT_FALSE(energised(cr));
    EXPECT_EQ(frame(motor), 0);
    // STOP closes again here, but START and the seal are both open, so no path to the coil
    // remains.
    release(stop);
    EXPECT_FALSE(energised(cr)) << "the seal is open";
    simtest::switchOffDiagram();
}

TEST_F(ExampleDiagrams, OffDelayTimerDropsOutTwoAndAHalfSecondsAfterItsInputOpens) {
    open(example("Off_Delay_Timer"));
    const Cell pb1{3, 1, 2}, cr1{3, 1, 5}, timedNo{5, 1, 2}, pl1{5, 1, 5}, timedNc{7, 1, 2}, pl2{7, 1, 5};
    EXPECT_EQ(description(cr1), "CR1");
    EXPECT_EQ(simtest::cellRecord(cr1).Property1, 0.0f);
    EXPECT_EQ(simtest::cellRecord(cr1).Property2, 2.5f);
    EXPECT_EQ(contactsOf(cr1), 2);
    EXPECT_TRUE(assignedTo(timedNo, cr1));
    EXPECT_TRUE(assignedTo(timedNc, cr1));
    EXPECT_EQ(description(pl1), "PL1");
    EXPECT_EQ(GETUBPOWERPOINT(), 3) << "one power point set";

    powerOn();
    EXPECT_FALSE(energised(cr1));
    EXPECT_NE(frame(pl2), 0) << "PL2 shows the timer dropped out";
    press(pb1);
    EXPECT_TRUE(energised(cr1));
    EXPECT_NE(frame(pl1), 0);
    EXPECT_EQ(frame(pl2), 0);
    release(pb1);
    // The scripted clock replaces real waiting. 2.4 s after the release is just short of the 2.5 s
    // delay, and the further 0.2 s makes 2.6 s, just past it. The passes after each step let the
    // engine act on the new time.
    host.advanceClock(2.4);
    passes();
    EXPECT_NE(frame(cr1), 0) << "still timing";
    EXPECT_NE(frame(pl1), 0);
    host.advanceClock(0.2);
    passes();
    EXPECT_EQ(frame(cr1), 0) << "dropped out after 2.5 s";
    EXPECT_EQ(frame(pl1), 0);
    EXPECT_NE(frame(pl2), 0);
    simtest::switchOffDiagram();
}

TEST_F(ExampleDiagrams, SelectorSwitchClosesItsContactInPositionsOneAndThreeOnly) {
    open(example("Selector_Switch"));
    const Cell head{1, 1, 3}, contact{3, 1, 2}, lt1{3, 1, 5}, other{5, 1, 2}, lt2{5, 1, 5};
    EXPECT_EQ(symbolName(head), "3-Position Selector");
    EXPECT_EQ(description(head), "SS1");
    EXPECT_TRUE(assignedTo(contact, head));
    EXPECT_TRUE(assignedTo(other, head));
    // Frames count from 0, so position 1 of the switch is frame 0 and position 3 is frame 2.
    EXPECT_EQ(frame(head), 0) << "in position 1";
    EXPECT_EQ(frame(contact), 1) << "drawn operated, as position 1 has it";
    EXPECT_EQ(frame(other), 0);
    shoot("example_Selector_Switch_design");

    powerOn();
    // Direction 2 turns the head one position up and direction 1 one position back.
    const auto turn = [&](int32_t direction) {
        int32_t shorted = 0;
        MULTIPOSITIONCONTROLHEADPOSITIONCHANGED(direction, head.rung, head.layer, head.col, &shorted);
        EXPECT_EQ(shorted, 0);
        passes();
    };
    // The second contact is the opposite of the first: at index 1, position 2, the first contact
    // is open, LT1 is dark and LT2 is lit.
    const bool closedIn[3] = {true, false, true};
    for (int32_t position = 0; position < 3; ++position) {
        SCOPED_TRACE(position + 1);
        if (position > 0) turn(2);
        EXPECT_EQ(frame(head), position);
        EXPECT_EQ(mapAt(1, contact), closedIn[position] ? 1 : 0);
        EXPECT_EQ(frame(lt1) != 0, closedIn[position]);
        EXPECT_EQ(frame(lt2) != 0, !closedIn[position]);
    }
    // The loop ends in position 3, so one step back must open the contact again.
    turn(1);
    EXPECT_EQ(mapAt(1, contact), 0) << "back in position 2";
    simtest::switchOffDiagram();
}

TEST_F(ExampleDiagrams, ControlTransformerFeedsItsCircuitAcrossTheCrossover) {
    open(example("Control_Transformer"));
    const int32_t index = GETXFMRINDEXFROMLOCATION(2, 1, 2);
    ASSERT_GT(index, 0);
    XFMR transformer{};
    GETXFMRSTRUCTURE(index, &transformer);
    // Exactly two characters are taken from each label, so the comparison does not depend on a
    // terminator.
    EXPECT_EQ(std::string(transformer.Label[0], 2), "H1");
    EXPECT_EQ(std::string(transformer.Label[3], 2), "H2");
    EXPECT_EQ(std::string(transformer.Label[4], 2), "X1");
    EXPECT_EQ(std::string(transformer.Label[6], 2), "X2");
    EXPECT_NE(GETLADXOVER(3, 3), 0) << "X2 crosses the X1 rail";
    for (int32_t rung : {5, 7, 9}) EXPECT_EQ(symbolName({rung, 1, 3}), "Rung Number") << rung;
    EXPECT_EQ(symbolName({5, 1, 9}), "Contact Locations");
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 1);
    SYMBOLDRAWEDIT note{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &note);
    EXPECT_EQ(qv::app::DrawingObjectText(0, note.TextIndex), "Control transformer 480 V / 120 V");
    const Cell stop{5, 1, 5}, start{5, 1, 6}, cr1{5, 1, 8}, run{7, 1, 8}, stopped{9, 1, 8};
    EXPECT_EQ(contactsOf(cr1), 3);

    powerOn();
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
    EXPECT_NE(frame(stopped), 0);
    // START is let go before the coil is checked, so the coil must be holding itself in by then.
    press(start);
    release(start);
    EXPECT_TRUE(energised(cr1));
    EXPECT_NE(frame(run), 0);
    EXPECT_EQ(frame(stopped), 0);
    press(stop);
    EXPECT_FALSE(energised(cr1));
    simtest::switchOffDiagram();
}

}  // namespace
