#include "platform/files/temp_root.h"

#include <cstdlib>

#include "platform/files/link_rule.h"
#include "platform/files/same_file.h"
#include "platform/files/save_place.h"

namespace fs = std::filesystem;

namespace qv {

namespace {

const fs::path kSystemTempRoot = "/tmp";

}  // namespace

fs::path usableTempRoot(const fs::path& named) {
    if (named.empty()) return kSystemTempRoot;
    SavePlace place;
    if (!named.is_absolute() || place.openFolder(named) != 0) return kSystemTempRoot;
    // By name, the folder reached: Qt and others go there by the name.
    if (!leadsToOpened(named.c_str(), place.folder())) return kSystemTempRoot;
    return onlyOursToChangeIn(place.folderPath()) ? named : kSystemTempRoot;
}

void keepTempRootToTheRuleOfLinks() {
    const char* named = std::getenv("TMPDIR");
    if (named && *named && usableTempRoot(named) != fs::path(named)) ::unsetenv("TMPDIR");
}

}  // namespace qv
