#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QTimer>

#include "app/shell/panes/loupe_cursor.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/log_window.h"
#include "app/simulation/power_display.h"
#include "app/simulation/tool_windows.h"
#include "platform/host/message_box.h"
#include "tests/app/simulation/run_fixture.h"

namespace {

using namespace qv::app;
using qv::test::RunTest;

TEST(CompileProgress, ShownOnlyAboveAUsedAreaOf20000) {
    EXPECT_FALSE(ShowsCompileProgress(200, 100));
    EXPECT_FALSE(ShowsCompileProgress(20000, 1));
    EXPECT_TRUE(ShowsCompileProgress(20001, 1));
    EXPECT_TRUE(ShowsCompileProgress(1, 20001));
    EXPECT_FALSE(ShowsCompileProgress(0, 30000));
}

QColor indicatorColour(qv::app::MainWindow& window) {
    return window.control(QStringLiteral("lblColor(0)"))->palette().color(QPalette::Window);
}

// A trip during a run: "Reset" in the Run menu, yellow, the question asked,
// clicks ignored; the next press resets to off.
TEST_F(RunTest, ATripWaitsForTheResetAndIgnoresClicks) {
    RunInterface& run = openCircuit();
    QWidget* image = find("PowerSwitchImage(0)");
    const QPoint startPoint = symbolPoint(startButton);
    pointAt(QPoint(2, 2));
    host.answerNext(qv::mb::kIdNo);
    QString tripCaption, tripTip;
    QColor tripColour;
    int32_t startFrame = -1;
    int waited = 0;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            run.TripMainBreaker();
            return true;
        },
        [&] {
            tripCaption = window().action(QStringLiteral("mnuRun"))->text();
            tripTip = image->toolTip();
            tripColour = indicatorColour(window());
            pointAt(startPoint);
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            return true;
        },
        [&] { return ++waited > 10; },
        [&] {
            startFrame = simtest::frame(startButton);
            qvInputSetMouseButtons(0);
            pointAt(QPoint(2, 2));
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    ASSERT_TRUE(allStepsDone());
    EXPECT_EQ(tripCaption, "Reset");
    EXPECT_EQ(tripTip, "Main Power Switch (Power Is OFF, Switch Is TRIPPED)");
    EXPECT_EQ(tripColour, QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(startFrame, 0) << "a click while tripped reaches no device";
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().back().text.rfind("The main breaker has tripped due to a short in the circuit.", 0), 0u);
    EXPECT_EQ(host.messageBoxes().back().caption, "The Quellorvane 8.0");
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_EQ(window().action(QStringLiteral("mnuRun"))->text(), "Run");
    EXPECT_EQ(indicatorColour(window()), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(run.LogWasEnabled, 0) << "the trip paused the log";
    EXPECT_FALSE(run.compileProgressShown()) << "a used area of 3 x 5";
}

TEST_F(RunTest, TheDisabledSwitchIgnoresPressesAndTheRunMenu) {
    RunInterface& run = openCircuit();
    run.SetPowerSwitch(3);
    QWidget* image = find("PowerSwitchImage(0)");
    EXPECT_EQ(image->toolTip(), PowerSwitchToolTip(3));
    EXPECT_EQ(indicatorColour(window()), QColor(0x80, 0x80, 0x80));
    QTest::mousePress(image, Qt::LeftButton);
    run.RunMenuClick();
    EXPECT_EQ(GETGLBPOWERSWITCH(), 3);
    run.SetPowerSwitch(0);
}

// Shift and the left button on a running motor: a locked rotor becomes an
// overload (status code 6); on the stopped motor an overload is cleared.
TEST_F(RunTest, MotorFaultsInjectedWithShift) {
    RunInterface& run = openCircuit();
    QWidget* image = find("PowerSwitchImage(0)");
    const QPoint startPoint = symbolPoint(startButton);
    const QPoint motorPoint = symbolPoint(motor);
    pointAt(QPoint(2, 2));
    host.setClock(3600.0);
    const std::function<bool()> shiftPressMotor = [&] {
        pointAt(motorPoint);
        qvInputSetKeyDown(16, 1);
        qvInputSetMouseButtons(QV_MOUSE_LEFT);
        return true;
    };
    const auto releaseAll = [] {
        qvInputSetMouseButtons(0);
        qvInputSetKeyDown(16, 0);
    };
    int32_t runningAfter = -1, stoppedAfter = -1;
    float stamped = 0;
    int waited = 0;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            pointAt(startPoint);
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            return true;
        },
        [&] {
            if ((simtest::status(motor) & 1) == 0 && ++waited < 200) return false;
            qvInputSetMouseButtons(0);
            SETLADINDEXDEFECTIVE(motor.rung, motor.layer, motor.col, 4);
            return true;
        },
        // The run loop must see the release, else the next press is the
        // same press to it.
        [&] { return run.runPressState() == 0; },
        shiftPressMotor,
        [&] { return run.runPressState() == 2; },
        [&] {
            releaseAll();
            runningAfter = simtest::cellRecord(motor).Defective;
            stamped = simtest::cellRecord(motor).Property1;
            QTest::mousePress(image, Qt::LeftButton);  // off
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_EQ(runningAfter, 5);
    EXPECT_FLOAT_EQ(stamped, 3600.0f) << "the overload's time in Property1";

    // Power on again: the motor is stopped; an overload set now is cleared.
    waited = 0;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            SETLADINDEXDEFECTIVE(motor.rung, motor.layer, motor.col, 5);
            return shiftPressMotor();
        },
        [&] { return run.runPressState() == 2; },
        [&] {
            releaseAll();
            stoppedAfter = simtest::cellRecord(motor).Defective;
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_EQ(stoppedAfter, 0);
}

}  // namespace

namespace {

// Right presses lock and unlock a coil's contact; a left press steps it.
TEST_F(RunTest, ContactsLockAndStepByHand) {
    RunInterface& run = openCircuit();
    QWidget* image = find("PowerSwitchImage(0)");
    const QPoint sealPoint = symbolPoint(seal);
    pointAt(QPoint(2, 2));
    std::vector<int32_t> defects;
    int32_t frameAfterLeft = -1;
    const auto press = [&](int32_t mask) {
        return [&, mask] {
            pointAt(sealPoint);
            qvInputSetMouseButtons(mask);
            return true;
        };
    };
    const std::function<bool()> handled = [&] { return run.runPressState() == 2; };
    const std::function<bool()> release = [&] {
        qvInputSetMouseButtons(0);
        defects.push_back(simtest::cellRecord(seal).Defective);
        return true;
    };
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        press(QV_MOUSE_RIGHT), handled, release, [&] { return run.runPressState() == 0; },
        press(QV_MOUSE_RIGHT), handled, release, [&] { return run.runPressState() == 0; },
        press(QV_MOUSE_LEFT), handled,
        [&] {
            qvInputSetMouseButtons(0);
            frameAfterLeft = simtest::frame(seal);
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_EQ(defects, (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(frameAfterLeft, 1);
    EXPECT_EQ(simtest::frame(seal), 0) << "power off puts the frames back";
}

}  // namespace

namespace {

// Closing the program during a run switches the power off first, with the
// log's "Circuit DeEnergized" line.
TEST_F(RunTest, ClosingDuringARunSwitchesOffFirst) {
    RunInterface& run = openCircuit();
    QWidget* image = find("PowerSwitchImage(0)");
    pointAt(QPoint(2, 2));
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            run.ShowSimulationLog(true);
            app->QueryUnload();
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    const auto lines = simtest::engineLogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("Circuit DeEnergized, ", 0), 0u) << lines.back();
}

}  // namespace

namespace {

// The symbol library hides for the run and comes back after it; menus and
// tool-bar controls of design are off meanwhile.
TEST_F(RunTest, DesignToolsRestAsLongAsTheRunLasts) {
    RunInterface& run = openCircuit();
    // The library window the shell made at start-up, found by its name.
    QWidget* library = qv::app::FindToolWindow(*app, "frmSymbolLibrary");
    ASSERT_NE(library, nullptr);
    library->show();
    QWidget* image = find("PowerSwitchImage(0)");
    pointAt(QPoint(2, 2));
    bool libraryDuringRun = true, openDuringRun = true, printDuringRun = false, layerDuringRun = true;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            libraryDuringRun = library->isVisible();
            openDuringRun = window().action(QStringLiteral("mnuFileOpen"))->isEnabled();
            printDuringRun = window().action(QStringLiteral("mnuView"))->isEnabled();
            layerDuringRun = window().control(QStringLiteral("sschkLayer(0)"))->isEnabled();
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_FALSE(libraryDuringRun);
    EXPECT_FALSE(openDuringRun);
    EXPECT_TRUE(printDuringRun);
    EXPECT_FALSE(layerDuringRun);
    EXPECT_TRUE(library->isVisible());
    EXPECT_TRUE(window().action(QStringLiteral("mnuFileOpen"))->isEnabled());
    EXPECT_TRUE(window().control(QStringLiteral("sschkLayer(0)"))->isEnabled());
}

// The drawing options window the user left open hides for the run, also
// when a drawing tool was chosen (the run ends the tool, and the window,
// told so, must not come back over the running diagram), and comes back
// after it where the user left it.
TEST_F(RunTest, TheDrawingOptionsWindowStaysAwayThroughTheRun) {
    constexpr int32_t kRectangleMenuItem = 4;
    const struct {
        const char* Name;
        bool ToolChosen;
    } cases[] = {{"a drawing tool chosen", true}, {"no tool chosen", false}};
    RunInterface& run = openCircuit();
    QWidget* image = find("PowerSwitchImage(0)");
    pointAt(QPoint(2, 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowDrawingOptionsCommand(*app);
        if (c.ToolChosen) DrawMenuCommand(*app, kRectangleMenuItem);
        QWidget* options = FindToolWindow(*app, "frmDrawingToolOptions");
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(options->isVisible());
        ASSERT_EQ(app->editing.CurrentDrawingTool.Type > 0, c.ToolChosen);
        const QRect place = options->geometry();
        std::vector<bool> shownDuringRun;
        int32_t lookedAt = 0;
        const auto look = [&] {
            shownDuringRun.push_back(options->isVisible());
            lookedAt = run.loopPasses();
            return true;
        };
        schedule({
            [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
            look,
            [&] { return run.loopPasses() > lookedAt + 20; },
            look,
            [&] {
                QTest::mousePress(image, Qt::LeftButton);
                return true;
            },
        });
        QTest::mousePress(image, Qt::LeftButton);
        ASSERT_TRUE(allStepsDone());
        EXPECT_EQ(shownDuringRun, (std::vector<bool>{false, false}));
        EXPECT_TRUE(options->isVisible()) << "back after the run";
        EXPECT_EQ(options->geometry(), place);
        EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0) << "the run ended the tool";
        // The first click on a tool after the run chooses it.
        auto* line = qobject_cast<QToolButton*>(find("ribDrawingTool(1)"));
        ASSERT_NE(line, nullptr);
        QTest::mouseClick(line, Qt::LeftButton);
        EXPECT_TRUE(line->isChecked());
        EXPECT_GT(app->editing.CurrentDrawingTool.Type, 0);
        QTest::mouseClick(line, Qt::LeftButton);
    }
}

}  // namespace

namespace {

// A rung of bare wire from L1 to L2: the breaker trips right after the
// compile, the question is asked and the run loop is never entered.
TEST_F(RunTest, AShortAtPowerOnTripsAtOnce) {
    const std::string path = buildShortedFile();
    ASSERT_TRUE(start());
    ASSERT_EQ(app->files.openDiagramFile(*app, path), 0);
    qvInputReset();
    RunInterface& run = AttachRunInterface(*app);
    QWidget* image = find("PowerSwitchImage(0)");
    pointAt(QPoint(2, 2));
    host.answerNext(qv::mb::kIdYes);  // isolate the short
    int32_t stateSeen = -1;
    QString caption;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 2 && !run.switching(); },
        [&] {
            stateSeen = GETGLBPOWERSWITCH();
            caption = window().action(QStringLiteral("mnuRun"))->text();
            QTest::mousePress(image, Qt::LeftButton);  // reset
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_EQ(stateSeen, 2);
    EXPECT_EQ(caption, "Reset");
    EXPECT_EQ(run.loopPasses(), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
}

}  // namespace

namespace {

// A window over the diagram takes a press itself: START beneath the log
// window is not pressed, and is once the log window is out of the way.
TEST_F(RunTest, APressOnAWindowOverTheDiagramOperatesNothingBeneath) {
    RunInterface& run = openCircuit();
    QWidget* image = find("PowerSwitchImage(0)");
    const QPoint startPoint = symbolPoint(startButton);
    const QPoint startOnScreen = window().diagramWindow(0)->mapToGlobal(startPoint);
    pointAt(QPoint(2, 2));
    int32_t coveredFrame = -1, pressedFrame = -1;
    QWidget* log = nullptr;
    int waited = 0;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            run.ShowSimulationLog(true);
            log = &run.logWindow();
            log->move(startOnScreen - QPoint(log->width() / 2, log->height() / 2));
            log->raise();
            return true;
        },
        [&] {
            pointAt(startPoint);
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            return true;
        },
        [&] { return ++waited > 20; },
        [&] {
            coveredFrame = simtest::frame(startButton);
            qvInputSetMouseButtons(0);
            log->hide();
            return true;
        },
        [&] { return run.runPressState() == 0; },
        [&] {
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            return true;
        },
        [&] { return run.runPressState() == 2 || simtest::frame(startButton) == 1; },
        [&] {
            pressedFrame = simtest::frame(startButton);
            qvInputSetMouseButtons(0);
            return true;
        },
        [&] { return run.runPressState() == 0; },
        [&] {
            pointAt(QPoint(2, 2));
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    ASSERT_TRUE(allStepsDone());
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(coveredFrame, 0) << "the press on the log window reached START beneath it";
    EXPECT_EQ(pressedFrame, 1) << "the same press on the uncovered pane presses START";
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
}

// Ends a run that goes on after its test's last step, switching the power
// off from outside, so that such a fault fails the test instead of hanging
// the suite.
class RunRescue {
public:
    RunRescue() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            fired_ = true;
            qvInputReset();
            SETGLBPOWERSWITCH(0);
        });
        timer_.start(8000);
    }
    void stop() { timer_.stop(); }
    bool fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

// Closing while START is held down: the power goes off at once, the held
// press and the run end, although the button is still down.
TEST_F(RunTest, ClosingWhileAPushbuttonIsHeldSwitchesOffAndEndsTheRun) {
    RunInterface& run = openCircuit();
    QWidget* image = find("PowerSwitchImage(0)");
    const QPoint startPoint = symbolPoint(startButton);
    pointAt(QPoint(2, 2));
    bool closes = false;
    int32_t powerAfterClose = -1;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            pointAt(startPoint);
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            return true;
        },
        [&] { return run.holding() && simtest::frame(startButton) == 1; },
        [&] {
            closes = app->QueryUnload();
            powerAfterClose = GETGLBPOWERSWITCH();
            return true;
        },
    });
    // A run that outlives the close must not hang the suite.
    RunRescue rescue;
    QTest::mousePress(image, Qt::LeftButton);
    rescue.stop();
    qvInputReset();
    ASSERT_TRUE(allStepsDone());
    EXPECT_TRUE(closes);
    EXPECT_EQ(powerAfterClose, 0) << "the held button kept the power on";
    EXPECT_FALSE(rescue.fired()) << "the run went on after the close";
    EXPECT_EQ(simtest::frame(startButton), 0) << "the power-off put START's picture back";
}

// The magnifying pointer follows the pointer over the running diagram and
// takes its picture again after a click.
TEST_F(RunTest, TheMagnifyingPointerFollowsAndRefreshesDuringARun) {
    RunInterface& run = openCircuit();
    QWidget* image = find("PowerSwitchImage(0)");
    const QPoint startPoint = symbolPoint(startButton);
    pointAt(QPoint(2, 2));
    qv::app::LoupeCursor* loupe = window().loupe();
    QPoint followed(-1, -1);
    QImage before, after;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            pointAt(startPoint);
            return true;
        },
        [&] { return loupe->trackedSpot() == startPoint; },
        [&] {
            followed = loupe->trackedSpot();
            before = loupe->picture();
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            return true;
        },
        [&] { return run.holding(); },
        [&] {
            qvInputSetMouseButtons(0);
            return true;
        },
        [&] { return !run.holding() && (simtest::status(starter) & 1) != 0; },
        [&] {
            after = loupe->picture();
            pointAt(QPoint(2, 2));
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    RunRescue rescue;
    QTest::mousePress(image, Qt::LeftButton);
    rescue.stop();
    EXPECT_FALSE(rescue.fired());
    EXPECT_EQ(loupe->trackedWindow(), 0);
    EXPECT_EQ(followed, startPoint);
    ASSERT_FALSE(before.isNull());
    EXPECT_NE(before, after) << "the pressed START and its power flow show after the click";
}

}  // namespace
