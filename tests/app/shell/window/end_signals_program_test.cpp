// The real program in a process of its own, ended by real signals as a log
// out (SIGTERM), a closed terminal (SIGHUP) or Ctrl+C in it (SIGINT) end it:
// at any moment from its first instant it ends as a quit does, with exit
// status 0 and its files in order; a signal ignored when it started
// (nohup) stays ignored; a display where no server is gets the program's
// own message, and one that never answers does not hold an end back.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qv::test::ProgramProcess;
using qv::test::ProgramStart;

std::string signalName(int number) {
    switch (number) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    default: return std::to_string(number);
    }
}

// An X display that accepts the connection and never answers, as a hung or
// stopped X server does, or a host whose firewall drops the packets after
// the connection: the loopback's TCP port 6000 + n, or display :n's local
// socket (the abstract name that libxcb tries first and the file in
// /tmp/.X11-unix), at the first n that nobody uses.
class SilentDisplay {
public:
    enum class Kind { Local, Tcp };

    explicit SilentDisplay(Kind kind) : kind_(kind) {
        for (int number = 900 + ::getpid() % 50; number < 1100; ++number) {
            if (kind == Kind::Tcp ? listenTcp(number) : listenLocal(number)) {
                number_ = number;
                break;
            }
            closeAll();
        }
    }
    ~SilentDisplay() {
        closeAll();
        if (!file_.empty()) ::unlink(file_.c_str());
    }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;

    bool listening() const { return number_ >= 0; }
    std::string name() const { return (kind_ == Kind::Tcp ? "127.0.0.1:" : ":") + std::to_string(number_); }

    // True once a client connected and sent its first bytes (the X
    // connection's set-up request), which are never answered.
    bool awaitClient(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            std::vector<pollfd> watched;
            for (const int fd : listeners_) watched.push_back({fd, POLLIN, 0});
            for (const int fd : clients_) watched.push_back({fd, POLLIN, 0});
            if (::poll(watched.data(), watched.size(), 20) <= 0) continue;
            for (const pollfd& one : watched) {
                if ((one.revents & POLLIN) == 0) continue;
                if (std::find(clients_.begin(), clients_.end(), one.fd) != clients_.end()) {
                    char request[64];
                    if (::read(one.fd, request, sizeof request) > 0) return true;
                } else if (const int client = ::accept4(one.fd, nullptr, nullptr, SOCK_CLOEXEC); client >= 0) {
                    clients_.push_back(client);
                }
            }
        }
        return false;
    }

private:
    bool listenOn(int family, const sockaddr* address, socklen_t size) {
        const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        listeners_.push_back(fd);
        return ::bind(fd, address, size) == 0 && ::listen(fd, 4) == 0;
    }
    bool listenTcp(int number) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(6000 + number));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return listenOn(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    bool listenLocal(int number) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The abstract name: its first byte is 0.
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        if (!listenOn(AF_UNIX, reinterpret_cast<const sockaddr*>(&address),
                      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())))
            return false;
        std::error_code ignored;
        if (fs::exists(path, ignored)) return false;
        if (fs::create_directory("/tmp/.X11-unix", ignored)) ::chmod("/tmp/.X11-unix", 01777);
        std::memset(address.sun_path, 0, sizeof address.sun_path);
        std::memcpy(address.sun_path, path.data(), path.size());
        if (!listenOn(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof address)) return false;
        file_ = path;
        return true;
    }
    void closeAll() {
        for (const int fd : clients_) ::close(fd);
        for (const int fd : listeners_) ::close(fd);
        clients_.clear();
        listeners_.clear();
    }

    Kind kind_;
    int number_ = -1;
    fs::path file_;
    std::vector<int> listeners_;
    std::vector<int> clients_;
};

class EndSignalsProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(qv::test::builtProgram())) GTEST_SKIP() << "no program built at " << qv::test::builtProgram();
        for (const fs::path& made : {home(), temporary(), runtime()}) fs::create_directories(made);
        ::chmod(runtime().c_str(), 0700);
    }

    fs::path home() const { return folder.path() / "home"; }
    fs::path temporary() const { return folder.path() / "tmp"; }
    fs::path runtime() const { return folder.path() / "runtime"; }
    fs::path settingsFile() const { return home() / "config" / "Quellorvane.INI"; }
    fs::path autoSave() const { return home() / "autosave.tmp"; }
    fs::path note() const { return home() / "autosave.end"; }
    fs::path errorFile() const { return folder.path() / "errors.txt"; }
    std::string errors() const { return qv::test::readBytes(errorFile()); }

    // Headless, in folders of the test's own.
    ProgramStart userStart() const {
        ProgramStart start;
        start.environment = {{"QUELLORVANE_HOME", home().string()},
                             {"XDG_CONFIG_HOME", (folder.path() / "config").string()},
                             {"XDG_RUNTIME_DIR", runtime().string()},
                             {"TMPDIR", temporary().string()},
                             {"QT_QPA_PLATFORM", "offscreen"},
                             {"QUELLORVANE_SOUND_OUTPUT", "memory"}};
        start.errorFile = errorFile();
        return start;
    }

    // The start count goes into the settings file near the end of the
    // start-up.
    bool startCountWritten() const {
        return qv::test::readBytes(settingsFile()).find("[Use Log]") != std::string::npos;
    }
    static bool awaitTrue(ProgramProcess& program, const std::function<bool()>& done,
                          std::chrono::milliseconds limit = 60s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (!program.running() || std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    // The start-up done: the start count written, the main window up with
    // the tip of the day that nobody closes here.
    bool awaitMainWindow(ProgramProcess& program) {
        if (!awaitTrue(program, [this] { return startCountWritten(); })) return false;
        std::this_thread::sleep_for(1s);
        return program.running();
    }
    // The work folder's Temp folder is made before the splash window shows.
    bool awaitSplash(ProgramProcess& program) {
        return awaitTrue(program, [this] { return fs::exists(home() / "Temp"); });
    }

    // What a quit leaves: no file in the temporary folders, the
    // single-program socket gone.
    void expectTidyEnd() const {
        for (const fs::path& place : {home() / "Temp", temporary()})
            for (const auto& entry : fs::directory_iterator(place))
                ADD_FAILURE() << "left behind: " << entry.path();
    }

    // A start that ended before it had anything to keep made nothing.
    void expectNothingMade() const {
        for (const fs::path& place : {home(), temporary(), runtime()})
            for (const auto& entry : fs::directory_iterator(place))
                ADD_FAILURE() << "left behind: " << entry.path();
        EXPECT_FALSE(fs::exists(folder.path() / "config"));
    }

    // A start on a display that never answers; true once the program waits
    // for the display's answer.
    bool startOnSilentDisplay(std::optional<ProgramProcess>& program, SilentDisplay& display,
                              std::vector<int> ignored = {}) {
        ProgramStart start = userStart();
        start.environment["QT_QPA_PLATFORM"] = std::nullopt;
        start.environment["WAYLAND_DISPLAY"] = std::nullopt;
        start.environment["DISPLAY"] = display.name();
        start.ignoredSignals = std::move(ignored);
        program.emplace(start);
        if (!display.awaitClient(20s)) return false;
        std::this_thread::sleep_for(200ms);
        return program->running();
    }

    qv::test::TempFolder folder;
};

// Each of the three ends the program at its tip of the day as a quit does:
// the end of the run is written into the settings and nothing is left.
TEST_F(EndSignalsProgram, EachEndSignalEndsItAsAQuit) {
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalName(number));
        fs::remove_all(home() / "config");
        ProgramProcess program(userStart());
        ASSERT_TRUE(awaitMainWindow(program)) << program.end() << errors();
        const std::string atStart = qv::test::readBytes(settingsFile());
        program.signal(number);
        ASSERT_TRUE(program.waitForEnd(20s)) << "still running 20 s after the signal";
        EXPECT_EQ(program.end(), "exit status 0") << errors();
        EXPECT_NE(qv::test::readBytes(settingsFile()), atStart) << "the settings were not written at the end";
        expectTidyEnd();
    }
}

