#pragma once

// The temporary folder of the whole program, Qt's included (its runtime
// folder's stand-in, print jobs' files): the one TMPDIR names where the rule
// of links leads there and nobody else can change the way, else /tmp. Root's
// program run with a user's environment (sudo -E) makes nothing through the
// user's TMPDIR where it leads through the user's link to a folder of
// root's, nor in a folder the user could exchange meanwhile.

#include <filesystem>

#include "platform/platform_api.h"

namespace qv {

// The temporary folder for `named` (TMPDIR as the environment gives it;
// empty where unset).
QV_PLATFORM_API std::filesystem::path usableTempRoot(const std::filesystem::path& named);

// Leaves TMPDIR out of the environment where usableTempRoot refuses it, so
// that nothing in the program (Qt reads TMPDIR anew each time) goes there.
// Called first in main, before Qt starts.
QV_PLATFORM_API void keepTempRootToTheRuleOfLinks();

}  // namespace qv
