#include "app/symbols/library/library_places.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/files/app_folders.h"
#include "platform/files/atomic_save.h"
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

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

int32_t copyWhole(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return runtimeErrorForPath(errno != 0 ? errno : ENOENT, from);
    return saveAtomically(to, [&](std::FILE* out) -> int32_t {
        char buffer[8192];
        while (in) {
            in.read(buffer, sizeof buffer);
            const auto count = static_cast<size_t>(in.gcount());
            if (count > 0 && std::fwrite(buffer, 1, count, out) != count) return kErrDiskFull;
        }
        return in.eof() ? kErrNone : kErrDeviceIo;
    });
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
    return !own.empty() && isFile(own) ? own : library;
}

bool IsShippedLibrary(const fs::path& library) { return !UserPlaceOf(LibraryInUse(library)).empty(); }

fs::path LibraryPlaceToWrite(const fs::path& library, int32_t& error) {
    error = kErrNone;
    const fs::path own = UserPlaceOf(library);
    if (own.empty()) return library;
    workFolder();  // made private first, as the user's own files need
    std::error_code made;
    fs::create_directories(own.parent_path(), made);
    if (made) {
        error = runtimeErrorFromErrno(made.value());
        return {};
    }
    return own;
}

fs::path LibraryToChange(const fs::path& library, int32_t& error) {
    const fs::path place = LibraryPlaceToWrite(library, error);
    if (place.empty() || place == library || isFile(place)) return place;
    // The first change of a shipped library: the user's copy of it.
    if ((error = copyWhole(library, place)) != kErrNone) return {};
    return place;
}

}  // namespace qv::app
