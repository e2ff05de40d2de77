/*
 * Library paths are resolved through SavePlace, and the file work then goes by the folder
 * descriptor it holds, so the folder is not looked up by name a second time. The verdict on a file
 * and the header read both go through OpenLibraryToRead and must close the descriptor it hands
 * them. Listing, size and removal use SavePlace directly. A link that the rule refuses comes back
 * as a path beside the error, and that path, when set, decides the words shown.
 */
#include "app/symbols/library/library_reads.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "app/core/util/check_file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/refused_links.h"
#include "app/symbols/library/library_validation.h"
#include "platform/files/read_problem.h"
#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_place.h"

namespace qv::app {

namespace {

namespace fs = std::filesystem;

constexpr int32_t kLibraryKind = 3;
constexpr char kLibraryKindName[] = "symbol library";

// The words for a library that could not be opened to read: the refused
// link's where the rule refused one.
std::string unreadableWords(const fs::path& file, int32_t error, const fs::path& refusedLink) {
    return refusedLink.empty() ? cannotReadMessage(file, error, kLibraryKindName) : LinkRefusalMessage(refusedLink);
}

// A failed fstat counts as not too large, so this check alone turns no file away when its size is
// unknown.
bool tooLargeForALibrary(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > kLargestLibraryFile);
}

}  // namespace

int32_t OpenLibraryToRead(const fs::path& file, int& fd, fs::path* refusedLink) {
    fd = -1;
    SavePlace place;
    if (const int error = place.open(file)) {
        if (place.refusedLink() && refusedLink) *refusedLink = place.refusedLinkPath();
        return runtimeErrorForPath(error, file);
    }
    // The name as the walk left it: nothing put there since is followed.
    return openRegularFileAt(place.folder(), place.name(), O_RDONLY | O_NOFOLLOW, fd);
}

int32_t LibraryReadProblem(const fs::path& file, std::string& why, bool* retryHelps) {
    fs::path refused;
    int fd = -1;
    int32_t error = OpenLibraryToRead(file, fd, &refused);
    if (error == kErrNone) {
        if (tooLargeForALibrary(fd)) error = kErrOutOfMemory;
        ::close(fd);
    }
    why = unreadableWords(file, error, refused);
    // A refused link rules out a retry before the error itself is considered.
    if (retryHelps) *retryHelps = !why.empty() && refused.empty() && retryCanHelp(file, error);
    return error;
}

int32_t ReadLibraryHeader(const fs::path& file, std::string& description, std::string& why) {
    why.clear();
    fs::path refused;
    int fd = -1;
    if (const int32_t error = OpenLibraryToRead(file, fd, &refused)) {
        why = unreadableWords(file, error, refused);
        return 0;
    }
    // -1 means the header matched, and such a file is accepted whatever its size; the size is
    // looked at only after a mismatch.
    const int32_t checked = CheckOpenFileHeader(fd, file, kLibraryKind, description);
    // No library header: a file far too large to be one is told so.
    if (checked != -1 && tooLargeForALibrary(fd)) why = cannotReadMessage(file, kErrOutOfMemory, kLibraryKindName);
    ::close(fd);
    return checked;
}

std::vector<std::string> NamesInLibraryFolder(const fs::path& folder, fs::path* refusedLink) {
    SavePlace place;
    if (place.openFolder(folder) != 0) {
        if (place.refusedLink() && refusedLink) *refusedLink = place.refusedLinkPath();
        return {};
    }
    // The folder is opened anew because closedir closes the descriptor its stream was given, which
    // must not be the one that place holds.
    const int readable = ::openat(place.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0) return {};
    DIR* listing = ::fdopendir(readable);
    // Only a successful fdopendir takes over the descriptor, so this path closes it.
    if (!listing) {
        ::close(readable);
        return {};
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

std::optional<fs::path> FindInLibraryFolder(const fs::path& folder, const std::string& name) {
    const std::vector<std::string> names = NamesInLibraryFolder(folder);
    // The exact name first, else the first of its spellings in name order.
    if (std::find(names.begin(), names.end(), name) != names.end()) return folder / name;
    std::optional<std::string> found;
    // Asked for "a.slb" among "A.slb" and "A.SLB", the loop takes the first and then swaps it for
    // "A.SLB", since 'S' sorts before 's'. The result does not depend on the folder's order.
    for (const std::string& entry : names)
        if (UpperAscii(entry) == UpperAscii(name) && (!found || entry < *found)) found = entry;
    if (!found) return std::nullopt;
    return folder / *found;
}

// An empty regular file gives 0, not -1, so LibraryFileStands still counts it as present.
int64_t LibraryFileSize(const fs::path& file) {
    SavePlace place;
    struct stat info {};
    if (place.open(file) != 0 || place.look(info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
}

bool LibraryFileStands(const fs::path& file) { return LibraryFileSize(file) >= 0; }

int RemoveLibraryEntry(const fs::path& file, fs::path& refusedLink) {
    SavePlace place;
    // A bare file name has no parent path, so the current folder is opened for it.
    if (const int error = place.openFolder(file.has_parent_path() ? file.parent_path() : fs::path("."))) {
        if (place.refusedLink()) refusedLink = place.refusedLinkPath();
        return error;
    }
    return ::unlinkat(place.folder(), file.filename().c_str(), 0) == 0 ? 0 : errno;
}

}  // namespace qv::app
