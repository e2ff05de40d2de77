#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>

#include "platform/platform_api.h"

namespace qv {

// Whether a symbolic link may be followed: the one rule by which every save,
// every side file and every read of one takes each link on its way
// (SavePlace, save_place.h, applies it), whoever runs the program. A link
// can lead the program only where its maker could have gone themselves, as
// the system's own path resolution does for links in shared folders.
enum class LinkTrust {
    // Made by the user running the program, or by root.
    Follow,
    // Made by another user: followed only onto a file or folder that the
    // same user owns (leadsToMakersOwn), where the walk has reached it.
    OntoMakersOwn,
    // In a sticky folder that all may write (/tmp), made by neither the
    // user running the program nor the folder's owner: never followed.
    Refuse,
};

// The trust in the link `link` (its lstat) that stands in the folder
// `folder` (its fstat).
QV_PLATFORM_API LinkTrust trustInLink(const struct stat& folder, const struct stat& link);

// Whether what a link of `maker`'s has led to is theirs: `reached` is the
// file or folder it leads to, or, where nothing stands at its end yet, the
// folder in which it would be made.
QV_PLATFORM_API bool leadsToMakersOwn(uid_t maker, const struct stat& reached);

// Whether no other user can put a link into `folder` or exchange a folder
// on the way to it, for files that others write through links by name
// (the file dialogs' state, which Qt writes): every folder and link on the
// way (as named, and as the links lead) belongs to the user running the
// program or to root; a folder that others than its owner may write is
// one only where its owner is that user (the group is theirs to choose)
// and none that all may write unless it is sticky and above `folder`.
QV_PLATFORM_API bool onlyOursToChange(const std::filesystem::path& folder);
// The same for a folder the program makes a folder of its own in: `folder`
// itself is taken as one above, so a sticky one that all may write (/tmp)
// serves, where nobody can take away another's entry.
QV_PLATFORM_API bool onlyOursToChangeIn(const std::filesystem::path& folder);

}  // namespace qv
