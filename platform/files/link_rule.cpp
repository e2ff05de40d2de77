#include "platform/files/link_rule.h"

#include <unistd.h>

#include <system_error>

namespace qv {

namespace {

namespace fs = std::filesystem;

bool stickyForAll(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// Every step from `folder` up to "/" belongs to this user or root, and no
// one else can change it (onlyOursToChange); with `folderAbove`, `folder`
// is taken as one above (onlyOursToChangeIn).
bool onlyOursOnTheWay(const fs::path& folder, bool folderAbove) {
    const uid_t self = ::geteuid();
    bool first = !folderAbove;
    for (fs::path at = folder;; at = at.parent_path()) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) return false;
        if (info.st_uid != 0 && info.st_uid != self) return false;
        if (S_ISDIR(info.st_mode)) {
            const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
            // Above the folder a sticky one lets nobody rename another's
            // entry; the owner's own folder may let the group they chose in.
            const bool stickyAbove = !first && (info.st_mode & S_ISVTX) != 0;
            const bool groupOfOwnersChoice = info.st_uid == self && (info.st_mode & S_IWOTH) == 0;
            if (othersWrite && !stickyAbove && !groupOfOwnersChoice) return false;
        } else if (!S_ISLNK(info.st_mode)) {
            return false;
        }
        first = false;
        if (at == at.parent_path()) return true;
    }
}

// The way as named (its links too) and the folder it leads to.
bool onlyOursBothWays(const fs::path& folder, bool folderAbove) {
    std::error_code error;
    const fs::path named = fs::absolute(folder, error).lexically_normal();
    if (error) return false;
    const fs::path resolved = fs::canonical(named, error);
    if (error) return false;
    return onlyOursOnTheWay(named, folderAbove) && onlyOursOnTheWay(resolved, folderAbove);
}

}  // namespace

LinkTrust trustInLink(const struct stat& folder, const struct stat& link) {
    const uid_t self = ::geteuid();
    // As the system's protected_symlinks: in /tmp and its like anyone can
    // put a link, so only the user's own and the folder owner's count.
    if (stickyForAll(folder) && link.st_uid != self && link.st_uid != folder.st_uid) return LinkTrust::Refuse;
    if (link.st_uid == self || link.st_uid == 0) return LinkTrust::Follow;
    return LinkTrust::OntoMakersOwn;
}

bool leadsToMakersOwn(uid_t maker, const struct stat& reached) { return reached.st_uid == maker; }

bool onlyOursToChange(const fs::path& folder) { return onlyOursBothWays(folder, false); }

bool onlyOursToChangeIn(const fs::path& folder) { return onlyOursBothWays(folder, true); }

}  // namespace qv
