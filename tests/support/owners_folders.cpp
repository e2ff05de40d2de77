/*
 * Lays out folders of different owners and records what a folder holds, so that a test can compare
 * it before and after a save. A maker that fails gives back empty paths, which made() reports as
 * false. plantUsersLinkToRootsFile builds on the rest: first the owners' folders, then the user's
 * folder with its link, then the record of root's folder.
 */
#include "tests/support/owners_folders.h"

#include <sys/stat.h>

#include <system_error>

#include "tests/support/temp_folder.h"

namespace qv::test {

namespace {

namespace fs = std::filesystem;

// The owner's number serves as the group's too. An empty path tells the caller that a step failed.
fs::path ownersFolder(const fs::path& top, const std::string& name, uid_t owner, mode_t mode,
                      const std::string& bytes, mode_t fileMode) {
    const fs::path folder = top / name;
    std::error_code error;
    fs::create_directory(folder, error);
    writeBytes(folder / "x.lad", bytes);
    if (error || !giveRights(folder / "x.lad", {owner, owner, fileMode}) || !giveRights(folder, {owner, owner, mode}))
        return {};
    return folder;
}

}  // namespace

OwnersFolders makeOwnersFolders(const fs::path& top) {
    if (::chmod(top.c_str(), 0755) != 0) return {};
    OwnersFolders folders{ownersFolder(top, "roots", 0, 0700, "root's", 0600),
                          ownersFolder(top, "users", kPlainUser, 0755, "user's", 0644),
                          ownersFolder(top, "nobodys", kThirdUser, 0755, "nobody's", 0644)};
    // made() looks at roots alone, so one folder that failed must empty all three.
    if (folders.roots.empty() || folders.users.empty() || folders.nobodys.empty()) return {};
    return folders;
}

FolderState stateOf(const fs::path& folder) {
    FolderState state;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // lstat describes a link itself, where stat would describe the file it leads to.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0) continue;
        FolderState::Entry& kept = state.entries[entry.path().filename().string()];
        // The mask drops the file type and keeps the rights: 0100600 becomes 0600.
        kept.rights = {info.st_uid, info.st_gid, static_cast<mode_t>(info.st_mode & 07777)};
        if (S_ISLNK(info.st_mode))
            kept.bytes = "-> " + fs::read_symlink(entry.path(), error).string();
        else if (S_ISREG(info.st_mode))
            kept.bytes = readBytes(entry.path());
    }
    return state;
}

UsersLinkToRootsFile plantUsersLinkToRootsFile(const fs::path& top, const std::string& name) {
    UsersLinkToRootsFile planted;
    planted.owners = makeOwnersFolders(top);
    if (!planted.owners.made()) return {};
    const fs::path theirs = makePlainUsersFolder(top, "theirs");
    if (theirs.empty() || !plantLink(planted.owners.roots / "x.lad", theirs / name, kPlainUser)) return {};
    planted.link = theirs / name;
    // Taken before any save, so an equal stateOf later shows root's folder unchanged.
    planted.roots = stateOf(planted.owners.roots);
    return planted;
}

std::string refusedLinkOffer(const fs::path& link) {
    return "The file '" + link.string() +
           "' is a symbolic link that another user made: it is not followed."
           "\r\rYes: save under another name.\rNo: do not save.";
}

std::ostream& operator<<(std::ostream& out, const FolderState& state) {
    for (const auto& [name, entry] : state.entries)
        out << "\n  " << name << " (" << entry.rights << "): " << entry.bytes.substr(0, 40);
    return out;
}

}  // namespace qv::test
