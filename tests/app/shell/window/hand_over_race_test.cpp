// Several starts at the same instant, as a file manager makes them for
// several selected diagrams: one program runs, every other start hands its
// file to it and ends, and the program opens the files one after the other.
// A socket left by a program that was killed is taken over all the same.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/window/application.h"
#include "platform/files/app_folders.h"
#include "platform/files/same_file.h"
#include "tests/support/program_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qv::test::ProgramProcess;
using qv::test::ProgramStart;

class StartsAtOnce : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(qv::test::builtProgram())) GTEST_SKIP() << "no program built at " << qv::test::builtProgram();
        for (const fs::path& made : {home() / "config", temporary(), runtime()}) fs::create_directories(made);
        ::chmod(runtime().c_str(), 0700);
        // No tip of the day: its dialog would hold every hand-over here,
        // where nobody closes it.
        qv::test::writeBytes(settingsFile(), "[Daily Tips]\r\nStart Up= 0\r\n");
    }

    fs::path home() const { return folder.path() / "home"; }
    fs::path temporary() const { return folder.path() / "tmp"; }
    fs::path runtime() const { return folder.path() / "runtime"; }
    fs::path settingsFile() const { return home() / "config" / "Quellorvane.INI"; }
    std::string errors(size_t start) const {
        return qv::test::readBytes(folder.path() / ("errors-" + std::to_string(start) + ".txt"));
    }

    // Headless, in folders of the test's own, naming `file`.
    std::unique_ptr<ProgramProcess> start(const fs::path& file, size_t number) const {
        ProgramStart start;
        start.arguments = {file.string()};
        start.environment = {{"QUELLORVANE_HOME", home().string()},
                             {"XDG_RUNTIME_DIR", runtime().string()},
                             {"TMPDIR", temporary().string()},
                             {"QT_QPA_PLATFORM", "offscreen"},
                             {"QUELLORVANE_SOUND_OUTPUT", "memory"}};
        start.errorFile = folder.path() / ("errors-" + std::to_string(number) + ".txt");
        return std::make_unique<ProgramProcess>(start);
    }

    // Diagrams of the names given, in the test's folder.
    std::vector<fs::path> diagrams(size_t count) const {
        const fs::path example = qv::dataFolder() / "Examples" / "Motor_Start_Stop.lad";
        std::vector<fs::path> made;
        for (size_t n = 1; n <= count; ++n) {
            made.push_back(folder.path() / ("Diagram " + std::to_string(n) + ".lad"));
            fs::copy_file(example, made.back());
        }
        return made;
    }

    // Starts one program per file at the same instant; all but one hand
    // their files over and end, and the one left opened them all: they
    // stand among its recent files when it ends.
    void expectOneProgramOpensThemAll(const std::vector<fs::path>& files) {
        std::vector<std::unique_ptr<ProgramProcess>> starts;
        for (size_t n = 0; n < files.size(); ++n) starts.push_back(start(files[n], n));
        const auto ended = [&] {
            return static_cast<size_t>(std::count_if(starts.begin(), starts.end(), [](auto& s) { return !s->running(); }));
        };
        const auto until = std::chrono::steady_clock::now() + 120s;
        while (ended() < files.size() - 1 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
        // A program left over would have ended by now too.
        std::this_thread::sleep_for(500ms);
        ASSERT_EQ(ended(), files.size() - 1) << "programs running: " << files.size() - ended();
        size_t program = 0;
        std::vector<fs::path> handed;
        for (size_t n = 0; n < starts.size(); ++n) {
            if (starts[n]->running()) {
                program = n;
                continue;
            }
            EXPECT_EQ(starts[n]->end(), "exit status 0") << errors(n);
            handed.push_back(files[n]);
        }
        starts[program]->signal(SIGTERM);
        ASSERT_TRUE(starts[program]->waitForEnd(20s));
        EXPECT_EQ(starts[program]->end(), "exit status 0") << errors(program);
        const std::string settings = qv::test::readBytes(settingsFile());
        for (const fs::path& file : handed) EXPECT_NE(settings.find(file.string()), std::string::npos) << file;
    }

    qv::test::TempFolder folder;
};

TEST_F(StartsAtOnce, FiveStartsAtOnceMakeOneProgramThatOpensEveryFile) {
    expectOneProgramOpensThemAll(diagrams(5));
}

// Another program of the user is about to listen: it holds the lock beside
// the socket and has made the socket, which refuses connections until it
// listens. A start at that moment waits for it and hands its file to it; it
// neither removes that program's socket nor runs as a program of its own.
TEST_F(StartsAtOnce, AStartWhileAnotherProgramIsAboutToListenHandsItsFileToIt) {
    std::string name;
    {
        const qv::test::ScopedEnv programHome("QUELLORVANE_HOME", home().string());
        const qv::test::ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime().string());
        name = qv::app::DefaultInstanceName().toStdString();
    }
    ASSERT_EQ(fs::path(name).parent_path(), runtime());
    const int lock = ::open((name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(name.size(), sizeof(address.sun_path));
    name.copy(address.sun_path, name.size());
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    struct stat bound {};
    ASSERT_EQ(::lstat(name.c_str(), &bound), 0);

    const fs::path file = diagrams(1)[0];
    auto second = start(file, 0);
    // Long enough for the start to find the socket, whose start-up, had it
    // gone on, would not have ended yet.
    std::this_thread::sleep_for(2500ms);
    ASSERT_TRUE(second->running()) << second->end() << errors(0);
    struct stat now {};
    EXPECT_TRUE(::lstat(name.c_str(), &now) == 0 && qv::sameFile(bound, now))
        << "the start removed the other program's socket";

    ASSERT_EQ(::listen(server, 4), 0);
    pollfd waiting{server, POLLIN, 0};
    ASSERT_EQ(::poll(&waiting, 1, 30000), 1) << "the start did not hand its file over";
    const int client = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(client, 0);
    std::string received;
    pollfd reading{client, POLLIN, 0};
    char byte = 1;
    while (byte != '\0' && ::poll(&reading, 1, 10000) == 1 && ::read(client, &byte, 1) == 1)
        if (byte != '\0') received += byte;
    EXPECT_EQ(received, file.string());
    // Taken: the start ends.
    EXPECT_EQ(::write(client, "t", 1), 1);
    ASSERT_TRUE(second->waitForEnd(20s)) << "the start did not end once its file was taken";
    EXPECT_EQ(second->end(), "exit status 0") << errors(0);
    ::close(client);
    ::close(server);
    ::unlink(name.c_str());
    ::close(lock);
}

// A program killed leaves its socket behind, which nobody answers: the
// starts after it take it over, and again one of them runs.
TEST_F(StartsAtOnce, StartsAfterAKilledProgramTakeItsSocketOver) {
    const std::vector<fs::path> files = diagrams(4);
    {
        auto killed = start(files[0], 9);
        const auto until = std::chrono::steady_clock::now() + 60s;
        const auto listening = [&] {
            for (const auto& entry : fs::directory_iterator(runtime()))
                if (entry.is_socket()) return true;
            return false;
        };
        while (!listening() && killed->running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(listening()) << errors(9);
        killed->signal(SIGKILL);
        ASSERT_TRUE(killed->waitForEnd(10s));
        ASSERT_TRUE(listening()) << "the killed program's socket is gone";
    }
    expectOneProgramOpensThemAll({files[1], files[2], files[3]});
}

}  // namespace
