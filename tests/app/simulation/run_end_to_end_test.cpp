/*
 * Plays one complete run with simulated mouse input and checks the motor, the power switch, the
 * Run menu's text and the log. The steps are queued before the power comes on and run from timer
 * ticks inside the press that starts the run. They store what they see in locals captured by
 * reference, and the expectations are checked once that press has returned.
 */
#include <QListWidget>
#include <QTest>

#include "app/shell/window/main_window.h"
#include "app/simulation/log_window.h"
#include "tests/app/simulation/run_fixture.h"

namespace {

using qv::app::RunInterface;
using qv::test::RunTest;
using qv::test::saveWindowShot;

// Bit 0 of the cell's status word is the running flag; the other bits are masked out.
bool motorRuns(const simtest::Cell& motor) { return (simtest::status(motor) & 1) != 0; }

std::vector<std::string> listLines(QListWidget& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
    return lines;
}

// The user's whole round: switch on, start the motor through the pane, see
// it run and the log follow, stop it, switch off.
TEST_F(RunTest, StartAndStopAMotorThroughThePane) {
    RunInterface& run = openCircuit();
    QWidget* image = find("PowerSwitchImage(0)");
    ASSERT_NE(image, nullptr);
    const QPoint startPoint = symbolPoint(startButton);
    const QPoint stopPoint = symbolPoint(stopButton);
    // The search in symbolPoint moves the host's cursor across the pane, so the pointer is parked
    // in the corner only after both points are known.
    pointAt(QPoint(2, 2));

    // Shared by all the waiting steps, so a step that has used it sets it back to 0 for the next
    // one.
    int waited = 0;
    bool switchIgnoredWhileHeld = false;
    bool ranWhileHeld = false, ranAfterRelease = false, stoppedWhileHeld = false;
    std::vector<std::string> logWhileRunning;
    QString runCaption;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            runCaption = window().action(QStringLiteral("mnuRun"))->text();
            run.ShowSimulationLog(true);  // opened during a run: the log runs
            pointAt(startPoint);
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            return true;
        },
        [&] {
            // The press is held: passes run until the button comes up.
            if (!motorRuns(motor) && ++waited < 400) return false;
            // Also reached when the motor has not started by the 400th try; the flag then stays
            // false and its expectation fails, well-defined, without waiting for the watchdog.
            ranWhileHeld = motorRuns(motor);
            // A press of the switch while the button is held is ignored.
            QTest::mousePress(image, Qt::LeftButton);
            switchIgnoredWhileHeld = GETGLBPOWERSWITCH() == 1 && run.holding();
            qvInputSetMouseButtons(0);
            waited = 0;
            return true;
        },
        [&] { return ++waited > 10 && run.runPressState() == 0; },
        [&] {
            ranAfterRelease = motorRuns(motor);
            saveWindowShot(window(), "run_motor_running");
            pointAt(stopPoint);
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            waited = 0;
            return true;
        },
        [&] {
            // The same limit as for the start: a motor that never stops ends the wait and leaves
            // stoppedWhileHeld false.
            if (motorRuns(motor) && ++waited < 400) return false;
            stoppedWhileHeld = !motorRuns(motor);
            qvInputSetMouseButtons(0);
            waited = 0;
            return true;
        },
        [&] { return ++waited > 10 && run.runPressState() == 0; },
        [&] {
            // Brings the window up to date with the engine before its list is copied, so the copy
            // includes the release of STOP.
            run.logWindow().SyncWithEngine();
            logWhileRunning = listLines(*run.logWindow().list());
            saveWindowShot(run.logWindow(), "run_log_window");
            pointAt(QPoint(2, 2));
            QTest::mousePress(image, Qt::LeftButton);  // nested: switches off
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);  // returns when the run ends

    ASSERT_TRUE(allStepsDone());
    EXPECT_EQ(runCaption, QStringLiteral("Off"));
    EXPECT_TRUE(ranWhileHeld);
    EXPECT_TRUE(switchIgnoredWhileHeld);
    EXPECT_TRUE(ranAfterRelease) << "the sealing contact holds the starter";
    EXPECT_TRUE(stoppedWhileHeld);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_EQ(window().action(QStringLiteral("mnuRun"))->text(), QStringLiteral("Run"));
    EXPECT_FALSE(motorRuns(motor));

    std::vector<std::string> events;
    // Cuts the line from ", h" on, so that "START, Pressed, h..." compares as "START, Pressed"; a
    // line without that mark is kept whole.
    for (const std::string& line : logWhileRunning) events.push_back(line.substr(0, line.find(", h")));
    const std::vector<std::string> expected{"START, Pressed", "M, Energized",  "PUMP, Energized",
                                            "START, Released", "STOP, Pressed", "M, DeEnergized",
                                            "PUMP, DeEnergized", "STOP, Released"};
    // Looks for each event anywhere in the log, so neither the order nor extra lines matter here.
    for (const std::string& want : expected)
        EXPECT_NE(std::find(events.begin(), events.end(), want), events.end()) << want;
    const std::vector<std::string> after = listLines(*run.logWindow().list());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().rfind("Circuit DeEnergized, ", 0), 0u) << after.back();
}

}  // namespace
