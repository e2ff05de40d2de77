#pragma once

// The temporary folder of the whole program, Qt's included (its runtime
// folder's stand-in, print jobs' files): the one TMPDIR names where the rule
// of links leads there and nobody else can change the way, else /tmp. Root's
// program run with a user's environment (sudo -E) makes nothing through the
// user's TMPDIR where it leads through the user's link to a folder of
// root's, nor in a folder the user could exchange meanwhile. Qt and the
// program's children go there by the name in the environment, so the
// program hands them the folder judged, by a name without links: a link on
// the way that the user may rename later (an administrator's ~/tmp -> /tmp
// in the user's folder) leads nothing elsewhere.

#include <filesystem>

#include "platform/files/save_place.h"
#include "platform/platform_api.h"

namespace qv {

// The temporary folder `named` (absolute) names, opened at `place` by the
// rule of links where nobody else can exchange it or a folder on its way:
// entries in it may be others', where it is sticky (/tmp). place.folderPath()
// then names it without links. False where it is refused.
QV_PLATFORM_API bool reachTempRoot(const std::filesystem::path& named, SavePlace& place);
// The same for the runtime folder (XDG_RUNTIME_DIR): nobody else can
// exchange it either.
QV_PLATFORM_API bool reachRuntimeFolder(const std::filesystem::path& named, SavePlace& place);

// The temporary folder for `named` (TMPDIR as the environment gives it;
// empty where unset): the folder reachTempRoot judged, named without links,
// else /tmp.
QV_PLATFORM_API std::filesystem::path usableTempRoot(const std::filesystem::path& named);

// Sets TMPDIR to the folder usableTempRoot judged, or leaves it out of the
// environment where that refuses it, so that nothing in the program (Qt
// reads TMPDIR anew each time) nor a child of it goes elsewhere. The same
// for XDG_RUNTIME_DIR where it names a folder of the user running the
// program, which Qt takes as its runtime folder (another user's it never
// takes): the folder reachRuntimeFolder judged, else none, and Qt makes its
// own in the temporary folder. Called first in main, before Qt starts.
QV_PLATFORM_API void keepTempRootToTheRuleOfLinks();

}  // namespace qv