// Started with the signal ignored (nohup, a shell's &), the program leaves
// it ignored: it runs on, and SIGTERM still ends it.
TEST_F(EndSignalsProgram, ASignalIgnoredAtTheStartStaysIgnored) {
    for (const int number : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalName(number));
        fs::remove_all(home() / "config");
        ProgramStart start = userStart();
        start.ignoredSignals = {number};
        ProgramProcess program(start);
        ASSERT_TRUE(awaitMainWindow(program)) << program.end() << errors();
        program.signal(number);
        EXPECT_FALSE(program.waitForEnd(1500ms)) << "ended by the ignored signal: " << program.end();
        program.signal(SIGTERM);
        ASSERT_TRUE(program.waitForEnd(20s));
        EXPECT_EQ(program.end(), "exit status 0") << errors();
    }
}

// Signals that come one after the other while the program ends (a log out
// that insists, Ctrl+C pressed again) leave its end alone.
TEST_F(EndSignalsProgram, SignalsDuringTheEndAreIgnored) {
    const std::vector<std::vector<int>> storms = {{SIGTERM}, {SIGTERM, SIGINT, SIGHUP}};
    for (const std::vector<int>& kinds : storms) {
        SCOPED_TRACE(kinds.size() == 1 ? "SIGTERM again and again" : "all three in turn");
        ProgramProcess program(userStart());
        ASSERT_TRUE(awaitMainWindow(program)) << program.end() << errors();
        const auto until = std::chrono::steady_clock::now() + 20s;
        for (size_t sent = 0; program.running() && std::chrono::steady_clock::now() < until; ++sent) {
            program.signal(kinds[sent % kinds.size()]);
            std::this_thread::sleep_for(200us);
        }
        ASSERT_FALSE(program.running()) << "still running after 20 s of signals";
        EXPECT_EQ(program.end(), "exit status 0") << errors();
        expectTidyEnd();
    }
}

// At the splash window an end ends the start-up at once, where the splash
// window would stand 3.5 s; settings it may have read go back as they were.
TEST_F(EndSignalsProgram, AnEndAtTheSplashEndsTheStartUp) {
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalName(number));
        fs::remove_all(home());
        fs::create_directories(home() / "config");
        qv::test::writeBytes(settingsFile(), "[New Diagram]\r\nRungs= 77\r\n");
        ProgramProcess program(userStart());
        ASSERT_TRUE(awaitSplash(program)) << program.end() << errors();
        program.signal(number);
        ASSERT_TRUE(program.waitForEnd(2500ms)) << "the start-up went on after the signal";
        EXPECT_EQ(program.end(), "exit status 0") << errors();
        EXPECT_NE(qv::test::readBytes(settingsFile()).find("Rungs= 77"), std::string::npos);
        expectTidyEnd();
    }
}

// An auto save file left by an end the system asked for: the start-up asks
// about it, and an end while it asks keeps the file and the note for the
// next start.
TEST_F(EndSignalsProgram, AnEndDuringTheAutoSaveQuestionKeepsTheFileAndItsNote) {
    qv::test::writeBytes(autoSave(), "a diagram kept at the last end");
    qv::test::writeBytes(note(), "ended by the system\n");
    ProgramProcess program(userStart());
    ASSERT_TRUE(awaitSplash(program)) << program.end() << errors();
    // The question comes right after the settings are read, before the
    // splash window's time is up; nobody answers it here.
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(program.running()) << program.end() << errors();
    ASSERT_FALSE(startCountWritten());
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd(20s)) << "still running 20 s after the signal";
    EXPECT_EQ(program.end(), "exit status 0") << errors();
    EXPECT_EQ(qv::test::readBytes(autoSave()), "a diagram kept at the last end");
    EXPECT_TRUE(fs::exists(note()));
    expectTidyEnd();
}

