/*
 * Makes a name absolute and shortens it by its text alone, then asks the file system whether the
 * folder stayed the same.
 */
#include "app/shell/hand_over/handed_name.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "platform/files/same_file.h"

namespace fs = std::filesystem;

namespace qv::app {

namespace {

bool sameFolder(const fs::path& a, const fs::path& b) {
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && qv::sameFile(first, second);
}

}  // namespace

std::string HandedFileName(const std::string& name) {
    if (name.empty()) return name;
    std::error_code error;
    const fs::path whole = fs::absolute(name, error);
    if (error) return name;
    const fs::path normal = whole.lexically_normal();
    // Where /a/link leads to /b/c, /a/link/../f is /b/f but shortens to /a/f: the folders differ,
    // so the whole name stays.
    if (normal == whole || !normal.has_filename() || !sameFolder(whole.parent_path(), normal.parent_path()))
        return whole.string();
    return normal.string();
}

}  // namespace qv::app
