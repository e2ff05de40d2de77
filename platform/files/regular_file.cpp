#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/app_folders.h"
#include "platform/files/link_rule.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_place.h"

namespace qv {

namespace {

// Keeps the descriptor of a regular file; closes anything else.
int32_t keepRegular(int opened, int& fd) {
    struct stat info {};
    int32_t error = kErrNone;
    if (::fstat(opened, &info) != 0)
        error = runtimeErrorFromErrno(errno);
    else if (!S_ISREG(info.st_mode))
        error = kErrPathFileAccess;
    else if (::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK) != 0)
        error = runtimeErrorFromErrno(errno);
    if (error != kErrNone) {
        ::close(opened);
        return error;
    }
    fd = opened;
    return kErrNone;
}

// A name in one of the program's own folders (the auto save, the undo
// steps, a document the user keeps there): the folders are walked as a side
// file's, with no link on the way; a link at the name is followed only as
// the rule of links lets it (link_rule.h), judged on the file it opens, so
// that root's program reads nothing of root's through a link that a user
// put in a work folder of theirs.
int32_t openInOwnFolder(const std::filesystem::path& path, int flags, int& fd) {
    SavePlace place;
    if (const int error = place.open(path, NameLinks::Never)) return runtimeErrorForPath(error, path);
    struct stat link {};
    if (place.look(link) != 0 || !S_ISLNK(link.st_mode))
        return openRegularFileAt(place.folder(), place.name(), flags | O_NOFOLLOW, fd);
    struct stat folder {};
    if (::fstat(place.folder(), &folder) != 0) return runtimeErrorFromErrno(errno);
    const LinkTrust trust = trustInLink(folder, link);
    if (trust == LinkTrust::Refuse) return kErrPermissionDenied;
    if (const int32_t error = openRegularFileAt(place.folder(), place.name(), flags, fd)) return error;
    struct stat opened {};
    if (trust == LinkTrust::OntoMakersOwn && (::fstat(fd, &opened) != 0 || !leadsToMakersOwn(link.st_uid, opened))) {
        ::close(fd);
        fd = -1;
        return kErrPermissionDenied;
    }
    return kErrNone;
}

}  // namespace

int32_t openRegularFile(const std::filesystem::path& path, int flags, int& fd) {
    fd = -1;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (holdsOwnFiles(folder, -1)) return openInOwnFolder(path, flags, fd);
    const int opened = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) return runtimeErrorForPath(errno, path);
    return keepRegular(opened, fd);
}

int32_t openRegularFileAt(int folder, const std::string& name, int flags, int& fd) {
    fd = -1;
    const int opened = ::openat(folder, name.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) return runtimeErrorFromErrno(errno);
    return keepRegular(opened, fd);
}

int32_t openPlacedFile(const std::filesystem::path& path, int flags, int& fd, NameLinks links) {
    fd = -1;
    SavePlace place;
    if (const int error = place.open(path, links)) return runtimeErrorForPath(error, path);
    struct stat there {};
    if (place.look(there) == 0 && S_ISLNK(there.st_mode)) return kErrFileNotFound;
    return openRegularFileAt(place.folder(), place.name(), flags | O_NOFOLLOW, fd);
}

int32_t openRegularFileToRead(const std::filesystem::path& path, ReadFile& file) {
    file.reset();
    int fd = -1;
    if (const int32_t error = openRegularFile(path, O_RDONLY, fd)) return error;
    file.reset(::fdopen(fd, "rb"));
    if (file) return kErrNone;
    const int error = errno;
    ::close(fd);
    return runtimeErrorFromErrno(error);
}

}  // namespace qv
