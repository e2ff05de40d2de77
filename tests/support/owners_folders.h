#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "tests/support/privileges.h"

namespace qv::test {

// A third user of the machine (nobody), neither root nor the plain user.
constexpr uid_t kThirdUser = 65534;

// Folders of three owners under `top` (which is opened for all to pass),
// each with its owner's file "x.lad" holding "<owner>'s": "roots" (root's,
// 0700, the file 0600), "users" (the plain user's, 0755, the file 0644) and
// "nobodys" (the third user's, 0755, the file 0644). For the tests of where
// a link that one of them made may lead a save. Empty paths when they
// cannot be made (not root).
struct OwnersFolders {
    std::filesystem::path roots, users, nobodys;
    bool made() const { return !roots.empty(); }
};
OwnersFolders makeOwnersFolders(const std::filesystem::path& top);

// What the entries of a folder are, with their rights, and what its files
// hold: for telling that a save changed nothing there.
struct FolderState {
    struct Entry {
        std::string bytes;  // a file's; a link's text
        FileRights rights;
        bool operator==(const Entry&) const = default;
    };
    std::map<std::string, Entry> entries;
    bool operator==(const FolderState&) const = default;
};
FolderState stateOf(const std::filesystem::path& folder);
std::ostream& operator<<(std::ostream& out, const FolderState& state);

// Root's program offered a file in a plain user's folder "theirs" under
// `top`, where the user has put a link `name` to root's file "x.lad" in
// the owners' folders beside it: what a save there must never go through.
// `roots` is root's folder as it was. Not made() where it cannot be (not
// root).
struct UsersLinkToRootsFile {
    OwnersFolders owners;
    std::filesystem::path link;
    FolderState roots;
    bool made() const { return !link.empty(); }
};
UsersLinkToRootsFile plantUsersLinkToRootsFile(const std::filesystem::path& top, const std::string& name);

// What tells a link that the rule of links refuses, another user's, with
// the offer of another name.
std::string refusedLinkOffer(const std::filesystem::path& link);

}  // namespace qv::test
