#include "tests/support/no_room.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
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
    }
    return "";
}

std::string NoRoomName::operator()(const ::testing::TestParamInfo<NoRoom>& info) const {
    switch (info.param) {
    case NoRoom::FullFileSystem: return "FullFileSystem";
    case NoRoom::FileSizeLimit: return "FileSizeLimit";
    case NoRoom::NoFilesLeft: return "NoFilesLeft";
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
        if (way != NoRoom::FileSizeLimit && !mountSmallFileSystem(folder, way == NoRoom::NoFilesLeft))
            return std::nullopt;
        prepare();
        if (way == NoRoom::FullFileSystem)
            return fillToTheBrim(folder) ? body() : "the small file system could not be filled";
        if (way == NoRoom::NoFilesLeft)
            return useUpTheFiles(folder) ? body() : "the small file system's files could not be used up";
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

void expectNoProblemWithoutRoom(NoRoom way, const std::filesystem::path& folder,
                                const std::function<void()>& prepare, const std::function<std::string()>& body) {
    const std::optional<std::string> report = reportWithoutRoom(way, folder, prepare, body);
    if (!report) GTEST_SKIP() << kNoPrivateMount;
    EXPECT_EQ(*report, "");
}

void ChildChecks::expectToldDiskFull(const std::vector<ScriptedHost::MessageBoxCall>& boxes,
                                     const std::filesystem::path& file) {
    expect(boxes.size() == 1, "not one box");
    for (const auto& box : boxes)
        if (box.text != diskFullMessage(file)) text_ += "told \"" + box.text + "\"; ";
}

}  // namespace qv::test
