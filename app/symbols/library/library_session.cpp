#include "app/symbols/library/library_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_validation.h"
#include "platform/files/file_lock.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_temp.h"

namespace qv::app {

namespace {

std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

LibraryOpenStatus statusFromErrno(int error) {
    if (error == ENOENT || error == ENOTDIR) return LibraryOpenStatus::Missing;
    if (error == EACCES || error == EPERM || error == EBUSY || error == EROFS)
        return LibraryOpenStatus::InUse;
    return LibraryOpenStatus::Failed;
}

// Takes the library's lock. A reader in a folder where no lock file can be
// made goes without: nobody can rename anything into that folder either.
LibraryOpenStatus takeLock(const std::filesystem::path& library, bool exclusive, qv::FileLock& lock) {
    const int error = lock.tryLock(library, exclusive);
    if (error == 0) return LibraryOpenStatus::Ok;
    if (error == EWOULDBLOCK) return LibraryOpenStatus::InUse;
    if (error == ENOENT) return exclusive ? LibraryOpenStatus::InUse : LibraryOpenStatus::Ok;
    return statusFromErrno(error);
}

LibraryOpenStatus openLibrary(const std::filesystem::path& path, int flags,
                              std::unique_ptr<LibraryFile>& file) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return statusFromErrno(errno);
    file = std::make_unique<LibraryFile>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return LibraryOpenStatus::Failed;
    return LibraryOpenStatus::Ok;
}

// Locks, then opens and checks the library. No lock file is made for a
// library that is not there, nor in the shipped data folder: nothing is
// ever written there, so its libraries need no lock.
LibraryOpenStatus openChecked(const std::filesystem::path& path, bool editing, qv::FileLock& lock,
                              std::unique_ptr<LibraryFile>& library) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return statusFromErrno(errno);
    if (!S_ISREG(st.st_mode)) return LibraryOpenStatus::Failed;
    LibraryOpenStatus status =
        editing || UserPlaceOf(path).empty() ? takeLock(path, editing, lock) : LibraryOpenStatus::Ok;
    if (status != LibraryOpenStatus::Ok) return status;
    status = openLibrary(path, editing ? O_RDWR : O_RDONLY, library);
    if (status != LibraryOpenStatus::Ok) return status;
    return IsValidLibraryFile(*library) ? LibraryOpenStatus::Ok : LibraryOpenStatus::Invalid;
}

bool copyWhole(const LibraryFile& from, LibraryFile& to) {
    int64_t at = 0;
    return from.readAll([&](const char* bytes, size_t count) {
        if (!to.write(at, bytes, count)) return false;
        at += static_cast<int64_t>(count);
        return true;
    });
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path LibraryLockPath(const std::filesystem::path& library) { return qv::lockFileOf(library); }

LibraryOpenStatus LibrarySession::OpenForReading(const std::filesystem::path& path,
                                                 std::unique_ptr<LibrarySession>& session) {
    std::unique_ptr<LibrarySession> opened(new LibrarySession);
    opened->path_ = LibraryInUse(path);
    const LibraryOpenStatus status = openChecked(opened->path_, false, opened->lock_, opened->library_);
    if (status != LibraryOpenStatus::Ok) return status;
    opened->work_ = opened->library_.get();
    session = std::move(opened);
    return LibraryOpenStatus::Ok;
}

LibraryOpenStatus LibrarySession::OpenForEditing(const std::filesystem::path& path,
                                                 std::unique_ptr<LibrarySession>& session) {
    int32_t placeError = kErrNone;
    const std::filesystem::path file = LibraryToChange(path, placeError);
    if (!file.empty()) return OpenFileForEditing(file, session);
    return placeError == kErrFileNotFound || placeError == kErrPathNotFound ? LibraryOpenStatus::Missing
                                                                            : LibraryOpenStatus::Failed;
}

LibraryOpenStatus LibrarySession::OpenFileForEditing(const std::filesystem::path& path,
                                                     std::unique_ptr<LibrarySession>& session) {
    std::unique_ptr<LibrarySession> opened(new LibrarySession);
    opened->path_ = path;
    const LibraryOpenStatus status = openChecked(path, true, opened->lock_, opened->library_);
    if (status != LibraryOpenStatus::Ok) return status;

    std::string tempPath;
    const int fd = createSaveTemp(path, tempPath);
    if (fd < 0) return LibraryOpenStatus::Failed;
    opened->tempPath_ = tempPath;
    opened->copy_ = std::make_unique<LibraryFile>(fd);
    struct stat st {};
    if (::fstat(opened->library_->fd(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    if (!copyWhole(*opened->library_, *opened->copy_)) return LibraryOpenStatus::Failed;
    opened->work_ = opened->copy_.get();
    session = std::move(opened);
    return LibraryOpenStatus::Ok;
}

LibrarySession::~LibrarySession() {
    if (!tempPath_.empty() && !committed_) ::unlink(tempPath_.c_str());
    // Closing the copy gives up its lock only after it was renamed or
    // removed, so no cleaner can take it for a leftover before.
    copy_.reset();
}

int32_t LibrarySession::Commit() {
    if (!copy_ || committed_) return kErrNone;
    // No edit may leave behind a library that would not open again.
    if (!IsValidLibraryFile(*copy_)) return kErrDeviceIo;
    if (!copy_->sync()) return runtimeErrorFromErrno(errno);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return runtimeErrorForPath(errno, path_);
    committed_ = true;
    const std::filesystem::path folder = folderOf(path_);
    syncFolder(folder);
    removeSaveLeftovers(folder);
    return kErrNone;
}

void ReportInvalidLibrary(const std::filesystem::path& path) {
    ShowMessage(IsEmptyFile(path.string()) ? EmptyFileMessage(path.string()) : DamagedFileMessage(path.string(), "library"),
                mb::kOk | mb::kIconExclamation);
}

}  // namespace qv::app
