/*
 * Lists the folders in a given folder that match the give-back template and belong to root while
 * the folder around them is the user's. Nothing is removed or changed.
 */
#include "app/core/util/give_back_leftovers.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>

namespace qv::app {

namespace {

namespace fs = std::filesystem;

bool mktempsName(const std::string& name) {
    const std::string_view pattern(kGiveBackFolderTemplate);
    // The fixed part ends at the template's first X, so it must hold no capital X itself. For
    // "nameXXXXXX", four characters must match and six be letters or digits.
    const size_t fixed = pattern.find('X');
    if (name.size() != pattern.size() || name.compare(0, fixed, pattern.substr(0, fixed)) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(fixed), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

}  // namespace

bool IsGiveBackLeftover(const fs::path& path, const struct stat& entry) {
    // `entry` should come from lstat, so that a link fails the folder test. For root itself
    // nothing qualifies.
    if (entry.st_uid != 0 || ::geteuid() == 0 || !S_ISDIR(entry.st_mode) || (entry.st_mode & 07777) != 0700)
        return false;
    if (!mktempsName(path.filename().string())) return false;
    struct stat above {};
    // A bare name has no parent part, so the current folder is examined.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return ::stat(folder.c_str(), &above) == 0 && S_ISDIR(above.st_mode) && above.st_uid == ::geteuid();
}

std::vector<fs::path> GiveBackLeftoversIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    // An unreadable folder gives an empty list; an error midway ends the walk and keeps what was
    // found.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        struct stat entry {};
        if (::lstat(it->path().c_str(), &entry) == 0 && IsGiveBackLeftover(it->path(), entry))
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace qv::app
