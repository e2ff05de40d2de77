#include "platform/files/temp_root.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files/link_rule.h"
#include "platform/files/same_file.h"

namespace fs = std::filesystem;

namespace qv {

namespace {

const fs::path kSystemTempRoot = "/tmp";

// The folder, open, by the rule of links that every save takes
// (link_rule.h), where its name without links leads to the folder opened.
bool reach(const fs::path& named, SavePlace& place) {
    return named.is_absolute() && place.openFolder(named) == 0 &&
           leadsToOpened(place.folderPath().c_str(), place.folder());
}

// The environment's `variable` set to the folder judged, or left out where
// it is refused.
void keepJudged(const char* variable, const fs::path& named, bool (*judge)(const fs::path&, SavePlace&)) {
    SavePlace place;
    if (judge(named, place)) ::setenv(variable, place.folderPath().c_str(), 1);
    else ::unsetenv(variable);
}

const char* environment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value ? value : nullptr;
}

}  // namespace

bool reachTempRoot(const fs::path& named, SavePlace& place) {
    return reach(named, place) && onlyOursToChangeIn(place.folderPath());
}

bool reachRuntimeFolder(const fs::path& named, SavePlace& place) {
    return reach(named, place) && onlyOursToChange(place.folderPath());
}

fs::path usableTempRoot(const fs::path& named) {
    SavePlace place;
    return !named.empty() && reachTempRoot(named, place) ? place.folderPath() : kSystemTempRoot;
}

void keepTempRootToTheRuleOfLinks() {
    if (const char* named = environment("TMPDIR")) keepJudged("TMPDIR", named, reachTempRoot);
    // Qt takes as its runtime folder only a folder of this user's.
    struct stat runtime {};
    const char* named = environment("XDG_RUNTIME_DIR");
    if (named && ::stat(named, &runtime) == 0 && S_ISDIR(runtime.st_mode) && runtime.st_uid == ::geteuid())
        keepJudged("XDG_RUNTIME_DIR", named, reachRuntimeFolder);
}

}  // namespace qv
