// The hand-over goes between the programs of one user only: its socket
// lies where only the user can make it, a second start hands its file only
// to a program of its own user, and the program takes names only from one;
// a sender that never ends its name makes it hold no more than one name.

#include <grp.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalSocket>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QV_ADDRESS_SANITIZER)
#include <sanitizer/allocator_interface.h>
#define QV_COUNT_BY_SANITIZER 1
#endif
#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "tests/app/shell/window/hand_over_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/privileges.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::runLoopUntil;

// A local socket of this process connected to `path`; -1 when none answers.
int connectTo(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Bytes the allocator has handed out and not yet taken back. Not the
// resident size: the address sanitizer keeps freed blocks aside for a while
// (every read's buffer, some 128 MiB here), and the resident size counted
// them as held.
long heldKiB() {
#if defined(QV_COUNT_BY_SANITIZER)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 use = ::mallinfo2();
    return static_cast<long>((use.uordblks + use.hblkhd) / 1024);
#endif
}

// Another user who listens at `path` before the user's program starts, in
// a forked child that became the plain user: the child ends with the
// number of bytes it was sent (at most 100), kChildCannotRun where it could
// not become that user or listen.
class AnotherUsersListener {
public:
    explicit AnotherUsersListener(const fs::path& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = qv::test::startChild([&] {
            ::close(ready[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(kPlainGroup) != 0 || ::setuid(kPlainUser) != 0)
                return qv::test::kChildCannotRun;
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
            if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
                ::listen(server, 4) != 0 || ::chmod(path.c_str(), 0777) != 0)
                return qv::test::kChildCannotRun;
            (void)!::write(ready[1], "r", 1);
            size_t heard = 0;
            pollfd waiting{server, POLLIN, 0};
            if (::poll(&waiting, 1, 10000) != 1) return 0;
            const int client = ::accept(server, nullptr, nullptr);
            pollfd reading{client, POLLIN, 0};
            char buffer[256];
            while (::poll(&reading, 1, 5000) == 1) {
                const ssize_t got = ::read(client, buffer, sizeof(buffer));
                if (got <= 0) break;
                heard += static_cast<size_t>(got);
            }
            return static_cast<int>(std::min<size_t>(heard, 100));
        });
        ::close(ready[1]);
        pollfd waiting{ready[0], POLLIN, 0};
        char byte = 0;
        listening_ = ::poll(&waiting, 1, 10000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~AnotherUsersListener() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            qv::test::waitChild(pid_);
        }
    }
    bool listening() const { return listening_; }
    // Bytes it heard, once it ended.
    int heard() {
        waited_ = true;
        return qv::test::waitChild(pid_);
    }

private:
    int pid_ = -1;
    bool listening_ = false;
    bool waited_ = false;
};

class HandOverUsers : public qv::test::ShellTest {
protected:
    // A folder that the plain user may make a socket in.
    fs::path sharedFolder() {
        const fs::path shared = folder.file("shared");
        fs::create_directory(shared);
        ::chmod(folder.path().c_str(), 0755);
        ::chmod(shared.c_str(), 01777);
        return shared;
    }
    // Starts the program listening (or, with another user there, not)
    // at `name`; opening a diagram only notes its name.
    bool startAt(const QString& name, const qv::app::CommandLine& line = {}) {
        auto options = quietStart();
        options.SingleInstance = true;
        options.InstanceName = name;
        app = std::make_unique<qv::app::Application>();
        const bool started = app->Start(line, options);
        if (app->mainWindow())
            app->files.openDiagramFile = [this](qv::app::Application&, const std::string& path) {
                opened.push_back(path);
                return 0;
            };
        return started;
    }
    std::vector<std::string> opened;
};

// The name lies in a folder of the user's own, made for them alone, not
// in the shared temporary folder: with no runtime folder, their private
// folder there.
TEST_F(HandOverUsers, TheSocketLiesInAFolderOnlyTheUserCanWrite) {
    const fs::path shared = sharedFolder();
    const qv::test::ScopedEnv tmp("TMPDIR", shared.string());
    const fs::path runtime = folder.file("run");
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    for (const bool withRuntime : {false, true}) {
        SCOPED_TRACE(withRuntime ? "in the runtime folder" : "no runtime folder");
        const qv::test::ScopedEnv xdg("XDG_RUNTIME_DIR",
                                      withRuntime ? std::optional<std::string>(runtime.string()) : std::nullopt);
        const fs::path name = qv::app::DefaultInstanceName().toStdString();
        ASSERT_TRUE(name.is_absolute()) << name;
        EXPECT_EQ(name.parent_path(), withRuntime ? runtime : shared / ("quellorvane-" + std::to_string(::geteuid())));
        struct stat info {};
        ASSERT_EQ(::lstat(name.parent_path().c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_uid, ::geteuid());
        EXPECT_EQ(info.st_mode & 077, 0u);
    }
}

// Another user listening at the name first hears nothing of the file the
// user's program was started with; the start runs as a program of its own
// and leaves the other's socket alone.
TEST_F(HandOverUsers, ASecondStartHandsNothingToAnotherUsersListener) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const fs::path name = sharedFolder() / "quellorvane-listened";
    AnotherUsersListener listener(name);
    ASSERT_TRUE(listener.listening());
    qv::app::CommandLine line;
    line.FileName = folder.file("secret plans.lad").string();
    EXPECT_TRUE(startAt(QString::fromStdString(name.string()), line));
    EXPECT_FALSE(app->handedOver());
    ASSERT_NE(app->mainWindow(), nullptr);
    EXPECT_EQ(listener.heard(), 0);
    EXPECT_EQ(qv::test::rightsOf(name).owner, kPlainUser);
}

// A client of another user that reaches the socket (here its rights were
// opened to all) hands nothing over; the user's own second start still
// does.
TEST_F(HandOverUsers, TheProgramTakesNoNameFromAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const fs::path open = folder.file("open");
    fs::create_directory(open);
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(open.c_str(), 0755);
    const fs::path name = open / "quellorvane-listening";
    ASSERT_TRUE(startAt(QString::fromStdString(name.string())));
    ASSERT_EQ(::chmod(name.c_str(), 0777), 0);
    const int sent = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
        const int fd = connectTo(name);
        if (fd < 0) return 3;
        const std::string handed = std::string("/home/other/leak.lad") + '\0';
        const bool written = writeAll(fd, handed.data(), handed.size());
        ::close(fd);
        return written ? 0 : 4;
    });
    ASSERT_EQ(sent, 0);
    runLoopUntil([&] { return !opened.empty(); }, 1s);
    EXPECT_TRUE(opened.empty()) << opened.front();
    QLocalSocket own;
    own.connectToServer(QString::fromStdString(name.string()));
    ASSERT_TRUE(own.waitForConnected(2000));
    own.write(QByteArray("/home/me/mine.lad", 18));
    ASSERT_TRUE(own.waitForBytesWritten(2000));
    own.disconnectFromServer();
    ASSERT_TRUE(runLoopUntil([&] { return !opened.empty(); }, 5s));
    EXPECT_EQ(opened, std::vector<std::string>{"/home/me/mine.lad"});
}

