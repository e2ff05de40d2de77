#pragma once

// The kinds of name a reader is given where it expects a file of its own and
// cannot read one: a named pipe, a folder, a link to /dev/zero, a file far
// too large, a file the user may not read. The tests of each reader run
// through the same table and expect its message to say which it met.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/named_pipe.h"
#include "tests/support/privileges.h"

namespace qv::test {

enum class Unreadable { Pipe, Folder, LinkToZero, TooLarge, NoReadPermission, LinkLoop, DanglingLink };

inline constexpr Unreadable kUnreadableKinds[] = {Unreadable::Pipe, Unreadable::Folder, Unreadable::LinkToZero,
                                                  Unreadable::TooLarge, Unreadable::NoReadPermission};

// Symbolic links at the name that lead to no file: a link to itself, and a
// link to a name where nothing is.
inline constexpr Unreadable kBrokenLinkKinds[] = {Unreadable::LinkLoop, Unreadable::DanglingLink};

const char* nameOf(Unreadable kind);

// What the message adds: "it is a named pipe, not a regular file", "it is
// too large to be a <fileKind>", "you have no permission to read it", "it is
// a loop of symbolic links", "it is a link to a file that does not exist".
std::string reasonOf(Unreadable kind, const std::string& fileKind);

// Makes `path` into that kind while the object lives. TooLarge is a sparse
// file of `largeBytes`. NoReadPermission is a file of mode 000 that this
// thread may not read while the object lives: root gives up its power to
// ignore file rights meanwhile (made() is false where it cannot).
class UnreadableFile {
public:
    UnreadableFile(const std::filesystem::path& path, Unreadable kind, uint64_t largeBytes = uint64_t{100} << 20);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    bool made() const { return made_; }
    // False when a reader waited in the open of the pipe.
    bool noReaderWaited() const { return !pipe_ || !pipe_->readerWaited(); }

private:
    std::filesystem::path path_;
    bool made_ = false;
    std::unique_ptr<NamedPipe> pipe_;
    std::unique_ptr<WithoutFileOverride> plainUser_;
};

}  // namespace qv::test
