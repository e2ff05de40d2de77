#pragma once

// The running program listening for second starts as the real one does, and
// the real program started again to hand it a file.

#include <sys/stat.h>

#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rungcore.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/program_process.h"

namespace qv::test {

// Runs the event loop as the program's own does (loops inside it are
// nested, as a message box's is) until `done` or the time is up.
inline bool runLoopUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// What a dialog or a message box does while open: a loop of its own, in
// which the program serves the second starts' connections.
inline void waitInANestedLoop() {
    QEventLoop open;
    QTimer::singleShot(300, &open, &QEventLoop::quit);
    open.exec();
}

inline const char* const kQuestion = "The current diagram has changed. Would you like to save the changes?";

class SecondStartHandOver : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        // The socket in a runtime folder of the test's own, which the real
        // second starts find too: nothing is left in the user's.
        std::filesystem::create_directory(folder.file("run"));
        ::chmod(folder.file("run").c_str(), 0700);
        runtime = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", folder.file("run").string());
        startProgram();
        if (HasFatalFailure()) return;
        for (const char* name : {"first.lad", "second.lad", "third.lad"}) {
            int32_t error = 0;
            SAVEDIAGRAM(&error, folder.file(name).c_str(), name, "", "");
            ASSERT_EQ(error, 0);
        }
        host.clearRecords();
    }

    // The running program listens under the name the real second start
    // finds: the same user and work folder.
    void startProgram() {
        auto options = quietStart();
        options.SingleInstance = true;
        app = std::make_unique<app::Application>();
        ASSERT_TRUE(app->Start({}, options));
        app->files.saveSettings = [](app::Application&) {};
    }

    // The real program started again (in `where`, when given) with the
    // arguments, while the test's program goes on.
    std::unique_ptr<ProgramProcess> startSecond(const std::vector<std::string>& arguments,
                                                const std::filesystem::path& where = {}) {
        ProgramStart start;
        start.arguments = arguments;
        start.environment["QT_QPA_PLATFORM"] = "offscreen";
        start.errorFile = folder.file("second-start-errors-" + std::to_string(++starts) + ".txt");
        start.workingFolder = where;
        return std::make_unique<ProgramProcess>(start);
    }
    // It handed its file over and ended; the program's loop runs meanwhile,
    // to take the file.
    void expectHandedOver(ProgramProcess& second) {
        ASSERT_TRUE(runLoopUntil([&] { return !second.running(); }, std::chrono::seconds(30)))
            << "the second start did not end";
        EXPECT_EQ(second.end(), "exit status 0");
    }
    // The same, waiting for its end.
    void secondStartWith(const std::vector<std::string>& arguments, const std::filesystem::path& where = {}) {
        expectHandedOver(*startSecond(arguments, where));
    }
    // The same naming the whole name of `name` in the test's folder.
    void secondStart(const std::string& name) { secondStartWith({folder.file(name).string()}); }
    // Until the program holds `count` files handed over, not yet opened.
    bool awaitWaiting(size_t count) {
        return runLoopUntil([&] { return app->HandOversWaiting() == count; }, std::chrono::seconds(30));
    }

    // Unsaved changes: the question comes before anything is opened.
    static void change() { ACCESSDIAGRAMMODIFIEDFLAG(1); }

    std::string title() { return find<QLabel>("pnlToolBar(3)")->text().toStdString(); }
    bool questionAsked(size_t count) const { return host.messageBoxes().size() >= count; }

    std::unique_ptr<ScopedEnv> runtime;
    int starts = 0;
};

}  // namespace qv::test