// A name of 128 MiB without its ending zero: the program holds no more of
// it than one name's worth and a read's, drops it, and takes the next name.
TEST_F(HandOverUsers, ANameThatNeverEndsIsDroppedWithoutBeingHeld) {
    const fs::path name = folder.file("quellorvane-names");
    ASSERT_TRUE(startAt(QString::fromStdString(name.string())));
    runLoopUntil([] { return false; }, 100ms);
    const long before = heldKiB();
    const int sender = qv::test::startChild([&] {
        const int fd = connectTo(name);
        if (fd < 0) return 3;
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 128; ++i)
            if (!writeAll(fd, block.data(), block.size())) return 4;
        const std::string end("\0/home/me/after.lad\0", 20);
        if (!writeAll(fd, end.data(), end.size())) return 4;
        ::close(fd);
        return 0;
    });
    long most = before;
    ASSERT_TRUE(runLoopUntil(
        [&] {
            most = std::max(most, heldKiB());
            return !opened.empty();
        },
        60s));
    EXPECT_EQ(qv::test::waitChild(sender), 0);
    EXPECT_LT(most - before, 48 * 1024) << "KiB more held while the name came";
    // Sizes first: the long name, were it taken, is no message to print.
    ASSERT_EQ(opened.size(), 1u) << opened.front().size() << " bytes taken first";
    EXPECT_EQ(opened.front(), "/home/me/after.lad");
}

}  // namespace
