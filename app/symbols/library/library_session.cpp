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
#include "app/symbols/library/library_edit_problem.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_validation.h"
#include "platform/files/file_lock.h"
#include "platform/files/replacement_rights.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_temp.h"
#include "platform/files/write_rights.h"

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
// `folderError` is the system's error when the lock file could not be
// opened or made in the folder, else 0.
LibraryOpenStatus takeLock(const std::filesystem::path& library, bool exclusive, qv::FileLock& lock,
                           int& folderError) {
    folderError = 0;
    const int error = lock.tryLock(library, exclusive);
    if (error == 0) return LibraryOpenStatus::Ok;
    if (error == EWOULDBLOCK) return LibraryOpenStatus::InUse;
    if (!exclusive && (error == EACCES || error == EROFS || error == EPERM)) return LibraryOpenStatus::Ok;
    folderError = error;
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

// Opens a library and checks it whole.
LibraryOpenStatus openValid(const std::filesystem::path& path, int flags, std::unique_ptr<LibraryFile>& library) {
    const LibraryOpenStatus status = openLibrary(path, flags, library);
    if (status != LibraryOpenStatus::Ok) return status;
    return IsValidLibraryFile(*library) ? LibraryOpenStatus::Ok : LibraryOpenStatus::Invalid;
}

// NotWritable, with the file and the reason in `problem`, for a library that
// a change may not replace: the commit's rename would replace one marked
// read-only, or in a folder the user may not write, as readily as any.
LibraryOpenStatus refuseUnwritable(const std::filesystem::path& library, LibraryEditProblem* problem) {
    const int refused = writeRefusal(library);
    if (refused == 0) return LibraryOpenStatus::Ok;
    if (problem) {
        problem->File = library;
        problem->FileError = refused;
    }
    return LibraryOpenStatus::NotWritable;
}

// Locks, then opens and checks the library; for editing, a library the user
// may not write is refused first. No lock file is made for a library that
// is not there, nor in the shipped data folder: nothing is ever written
// there, so its libraries need no lock.
LibraryOpenStatus openChecked(const std::filesystem::path& path, bool editing, qv::FileLock& lock,
                              std::unique_ptr<LibraryFile>& library, LibraryEditProblem* problem) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return statusFromErrno(errno);
    if (!S_ISREG(st.st_mode)) return LibraryOpenStatus::Failed;
    if (editing)
        if (const LibraryOpenStatus refused = refuseUnwritable(path, problem); refused != LibraryOpenStatus::Ok)
            return refused;
    int folderError = 0;
    const LibraryOpenStatus status = editing || UserPlaceOf(path).empty()
                                         ? takeLock(path, editing, lock, folderError)
                                         : LibraryOpenStatus::Ok;
    if (status != LibraryOpenStatus::Ok) return status;
    return openValid(path, editing ? O_RDWR : O_RDONLY, library);
}

// A regular file at `path` (0), none (ENOENT), or the system's error.
int regularFileAt(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    return S_ISREG(st.st_mode) ? 0 : EISDIR;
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
    const LibraryOpenStatus status = openChecked(opened->path_, false, opened->lock_, opened->library_, nullptr);
    if (status != LibraryOpenStatus::Ok) return status;
    opened->work_ = opened->library_.get();
    session = std::move(opened);
    return LibraryOpenStatus::Ok;
}

LibraryOpenStatus LibrarySession::OpenForEditing(const std::filesystem::path& path,
                                                 std::unique_ptr<LibrarySession>& session,
                                                 LibraryEditProblem* problem) {
    const std::filesystem::path place = UserPlaceOf(path);
    if (place.empty()) return OpenFileForEditing(path, session, problem);
    LibraryEditProblem found;
    const LibraryOpenStatus status = OpenUserPlaceForEditing(path, place, session, found);
    if (problem) *problem = found;
    return status;
}

