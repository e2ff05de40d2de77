#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/platform_api.h"

namespace qv {

// How a save takes a symbolic link at the name it writes.
//   Follow: a document the user names. A link of the user's own (to a file
//   kept in a dotfiles repository, a shared folder, a project tree) leads to
//   the file it points to, which the save replaces whole in that file's
//   folder; the link stays. A link that the rule refuses (link_rule.h:
//   another user's link to a file not theirs, or in a shared sticky folder)
//   is not followed, and the place is refused (EACCES, refusedLink()). A name
//   in one of the program's own folders (app_folders.h) is never followed.
//   Never: the program's own side files. A link at the name is never written
//   through: the save puts its file in the link's place; nor is one on the
//   way through the program's own folders followed.
enum class NameLinks { Follow, Never };

// Where a save writes: the target's name resolved once to its final folder,
// which stays open, and the name in it. Every step of one save (the rights
// check, the look at the file, the lock, the temporary file, the rename)
// works relative to that one folder, so a folder that is exchanged for
// another, or for a link, while the save runs takes no part of it
// elsewhere. Each link in the folders of the path is judged by the same
// rule as a followed name (the user's files kept in the work folder too);
// on the way of the program's own files through its own folders none is
// followed.
class QV_PLATFORM_API SavePlace {
public:
    SavePlace() = default;
    ~SavePlace();
    SavePlace(SavePlace&& other) noexcept;
    SavePlace& operator=(SavePlace&& other) noexcept;
    SavePlace(const SavePlace&) = delete;
    SavePlace& operator=(const SavePlace&) = delete;

    // 0, or the errno value of why the place cannot be had: ENOENT or
    // ENOTDIR for a missing folder, EISDIR for a path that names a folder,
    // ELOOP for too many links, EACCES for a link refused (refusedLink()).
    int open(const std::filesystem::path& target, NameLinks links = NameLinks::Follow);
    // The folder `folder` itself as the place, for what is read or removed
    // in it: reached as open() reaches a target's folder, a link at its
    // name judged as one on the way. folder() is then that folder and
    // name() "."; ENOTDIR where it is no folder, else as open().
    int openFolder(const std::filesystem::path& folder);
    bool isOpen() const { return folder_ >= 0; }
    void close();
    // A second place on the same folder and name.
    SavePlace duplicate() const;

    // The open folder (a descriptor to use with the *at calls; it may be
    // an O_PATH one where the folder cannot be read).
    int folder() const { return folder_; }
    const std::string& name() const { return name_; }
    // The folder as resolved, and the final file in it: for the names of
    // the files kept beside it and for messages.
    const std::filesystem::path& folderPath() const { return folderPath_; }
    std::filesystem::path path() const { return folderPath_ / name_; }
    // The name as it was given.
    const std::filesystem::path& target() const { return target_; }
    // The last open failed on a link that the rule does not follow
    // (link_rule.h), and that link, as the user named it where no other
    // link led to it.
    bool refusedLink() const { return refusedLink_; }
    const std::filesystem::path& refusedLinkPath() const { return refusedLinkPath_; }

    // What stands under the name now, not followed: 0 with `info`, or the
    // errno value (ENOENT when nothing does).
    int look(struct stat& info) const;

private:
    // open() or, with `wholeFolder`, openFolder().
    int walk(const std::filesystem::path& target, NameLinks links, bool wholeFolder);

    int folder_ = -1;
    std::string name_;
    std::filesystem::path folderPath_;
    std::filesystem::path target_;
    bool refusedLink_ = false;
    std::filesystem::path refusedLinkPath_;
};

}  // namespace qv
