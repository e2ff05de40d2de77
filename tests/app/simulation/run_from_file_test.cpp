#include <QTest>
#include <algorithm>

#include "app/core/context/modified_flags.h"
#include "app/shell/window/main_window.h"
#include "app/simulation/log_window.h"
#include "tests/app/simulation/run_fixture.h"

namespace {

using qv::app::RunInterface;
using qv::test::RunTest;

bool motorRuns(const simtest::Cell& motor) { return (simtest::status(motor) & 1) != 0; }

class RunFromFile : public RunTest {
protected:
    // The start/stop circuit as an earlier build saved it after a run: the
    // starter M still energised in its status word, the motor PUMP with the
    // times of its last switching, and what power-on computes from the
    // diagram (test points, map values) in place.
    std::string buildSavedAfterARun() {
        const std::string path = buildStartStopFile();
        simtest::switchOnDiagram();
        simtest::switchOffDiagram();
        LADINDEX cell = simtest::cellRecord(starter);
        cell.Status = 1;
        simtest::storeCell(starter, cell);
        SETLADINDEXPROPERTY1(motor.rung, motor.layer, motor.col, 40000.5f);
        SETLADINDEXPROPERTY2(motor.rung, motor.layer, motor.col, 40001.25f);
        int32_t error = 0;
        SAVEDIAGRAM(&error, path.c_str(), "Start and stop", "", "");
        EXPECT_EQ(error, 0);
        return path;
    }
};

// The file opened in the program and run from the power switch: the
// starter does not log "DeEnergized" at the start and pulls in when START
// is pressed, the motor runs; after the power goes off the diagram is not
// marked changed and File > Save writes the bytes it wrote before the run.
TEST_F(RunFromFile, ARunStartsFromRestAndLeavesTheFileAsItWas) {
    const std::string path = buildSavedAfterARun();
    ASSERT_TRUE(start());
    ASSERT_EQ(app->files.openDiagramFile(*app, path), 0);
    app->Redraw();
    qvInputReset();
    RunInterface& run = qv::app::AttachRunInterface(*app);
    run.logWindow();
    run.LogWasEnabled = -1;  // the log runs from the start
    const std::string before = savedDiagram("before.lad");
    QWidget* image = find("PowerSwitchImage(0)");
    ASSERT_NE(image, nullptr);
    const QPoint startPoint = symbolPoint(startButton);
    pointAt(QPoint(2, 2));

    const size_t logBefore = simtest::engineLogLines().size();
    int waited = 0;
    bool ran = false;
    std::vector<std::string> log;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            pointAt(startPoint);
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            return true;
        },
        [&] {
            if (!motorRuns(motor) && ++waited < 400) return false;
            ran = motorRuns(motor);
            qvInputSetMouseButtons(0);
            waited = 0;
            return true;
        },
        [&] { return ++waited > 10 && run.runPressState() == 0; },
        [&] {
            const auto lines = simtest::engineLogLines();
            log.assign(lines.begin() + static_cast<std::ptrdiff_t>(logBefore), lines.end());
            pointAt(QPoint(2, 2));
            QTest::mousePress(image, Qt::LeftButton);  // nested: switches off
            return true;
        },
    });
    // The Run menu presses the switch; it returns when the run ends.
    window().action(QStringLiteral("mnuRun"))->trigger();

    ASSERT_TRUE(allStepsDone());
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_TRUE(ran) << "the starter pulls in and the motor runs";
    std::vector<std::string> events;
    for (const std::string& line : log) events.push_back(line.substr(0, line.find(", h")));
    const std::vector<std::string> expected{"Circuit Energized", "START, Pressed", "M, Energized", "PUMP, Energized",
                                            "START, Released"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(qv::app::CurrentModifiedFlags().Diagram);
    EXPECT_FALSE(qv::app::CurrentModifiedFlags().AutoSave);
    const std::string after = qv::test::readBytes(savedDiagram("after.lad")), saved = qv::test::readBytes(before);
    EXPECT_TRUE(after == saved) << "the files differ from byte "
                                << std::mismatch(after.begin(), after.end(), saved.begin(), saved.end()).first -
                                       after.begin();
}

}  // namespace
