#pragma once

// Saves that find no room for their file: the file system full (ENOSPC) or
// the file size limit reached (EFBIG), both for real.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <optional>
#include <string>

namespace qv::test {

enum class NoRoom { FullFileSystem, FileSizeLimit };
inline constexpr NoRoom kNoRoomWays[] = {NoRoom::FileSizeLimit, NoRoom::FullFileSystem};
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
// after), and fills it to the brim with the file ".filler"; nullopt where
// the machine does not allow that (not root). FileSizeLimit limits the
// child's files; it runs everywhere.
std::optional<std::string> reportWithoutRoom(NoRoom way, const std::filesystem::path& folder,
                                             const std::function<void()>& prepare,
                                             const std::function<std::string()>& body);

}  // namespace qv::test