LibraryOpenStatus LibrarySession::OpenUserPlaceForEditing(const std::filesystem::path& shipped,
                                                          const std::filesystem::path& place,
                                                          std::unique_ptr<LibrarySession>& session,
                                                          LibraryEditProblem& problem) {
    // Nothing is made for a library that is neither copied nor shipped.
    if (regularFileAt(place) != 0) {
        if (const int missing = regularFileAt(shipped); missing != 0)
            return missing == EISDIR ? LibraryOpenStatus::Failed : statusFromErrno(missing);
    }
    if (!MakeUserPlaceFolder(place, problem.Folder)) return LibraryOpenStatus::UserFolderFailed;
    const auto cannotWrite = [&](int error) {
        problem.Folder = {folderOf(place), error, false};
        return LibraryOpenStatus::UserFolderFailed;
    };

    std::unique_ptr<LibrarySession> opened(new LibrarySession);
    opened->path_ = place;
    int folderError = 0;
    LibraryOpenStatus status = takeLock(place, true, opened->lock_, folderError);
    if (folderError != 0) return cannotWrite(folderError);
    if (status != LibraryOpenStatus::Ok) return status;

    // Under the lock: the user's copy as another program may have just made
    // it, or else the shipped file, which only the copy's commit follows.
    const int copied = regularFileAt(place);
    if (copied != 0 && copied != ENOENT) return statusFromErrno(copied);
    const bool first = copied == ENOENT;
    // Root too is held to a folder, or a copy, marked read-only.
    if (const int refused = folderWriteRefusal(folderOf(place))) return cannotWrite(refused);
    if (!first)
        if (status = refuseUnwritable(place, &problem); status != LibraryOpenStatus::Ok) return status;
    status = openValid(first ? shipped : place, first ? O_RDONLY : O_RDWR, opened->library_);
    if (status != LibraryOpenStatus::Ok) return status;
    struct stat st {};
    if (::fstat(opened->library_->fd(), &st) != 0) return LibraryOpenStatus::Failed;
    // The user's own copy is the user's to write, whatever the shipped
    // file's mode; the work folder keeps it private.
    if (first) st.st_mode = (st.st_mode & 0666) | S_IRUSR | S_IWUSR;
    if (!opened->StartCopy(st, !first))
        return opened->tempPath_.empty() ? cannotWrite(errno) : LibraryOpenStatus::Failed;
    session = std::move(opened);
    return LibraryOpenStatus::Ok;
}

LibraryOpenStatus LibrarySession::OpenFileForEditing(const std::filesystem::path& path,
                                                     std::unique_ptr<LibrarySession>& session,
                                                     LibraryEditProblem* problem) {
    std::unique_ptr<LibrarySession> opened(new LibrarySession);
    opened->path_ = path;
    const LibraryOpenStatus status = openChecked(path, true, opened->lock_, opened->library_, problem);
    if (status != LibraryOpenStatus::Ok) return status;
    struct stat st {};
    if (::fstat(opened->library_->fd(), &st) != 0) return LibraryOpenStatus::Failed;
    if (!opened->StartCopy(st, true)) return LibraryOpenStatus::Failed;
    session = std::move(opened);
    return LibraryOpenStatus::Ok;
}

bool LibrarySession::StartCopy(const struct stat& library, bool replacing) {
    opened_ = qv::fileStampOf(path_);
    std::string tempPath;
    const int fd = createSaveTemp(path_, tempPath);
    if (fd < 0) return false;
    tempPath_ = tempPath;
    copy_ = std::make_unique<LibraryFile>(fd);
    if (replacing ? keepRightsOf(fd, library) != 0 : ::fchmod(fd, library.st_mode & 07777) != 0) return false;
    if (!copyWhole(*library_, *copy_)) return false;
    work_ = copy_.get();
    return true;
}

LibrarySession::~LibrarySession() {
    if (!tempPath_.empty() && !committed_) ::unlink(tempPath_.c_str());
    // Closing the copy gives up its lock only after it was renamed or
    // removed, so no cleaner can take it for a leftover before.
    copy_.reset();
}

bool LibrarySession::LockStands() {
    if (lock_.stillHeld()) return true;
    // The lock file was removed under the lock (by hand, by a cleaner), and
    // another program may have taken the lock and changed the library: the
    // change goes in only under the lock again, over the library as opened.
    return lock_.tryLock(path_, true) == 0 && qv::fileStampOf(path_) == opened_;
}

int32_t LibrarySession::Commit() {
    if (!copy_ || committed_) return kErrNone;
    // No edit may leave behind a library that would not open again.
    if (!IsValidLibraryFile(*copy_)) return kErrDeviceIo;
    if (!copy_->sync()) return runtimeErrorFromErrno(errno);
    if (!LockStands()) return kErrPermissionDenied;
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
