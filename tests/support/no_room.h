#pragma once

// Saves that find no room for their file: the file system full (ENOSPC),
// the file size limit reached (EFBIG), or no file left to make on the file
// system (its inodes used up, ENOSPC at the making of any file), all for
// real; and the user's disk quota of files used up (EDQUOT at the making of
// any file), which the system is made to answer as a quota would where
// file systems with quotas cannot be had.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scripted_host.h"

namespace qv::test {

enum class NoRoom { FullFileSystem, FileSizeLimit, NoFilesLeft, QuotaUsedUp };
inline constexpr NoRoom kNoRoomWays[] = {NoRoom::FileSizeLimit, NoRoom::FullFileSystem, NoRoom::NoFilesLeft,
                                         NoRoom::QuotaUsedUp};
const char* describe(NoRoom way);
inline void PrintTo(NoRoom way, std::ostream* out) { *out << describe(way); }
// Names of the ways for tests parameterised by them.
struct NoRoomName {
    std::string operator()(const ::testing::TestParamInfo<NoRoom>& info) const;
};
inline constexpr const char* kNoPrivateMount = "a full file system: no private mount here (not root)";

// In this process, while it lives: a file may grow to `bytes` at most, and a
// longer write fails with EFBIG where it would have ended the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*oldAction_)(int) = nullptr;
};

// Runs `body` in a forked child in which no file of more than a few bytes
// can be written into `folder`, as `way` says, and gives the text it
// returned (empty: all was well). `prepare` runs first, while there is
// room, and puts there what a save must leave whole. FullFileSystem mounts a
// small file system of its own at `folder`, which only the child sees (so
// `folder` starts empty there, and what the child leaves in it is gone
// after), and fills it to the brim with the file ".filler"; NoFilesLeft
// mounts one with room for its bytes but few files, and makes empty files
// in the folder ".filler" until no other can be made; nullopt where the
// machine does not allow that (not root). FileSizeLimit limits the child's
// files; QuotaUsedUp has the system refuse the child every file or folder
// it would make, anywhere, with EDQUOT; both run everywhere.
std::optional<std::string> reportWithoutRoom(NoRoom way, const std::filesystem::path& folder,
                                             const std::function<void()>& prepare,
                                             const std::function<std::string()>& body);

// Runs `body` as reportWithoutRoom does and expects it to give back no
// problem; where the machine does not allow the way, the test is skipped.
void expectNoProblemWithoutRoom(NoRoom way, const std::filesystem::path& folder,
                                const std::function<void()>& prepare, const std::function<std::string()>& body);

// The same on a file system that takes no writes at all: a small one of the
// child's own at `folder`, which `prepare` fills and which is then mounted
// read-only; nullopt where the machine does not allow the mount (not root).
std::optional<std::string> reportOnReadOnlyFileSystem(const std::filesystem::path& folder,
                                                      const std::function<void()>& prepare,
                                                      const std::function<std::string()>& body);

// The message every writer gives a write that finds no room for `file` on
// a full disk.
std::string diskFullMessage(const std::filesystem::path& file);
// The same for a write past the file size limit.
std::string fileSizeLimitMessage(const std::filesystem::path& file);
// The same for a write past the user's disk quota.
std::string diskQuotaMessage(const std::filesystem::path& file);
// The one of them that `way` leaves.
std::string noRoomMessage(NoRoom way, const std::filesystem::path& file);

// The checks a body makes in the child, where a failed gtest check would go
// unseen: each one that fails is named in text() for the parent to show.
class ChildChecks {
public:
    void expect(bool holds, const std::string& what) {
        if (!holds) text_ += what + "; ";
    }
    // The user was told once, of what `way` left, naming `file`.
    void expectToldNoRoom(const std::vector<ScriptedHost::MessageBoxCall>& boxes, NoRoom way,
                          const std::filesystem::path& file);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace qv::test
