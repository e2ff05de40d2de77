#include <QTest>
#include <algorithm>
#include <cstring>

#include "app/core/context/modified_flags.h"
#include "app/shell/window/main_window.h"
#include "app/simulation/log_window.h"
#include "sound/rungcorese.h"
#include "tests/app/simulation/run_fixture.h"

namespace {

using qv::app::RunInterface;
using qv::test::RunTest;

bool motorRuns(const simtest::Cell& motor) { return (simtest::status(motor) & 1) != 0; }

class RunFromFile : public RunTest {
protected:
    void TearDown() override {
        CLEARALLSOUNDEFFECTCHANNELS(0);
        FREESOUNDEFFECTS();
        RunTest::TearDown();
    }

    // Switches on from the Run menu, lets the run loop turn and switches
    // off; the channel's Loaded while the power was on.
    int32_t runAndStop(int32_t channel) {
        SOUNDEFFECTCHANNEL record{};
        QWidget* image = find("PowerSwitchImage(0)");
        schedule({
            [&] { return GETGLBPOWERSWITCH() == 1 && qv::app::FindRunInterface(*app)->loopPasses() > 2; },
            [&] {
                GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
                QTest::mousePress(image, Qt::LeftButton);
                return true;
            },
        });
        window().action(QStringLiteral("mnuRun"))->trigger();
        EXPECT_TRUE(allStepsDone());
        EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
        return record.Loaded;
    }

    static std::string firstDifference(const std::string& a, const std::string& b) {
        if (a == b) return "none";
        return "at byte " + std::to_string(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    }

    qv::test::ScopedEnv memoryOutput{"QUELLORVANE_SOUND_OUTPUT", "memory"};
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
        CLEARALLSOUNDEFFECTCHANNELS(0);  // no sound, whatever an earlier test left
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
    EXPECT_EQ(firstDifference(qv::test::readBytes(savedDiagram("after.lad")), qv::test::readBytes(before)), "none");
}

// The sounds a run loads are the session's: a diagram with a sound on a
// channel, run and saved, opened again, saved, run and saved: the saves
// before and after the second run hold the same bytes, though the channel
// was loaded while the power was on.
TEST_F(RunFromFile, TheSoundsARunLoadsAreNotKeptInTheFile) {
    const std::string path = buildSavedAfterARun();
    ASSERT_TRUE(start());
    SOUNDEFFECTCHANNEL record{};
    record.Volume = 100;
    std::memset(record.LibraryName, ' ', sizeof record.LibraryName);
    std::memcpy(record.LibraryName, "Standard Library.sel", 20);
    record.SoundIndex = 6;
    ASSERT_EQ(app->files.openDiagramFile(*app, path), 0);
    SETSOUNDEFFECTCHANNELSTRUCTURE(4, &record);
    qvInputReset();
    qv::app::AttachRunInterface(*app);
    pointAt(QPoint(2, 2));
    EXPECT_NE(runAndStop(4), 0) << "the run loads the channel's sounds";
    const std::string first = savedDiagram("first.lad");

    ASSERT_EQ(app->files.openDiagramFile(*app, first), 0);
    const std::string before = qv::test::readBytes(savedDiagram("before.lad"));
    EXPECT_NE(runAndStop(4), 0);
    EXPECT_FALSE(qv::app::CurrentModifiedFlags().Diagram);
    const std::string after = qv::test::readBytes(savedDiagram("after.lad"));
    EXPECT_EQ(firstDifference(after, before), "none");
    // The channels are the file's last 20 x 372 bytes: channel 4 kept with
    // Loaded 0, its library and its record 6.
    ASSERT_GT(after.size(), 7440u);
    const size_t four = after.size() - 7440 + 3 * 372;
    EXPECT_EQ(after.substr(four, 4), std::string(4, '\0'));
    EXPECT_EQ(after.substr(four + 8, 20), "Standard Library.sel");
    EXPECT_EQ(after.substr(four + 60, 4), std::string("\x06\0\0\0", 4));
}

}  // namespace