// Under a file size limit (`ulimit -f`, a job's or the login's limit) a
// write past it raises SIGXFSZ, whose default action would end the program
// half way. Started with that default, the program lets the write fail
// instead: its settings, which at the end take more than the limit, are not
// written and it ends as a quit all the same, the settings file as it was
// and nothing left beside it. It catches the signal rather than ignore it,
// so that what it starts gets the default back; one ignored when it started
// stays ignored.
TEST_F(EndSignalsProgram, AWritePastTheFileSizeLimitDoesNotEndIt) {
    constexpr unsigned long kLimit = 4096;
    {
        // Without a limit the settings written at the end pass it.
        ProgramProcess program(userStart());
        ASSERT_TRUE(awaitMainWindow(program)) << program.end() << errors();
        program.signal(SIGTERM);
        ASSERT_TRUE(program.waitForEnd(20s));
        ASSERT_GT(fs::file_size(settingsFile()), kLimit);
        fs::remove_all(home() / "config");
    }
    ProgramStart start = userStart();
    start.fileSizeLimit = kLimit;
    ProgramProcess program(start);
    ASSERT_TRUE(awaitMainWindow(program)) << program.end() << errors();
    EXPECT_EQ(program.disposition(SIGXFSZ), "caught");
    const std::string atStart = qv::test::readBytes(settingsFile());
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd(20s)) << "still running 20 s after the signal";
    EXPECT_EQ(program.end(), "exit status 0") << errors();
    EXPECT_EQ(qv::test::readBytes(settingsFile()), atStart);
    for (const auto& entry : fs::directory_iterator(settingsFile().parent_path()))
        EXPECT_EQ(entry.path(), settingsFile()) << "left behind";
    expectTidyEnd();

    start.ignoredSignals = {SIGXFSZ};
    ProgramProcess ignoring(start);
    ASSERT_TRUE(awaitMainWindow(ignoring)) << ignoring.end() << errors();
    EXPECT_EQ(ignoring.disposition(SIGXFSZ), "ignored");
}

// Whether DISPLAY is unset or names a display where no server answers, the
// program says that it needs one and ends with status 1.
TEST_F(EndSignalsProgram, WithoutADisplayThatAnswersItSaysSo) {
    // A display number that no server on this machine listens on.
    int unused = 700;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(unused))) ++unused;
    for (const std::optional<std::string>& display : {std::optional<std::string>(), std::optional(":" + std::to_string(unused))}) {
        SCOPED_TRACE(display.value_or("DISPLAY unset"));
        ProgramStart start = userStart();
        start.environment["QT_QPA_PLATFORM"] = std::nullopt;
        start.environment["WAYLAND_DISPLAY"] = std::nullopt;
        start.environment["DISPLAY"] = display;
        ProgramProcess program(start);
        ASSERT_TRUE(program.waitForEnd(30s));
        EXPECT_EQ(program.end(), "exit status 1") << errors();
        EXPECT_NE(errors().find("Quellorvane is a desktop program and needs a graphical display"), std::string::npos)
            << errors();
    }
}

// A display that accepts the connection and never answers holds the
// start-up in the display check; each end signal ends it there at once, as
// a quit with nothing to write yet, and leaves nothing. One ignored since
// the start (nohup) stays ignored there too.
TEST_F(EndSignalsProgram, AnEndWhileTheDisplayDoesNotAnswerEndsItAsAQuit) {
    for (const SilentDisplay::Kind kind : {SilentDisplay::Kind::Local, SilentDisplay::Kind::Tcp}) {
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
            SilentDisplay display(kind);
            ASSERT_TRUE(display.listening()) << "no free display number";
            SCOPED_TRACE(display.name() + " " + signalName(number));
            std::optional<ProgramProcess> program;
            ASSERT_TRUE(startOnSilentDisplay(program, display)) << program->end() << errors();
            program->signal(number);
            ASSERT_TRUE(program->waitForEnd(3s)) << "still waiting on the display after the signal";
            EXPECT_EQ(program->end(), "exit status 0") << errors();
            EXPECT_EQ(errors(), "");
            expectNothingMade();
        }
    }
    SilentDisplay display(SilentDisplay::Kind::Tcp);
    ASSERT_TRUE(display.listening()) << "no free display number";
    std::optional<ProgramProcess> program;
    ASSERT_TRUE(startOnSilentDisplay(program, display, {SIGHUP})) << program->end() << errors();
    program->signal(SIGHUP);
    EXPECT_FALSE(program->waitForEnd(1s)) << "ended by the ignored signal: " << program->end();
    program->signal(SIGTERM);
    ASSERT_TRUE(program->waitForEnd(3s)) << "still waiting on the display after SIGTERM";
    EXPECT_EQ(program->end(), "exit status 0") << errors();
    expectNothingMade();
}

}  // namespace
