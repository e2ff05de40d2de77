#include "app/symbols/library/library_places.h"

#include <system_error>

#include "app/symbols/library/library_reads.h"
#include "app/symbols/library/user_folder_problem.h"
#include "platform/files/app_folders.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

namespace {

namespace fs = std::filesystem;

// The path relative to the shipped data folder, once links and "." and ".."
// are resolved; empty when it lies outside.
fs::path insideShippedFolder(const fs::path& path) {
    std::error_code error;
    const fs::path shipped = fs::weakly_canonical(dataFolder(), error);
    if (error) return {};
    const fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) return {};
    const fs::path relative = full.lexically_relative(shipped);
    if (relative.empty() || *relative.begin() == "..") return {};
    return relative;
}

}  // namespace

// Named without making the work folder: reading a shipped library makes
// nothing anywhere.
fs::path UserLibraryFolder() { return workFolderPath() / kUserLibraryFolderName; }

fs::path UserPlaceOf(const fs::path& path) {
    const fs::path relative = insideShippedFolder(path);
    if (relative.empty()) return {};
    return relative == "." ? UserLibraryFolder() : (UserLibraryFolder() / relative).lexically_normal();
}

std::vector<fs::path> LibraryFoldersOf(const fs::path& folder) {
    const fs::path own = UserPlaceOf(folder);
    if (own.empty()) return {folder};
    return {own, folder};
}

fs::path LibraryInUse(const fs::path& library) {
    const fs::path own = UserPlaceOf(library);
    // Reached by the rule of links: a copy that a link the rule refuses
    // leads to is none of the program's to read.
    return !own.empty() && LibraryFileStands(own) ? own : library;
}

bool IsShippedLibrary(const fs::path& library) { return !UserPlaceOf(LibraryInUse(library)).empty(); }

fs::path LibraryPlaceToWrite(const fs::path& library, int32_t& error) {
    error = kErrNone;
    const fs::path own = UserPlaceOf(library);
    if (own.empty()) return library;
    UserFolderProblem problem;
    if (!MakeUserPlaceFolder(own, problem)) {
        error = runtimeErrorFromErrno(problem.Error);
        return {};
    }
    return own;
}

}  // namespace qv::app
