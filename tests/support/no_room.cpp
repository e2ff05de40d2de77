#include "tests/support/no_room.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/ucontext.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <vector>

#include "tests/support/privileges.h"

namespace qv::test {

namespace {

// Small enough that a diagram or a legend does not fit, large enough for
// the locks and the empty temporary file a save makes first.
constexpr rlim_t kFileSizeLimit = 100;

bool fillToTheBrim(const std::filesystem::path& folder) {
    std::FILE* filler = std::fopen((folder / ".filler").c_str(), "wb");
    if (!filler) return false;
    const std::vector<char> block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    std::fclose(filler);
    // Whatever the buffer held is lost; one byte more must not fit.
    std::FILE* probe = std::fopen((folder / ".probe").c_str(), "wb");
    if (!probe) return true;
    const bool full = std::fputc('x', probe) == EOF || std::fflush(probe) != 0;
    std::fclose(probe);
    ::unlink((folder / ".probe").c_str());
    return full;
}

// Empty files in the folder ".filler" until no file can be made; true when
// then none can, anywhere on the file system.
bool useUpTheFiles(const std::filesystem::path& folder) {
    const std::filesystem::path filler = folder / ".filler";
    if (::mkdir(filler.c_str(), 0755) != 0) return false;
    for (int n = 0;; ++n) {
        const int made = ::open((filler / std::to_string(n)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (made < 0) break;
        ::close(made);
    }
    const int probe = ::open((folder / ".probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (probe < 0) return errno == ENOSPC;
    ::close(probe);
    ::unlink((folder / ".probe").c_str());
    return false;
}

// Room for the bytes of a few files, or (`fewFiles`) for their bytes but
// for few files.
bool mountSmallFileSystem(const std::filesystem::path& folder, bool fewFiles = false) {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", folder.c_str(), "tmpfs", 0, fewFiles ? "size=4m,nr_inodes=64" : "size=256k") == 0;
}

bool mountReadOnly(const std::filesystem::path& folder) {
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
}

// The making of a new file or folder, trapped by the filter below, ends as
// on a file system whose quota of files for the user is used up: EDQUOT;
// a file there already is opened as asked, a folder there already is
// EEXIST, as with a quota.
int64_t madeUnderUsedUpQuota(int64_t call, const greg_t* args) {
    int folder = AT_FDCWD;
    const char* path = nullptr;
    int flags = 0;
    mode_t mode = 0;
    switch (call) {
    case __NR_openat:
        folder = static_cast<int>(args[REG_RDI]);
        path = reinterpret_cast<const char*>(args[REG_RSI]);
        flags = static_cast<int>(args[REG_RDX]);
        mode = static_cast<mode_t>(args[REG_R10]);
        break;
    case __NR_open:
        path = reinterpret_cast<const char*>(args[REG_RDI]);
        flags = static_cast<int>(args[REG_RSI]);
        mode = static_cast<mode_t>(args[REG_RDX]);
        break;
    case __NR_creat:
        path = reinterpret_cast<const char*>(args[REG_RDI]);
        flags = O_CREAT | O_WRONLY | O_TRUNC;
        mode = static_cast<mode_t>(args[REG_RSI]);
        break;
    case __NR_mkdirat:
        folder = static_cast<int>(args[REG_RDI]);
        path = reinterpret_cast<const char*>(args[REG_RSI]);
        break;
    case __NR_mkdir: path = reinterpret_cast<const char*>(args[REG_RDI]); break;
    default: return -ENOSYS;
    }
    struct stat there {};
    const bool stands = ::fstatat(folder, path, &there, (flags & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0) == 0;
    if (call == __NR_mkdir || call == __NR_mkdirat) return stands ? -EEXIST : -EDQUOT;
    if ((flags & O_TMPFILE) == O_TMPFILE || !stands) return -EDQUOT;
    if ((flags & O_EXCL) != 0) return -EEXIST;
    // Without O_CREAT the filter lets the open through.
    const long opened = ::syscall(__NR_openat, folder, path, flags & ~O_CREAT, mode);
    return opened < 0 ? -errno : opened;
}

void onTrappedCall(int, siginfo_t* info, void* context) {
    const int kept = errno;
    auto* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    registers[REG_RAX] = madeUnderUsedUpQuota(info->si_syscall, registers);
    errno = kept;
}

// From now on, in this process, every call that would make a file or a
// folder, anywhere, ends as under a used-up quota of files
// (madeUnderUsedUpQuota): a filter of the process's system calls traps
// them, as no file system here keeps quotas. False where it cannot be set.
bool useUpTheQuotaOfFiles() {
    // O_TMPFILE's own bit: the rest of it is O_DIRECTORY, which a folder's
    // listing asks for too.
    constexpr uint32_t kMakesAFile = O_CREAT | (O_TMPFILE & ~O_DIRECTORY);
    // creat and the folder makers always make one; openat and open where
    // their flags (argument 2, argument 1) ask to.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_creat, 10, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mkdir, 9, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mkdirat, 8, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 3, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kMakesAFile, 3, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kMakesAFile, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
    };
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    struct sigaction trap {};
    trap.sa_sigaction = &onTrappedCall;
    trap.sa_flags = SA_SIGINFO;
    sigemptyset(&trap.sa_mask);
    sigset_t trapped;
    sigemptyset(&trapped);
    sigaddset(&trapped, SIGSYS);
    return ::sigaction(SIGSYS, &trap, nullptr) == 0 && ::sigprocmask(SIG_UNBLOCK, &trapped, nullptr) == 0 &&
           ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

void writeAll(int fd, const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const ssize_t put = ::write(fd, text.data() + at, text.size() - at);
        if (put <= 0) return;
        at += static_cast<size_t>(put);
    }
}

}  // namespace

const char* describe(NoRoom way) {
    switch (way) {
    case NoRoom::FullFileSystem: return "a full file system (ENOSPC)";
    case NoRoom::FileSizeLimit: return "the file size limit (EFBIG)";
    case NoRoom::NoFilesLeft: return "no file left to make on the file system (ENOSPC)";
    case NoRoom::QuotaUsedUp: return "the user's disk quota of files used up (EDQUOT)";
    }
    return "";
}

std::string NoRoomName::operator()(const ::testing::TestParamInfo<NoRoom>& info) const {
    switch (info.param) {
    case NoRoom::FullFileSystem: return "FullFileSystem";
    case NoRoom::FileSizeLimit: return "FileSizeLimit";
    case NoRoom::NoFilesLeft: return "NoFilesLeft";
    case NoRoom::QuotaUsedUp: return "QuotaUsedUp";
    }
    return "";
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    oldAction_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, oldAction_);
}

namespace {

// Runs `work` in a forked child and gives the text it returned, as
// reportWithoutRoom says; nullopt where `work` could not run.
std::optional<std::string> reportFromChild(const std::function<std::optional<std::string>()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe to the child";
    const int code = runInChild([&] {
        ::close(channel[0]);
        const std::optional<std::string> report = work();
        if (!report) return kChildCannotRun;
        // The parent reads only once the child has ended: all must fit the pipe.
        writeAll(channel[1], report->substr(0, 16000));
        ::close(channel[1]);
        return 0;
    });
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(got));
    ::close(channel[0]);
    if (code == kChildCannotRun) return std::nullopt;
    if (code != 0) return "the child ended with " + std::to_string(code) + ": " + report;
    return report;
}

}  // namespace

std::optional<std::string> reportWithoutRoom(NoRoom way, const std::filesystem::path& folder,
                                             const std::function<void()>& prepare,
                                             const std::function<std::string()>& body) {
    return reportFromChild([&]() -> std::optional<std::string> {
        const bool mounts = way == NoRoom::FullFileSystem || way == NoRoom::NoFilesLeft;
        if (mounts && !mountSmallFileSystem(folder, way == NoRoom::NoFilesLeft)) return std::nullopt;
        prepare();
        if (way == NoRoom::FullFileSystem)
            return fillToTheBrim(folder) ? body() : "the small file system could not be filled";
        if (way == NoRoom::NoFilesLeft)
            return useUpTheFiles(folder) ? body() : "the small file system's files could not be used up";
        if (way == NoRoom::QuotaUsedUp)
            return useUpTheQuotaOfFiles() ? body() : "the quota of files could not be used up";
        const FileSizeLimit limit(kFileSizeLimit);
        return body();
    });
}

std::optional<std::string> reportOnReadOnlyFileSystem(const std::filesystem::path& folder,
                                                      const std::function<void()>& prepare,
                                                      const std::function<std::string()>& body) {
    return reportFromChild([&]() -> std::optional<std::string> {
        if (!mountSmallFileSystem(folder)) return std::nullopt;
        prepare();
        return mountReadOnly(folder) ? body() : "the small file system could not be made read-only";
    });
}

std::string diskFullMessage(const std::filesystem::path& file) {
    return "Disk full: there is no room for the file '" + file.string() + "'.";
}

std::string fileSizeLimitMessage(const std::filesystem::path& file) {
    return "The file '" + file.string() +
           "' cannot be written: it would pass the file size limit set for this program.";
}

std::string diskQuotaMessage(const std::filesystem::path& file) {
    return "The file '" + file.string() + "' cannot be written: your disk quota is used up.";
}

std::string noRoomMessage(NoRoom way, const std::filesystem::path& file) {
    switch (way) {
    case NoRoom::FileSizeLimit: return fileSizeLimitMessage(file);
    case NoRoom::QuotaUsedUp: return diskQuotaMessage(file);
    case NoRoom::FullFileSystem:
    case NoRoom::NoFilesLeft: break;
    }
    return diskFullMessage(file);
}

void expectNoProblemWithoutRoom(NoRoom way, const std::filesystem::path& folder,
                                const std::function<void()>& prepare, const std::function<std::string()>& body) {
    const std::optional<std::string> report = reportWithoutRoom(way, folder, prepare, body);
    if (!report) GTEST_SKIP() << kNoPrivateMount;
    EXPECT_EQ(*report, "");
}

void ChildChecks::expectToldNoRoom(const std::vector<ScriptedHost::MessageBoxCall>& boxes, NoRoom way,
                                   const std::filesystem::path& file) {
    expect(boxes.size() == 1, "not one box");
    for (const auto& box : boxes)
        if (box.text != noRoomMessage(way, file)) text_ += "told \"" + box.text + "\"; ";
}

}  // namespace qv::test
