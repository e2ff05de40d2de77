#include "app/core/util/whole_file_name.h"

#include <sys/stat.h>

#include <cstdlib>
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

// The folder the program was started in, by the name the user reached it
// through where the shell tells it (PWD, kept through the links on the way,
// and only while it still names this folder); else as the system names it.
fs::path startFolder(std::error_code& error) {
    if (const char* told = std::getenv("PWD"); told != nullptr) {
        const fs::path folder(told);
        if (folder.is_absolute() && folder.lexically_normal() == folder && sameFolder(folder, "."))
            return folder;
    }
    return fs::current_path(error);
}

}  // namespace

std::string WholeFileName(const std::string& name) {
    if (name.empty()) return name;
    fs::path whole(name);
    if (whole.is_relative()) {
        std::error_code error;
        const fs::path folder = startFolder(error);
        if (error) return name;
        whole = folder / whole;
    }
    const fs::path normal = whole.lexically_normal();
    if (normal == whole || !normal.has_filename() || !sameFolder(whole.parent_path(), normal.parent_path()))
        return whole.string();
    return normal.string();
}

}  // namespace qv::app
