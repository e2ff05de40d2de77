// From the moment the program's end begins it takes no file a second start
// hands over: the second start waits. Where the end is cancelled, the
// program takes the file as before; where the program ends, the second
// start runs as the program of its own once the first has gone, and opens
// its file. No file handed over is lost, not even one that waited for the
// program when the end began.

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/message_box.h"
#include "tests/app/shell/window/hand_over_fixture.h"
#include "tests/support/gui_support.h"

namespace {

namespace fs = std::filesystem;
namespace mb = qv::mb;
using namespace std::chrono_literals;
using qv::test::ProgramProcess;
using qv::test::runLoopUntil;
using qv::test::waitInANestedLoop;

class HandOverAtTheEnd : public qv::test::SecondStartHandOver {
protected:
    void TearDown() override {
        qv::test::letEventLoopsRunAgain();
        SecondStartHandOver::TearDown();
    }

    fs::path settingsFile() const { return folder.path() / "config" / "Quellorvane.INI"; }

    // The test's program ends; the second start then runs as the program,
    // with its file: opened by the time its start-up counts the start in
    // the settings file, and among the recent files its end writes there.
    void expectItsOwnProgramOpens(ProgramProcess& second, const fs::path& file) {
        ASSERT_TRUE(second.running()) << "the second start ended with " << second.end()
                                      << " before the program had gone";
        fs::remove(settingsFile());
        app.reset();
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (second.running() && std::chrono::steady_clock::now() < until &&
               qv::test::readBytes(settingsFile()).find("[Use Log]") == std::string::npos)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(second.running()) << "the second start ended with " << second.end();
        ASSERT_NE(qv::test::readBytes(settingsFile()).find("[Use Log]"), std::string::npos)
            << "the second start did not run as a program of its own";
        second.signal(SIGTERM);
        ASSERT_TRUE(second.waitForEnd(20s));
        EXPECT_EQ(second.end(), "exit status 0");
        EXPECT_NE(qv::test::readBytes(settingsFile()).find(file.string()), std::string::npos)
            << qv::test::readBytes(settingsFile());
    }
};

// File > Exit with unsaved changes asks; a second start during the question
// waits. Cancel: the program goes on and takes the file (asking about the
// changes again). No or Yes: the program ends and the second start opens
// its file as the program of its own.
TEST_F(HandOverAtTheEnd, ASecondStartDuringTheEndsQuestionWaitsForItsAnswer) {
    for (const int32_t answer : {mb::kIdCancel, mb::kIdNo, mb::kIdYes}) {
        SCOPED_TRACE(answer == mb::kIdCancel ? "Cancel" : answer == mb::kIdNo ? "No" : "Yes");
        if (!app) startProgram();
        savedDiagram("mine " + std::to_string(answer) + ".lad");
        change();
        host.clearRecords();
        host.answerNext(answer);
        std::unique_ptr<ProgramProcess> second;
        host.duringNextBox([&] {
            second = startSecond({folder.file("first.lad").string()});
            ASSERT_TRUE(awaitWaiting(1)) << "the file did not reach the program";
            waitInANestedLoop();
            EXPECT_TRUE(second->running()) << "handed over while the program ends: " << second->end();
        });
        const bool ended = app->Exit();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(ended, answer != mb::kIdCancel);
        if (answer == mb::kIdCancel) {
            host.answerNext(mb::kIdNo);
            ASSERT_TRUE(runLoopUntil([&] { return title() == "first.lad"; }, 30s)) << title();
            expectHandedOver(*second);
            ASSERT_EQ(host.messageBoxes().size(), 2u);
            EXPECT_EQ(host.messageBoxes()[1].text, qv::test::kQuestion);
            continue;
        }
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, answer == mb::kIdNo);
        runLoopUntil([] { return false; }, 500ms);
        expectItsOwnProgramOpens(*second, folder.file("first.lad"));
    }
}

// A file that waits for the program when its end begins (here for a held
// mouse button) is not taken by the end: a close asked about the changes
// and answered No, or the system's end, gives it back to its second start,
// which opens it as the program of its own once this one has gone.
TEST_F(HandOverAtTheEnd, AFileWaitingWhenTheEndBeginsGoesBackToItsSecondStart) {
    for (const bool bySystem : {false, true}) {
        SCOPED_TRACE(bySystem ? "the system's end" : "File > Exit answered No");
        if (!app) startProgram();
        QWidget* diagram = window().diagramWindow(0);
        const QPoint at(60, 60);
        QTest::mousePress(diagram, Qt::LeftButton, {}, at);
        auto second = startSecond({folder.file("second.lad").string()});
        ASSERT_TRUE(awaitWaiting(1)) << "the file did not reach the program";
        waitInANestedLoop();
        if (bySystem) {
            app->EndBySystem();
        } else {
            change();
            host.answerNext(mb::kIdNo);
            EXPECT_TRUE(app->Exit());
        }
        QTest::mouseRelease(diagram, Qt::LeftButton, {}, at);
        expectItsOwnProgramOpens(*second, folder.file("second.lad"));
    }
}

}  // namespace
