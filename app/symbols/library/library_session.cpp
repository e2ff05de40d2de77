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
#include "app/symbols/library/library_reads.h"
#include "app/symbols/library/library_validation.h"
#include "platform/files/file_lock.h"
#include "platform/files/regular_file.h"
#include "platform/files/replacement_rights.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_place.h"
#include "platform/files/save_temp.h"
#include "platform/files/write_problem.h"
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

bool isRightsRefusal(int error) { return error == EACCES || error == EROFS || error == EPERM; }

// What stands at a lock file's name is no file (qv::FileLock::tryLock).
bool isNotALockFile(int error) { return error == ELOOP || error == EISDIR || error == ENXIO; }

// Takes the library's lock. A reader in a folder where no lock file can be
// made goes without: nobody can rename anything into that folder either.
// `folderError` is the system's error when the lock file could not be
// made in the folder for the rights, else 0. What stands at the lock file's
// name instead of a file (a link, a folder) keeps an editor out with its
// own reason: LockFailed, with the lock file and the error in `problem`.
LibraryOpenStatus takeLock(const qv::SavePlace& library, bool exclusive, qv::FileLock& lock, int& folderError,
                           LibraryEditProblem* problem, int* lockError = nullptr) {
    folderError = 0;
    const int error = lock.tryLock(library, exclusive);
    if (lockError) *lockError = error;
    if (error == 0) return LibraryOpenStatus::Ok;
    if (error == EWOULDBLOCK) return LibraryOpenStatus::InUse;
    // No room for the lock file (no files left to make, a quota): told as
    // no room for the library itself, as a temporary file's would be. The
    // lock is only a side file of it, which the user never made; the
    // library names the folder, and the disk, to make room on.
    if (qv::isNoRoomError(error)) {
        if (!exclusive) return LibraryOpenStatus::Failed;
        if (problem) {
            problem->File = library.target();
            problem->FileError = error;
        }
        return LibraryOpenStatus::NotWritable;
    }
    if (isRightsRefusal(error)) {
        if (!exclusive) return LibraryOpenStatus::Ok;
        folderError = error;
        return statusFromErrno(error);
    }
    if (!exclusive) return statusFromErrno(error);
    if (problem) {
        problem->LockFile = qv::lockFileOf(library);
        problem->LockError = error;
    }
    return LibraryOpenStatus::LockFailed;
}

// The library's place: its name resolved once, a link of the user's own
// followed to the file it leads to. A link that the rule of links refuses
// (another user's to what is not theirs) is NotWritable, told with its name.
LibraryOpenStatus openPlace(const std::filesystem::path& library, qv::SavePlace& place, LibraryEditProblem* problem) {
    const int error = place.open(library);
    if (error == 0) return LibraryOpenStatus::Ok;
    if (!place.refusedLink()) return statusFromErrno(error);
    if (problem) {
        problem->File = place.refusedLinkPath();
        problem->FileError = error;
        problem->PlantedLink = true;
    }
    return LibraryOpenStatus::NotWritable;
}

// Only a regular file is opened: a pipe under a library's name cannot hold
// the open.
LibraryOpenStatus statusOfOpen(int32_t error) {
    switch (error) {
    case kErrNone: return LibraryOpenStatus::Ok;
    case kErrFileNotFound:
    case kErrPathNotFound: return LibraryOpenStatus::Missing;
    case kErrPermissionDenied:
    case kErrFileAlreadyOpen: return LibraryOpenStatus::InUse;
    default: return LibraryOpenStatus::Failed;
    }
}

// The file under the place's name itself, never through a link put there
// since.
LibraryOpenStatus openLibrary(const qv::SavePlace& place, int flags, std::unique_ptr<LibraryFile>& file) {
    int fd = -1;
    const LibraryOpenStatus status =
        statusOfOpen(openRegularFileAt(place.folder(), place.name(), flags | O_NOFOLLOW, fd));
    if (status == LibraryOpenStatus::Ok) file = std::make_unique<LibraryFile>(fd);
    return status;
}

LibraryOpenStatus checkedWhole(const LibraryFile& library) {
    return IsValidLibraryFile(library) ? LibraryOpenStatus::Ok : LibraryOpenStatus::Invalid;
}

// Opens a library and checks it whole.
LibraryOpenStatus openValid(const qv::SavePlace& place, int flags, std::unique_ptr<LibraryFile>& library) {
    const LibraryOpenStatus status = openLibrary(place, flags, library);
    return status == LibraryOpenStatus::Ok ? checkedWhole(*library) : status;
}

// The shipped library that a first change copies, read where its name
// leads by the rule of links, and checked whole.
LibraryOpenStatus readValid(const std::filesystem::path& shipped, std::unique_ptr<LibraryFile>& library) {
    int fd = -1;
    std::filesystem::path refused;
    const int32_t error = OpenLibraryToRead(shipped, fd, &refused);
    if (!refused.empty()) return LibraryOpenStatus::Failed;
    const LibraryOpenStatus status = statusOfOpen(error);
    if (status != LibraryOpenStatus::Ok) return status;
    library = std::make_unique<LibraryFile>(fd);
    return checkedWhole(*library);
}

// NotWritable, with the file and the reason in `problem`, for a library that
// a change may not replace: the commit's rename would replace one marked
// read-only, or in a folder the user may not write, as readily as any.
LibraryOpenStatus refuseUnwritable(const qv::SavePlace& library, LibraryEditProblem* problem) {
    const int refused = writeRefusal(library);
    if (refused == 0) return LibraryOpenStatus::Ok;
    if (problem) {
        problem->File = library.target();
        problem->FileError = refused;
    }
    return LibraryOpenStatus::NotWritable;
}

// Reading: locks, then opens and checks the library, in the place its name
// leads to by the rule of links, as a change finds it: a link the rule
// refuses leads the read nowhere (Failed; library_reads.h tells it). No
// lock file is made for a library that is not there, nor in the shipped
// data folder: nothing is ever written there, so its libraries need no lock.
// `lockError` is the error of a lock that could not be had where that kept
// the read out, else 0: a read that goes on without a lock fails, if it
// does, for its own reason.
LibraryOpenStatus openForReading(const std::filesystem::path& path, qv::FileLock& lock,
                                 std::unique_ptr<LibraryFile>& library, int& lockError) {
    lockError = 0;
    qv::SavePlace place;
    if (const int error = place.open(path))
        return place.refusedLink() ? LibraryOpenStatus::Failed : statusFromErrno(error);
    struct stat st {};
    if (const int error = place.look(st)) return statusFromErrno(error);
    if (!S_ISREG(st.st_mode)) return LibraryOpenStatus::Failed;
    if (!UserPlaceOf(path).empty()) return openValid(place, O_RDONLY, library);
    int folderError = 0;
    const LibraryOpenStatus status = takeLock(place, false, lock, folderError, nullptr, &lockError);
    if (status != LibraryOpenStatus::Ok) return status;
    // Had, or gone without in a folder where no lock can be made.
    lockError = 0;
    return openValid(place, O_RDONLY, library);
}

// Why the library `path` could not be read, for a read that failed with
// `lockError` at its lock (0 where the lock was had).
LibraryReadRefusal readRefusal(const std::filesystem::path& path, int lockError) {
    LibraryReadRefusal refusal;
    if (lockError != 0 && lockError != EWOULDBLOCK) {
        // No room for the lock is told naming the library (takeLock).
        refusal.Why = qv::writeProblemMessage(path, lockError);
        if (refusal.Why.empty() && isNotALockFile(lockError))
            refusal.Why = LockFileProblem(qv::lockFileOf(path).string(), lockError);
        refusal.RetryCanHelp = !refusal.Why.empty();
        return refusal;
    }
    LibraryReadProblem(path, refusal.Why, &refusal.RetryCanHelp);
    return refusal;
}

// Editing: a library the user may not write is refused first, then it is
// locked, opened and checked, all in the place its name leads to.
LibraryOpenStatus openForEditing(const qv::SavePlace& place, qv::FileLock& lock,
                                 std::unique_ptr<LibraryFile>& library, LibraryEditProblem* problem) {
    struct stat st {};
    if (const int error = place.look(st)) return statusFromErrno(error);
    if (!S_ISREG(st.st_mode)) return LibraryOpenStatus::Failed;
    if (const LibraryOpenStatus refused = refuseUnwritable(place, problem); refused != LibraryOpenStatus::Ok)
        return refused;
    int folderError = 0;
    const LibraryOpenStatus status = takeLock(place, true, lock, folderError, problem);
    if (status != LibraryOpenStatus::Ok) return status;
    return openValid(place, O_RDWR, library);
}

// A regular file at `path` (0), none (ENOENT), or the system's error.
int regularFileAt(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    return S_ISREG(st.st_mode) ? 0 : EISDIR;
}

// The same under the place's name.
int regularFileAt(const qv::SavePlace& place) {
    struct stat st {};
    if (const int error = place.look(st)) return error;
    return S_ISREG(st.st_mode) ? 0 : EISDIR;
}

// The copy an edit works on that finds no room for itself is told as the
// library's own write would be (NotWritable, with the file the commit
// writes): the library is not in use, the disk is full.
bool noRoomForCopy(int error, const std::filesystem::path& library, LibraryEditProblem* problem) {
    if (!qv::isNoRoomError(error)) return false;
    if (problem) {
        problem->File = library;
        problem->FileError = error;
    }
    return true;
}

bool copyWhole(const LibraryFile& from, LibraryFile& to) {
    int64_t at = 0;
    return from.readAll([&](const char* bytes, size_t count) {
        if (!to.write(at, bytes, count)) return false;
        at += static_cast<int64_t>(count);
        return true;
    });
}

}  // namespace

std::filesystem::path LibraryLockPath(const std::filesystem::path& library) { return qv::lockFileOf(library); }

LibraryOpenStatus LibrarySession::OpenForReading(const std::filesystem::path& path,
                                                 std::unique_ptr<LibrarySession>& session,
                                                 LibraryReadRefusal* refusal) {
    std::unique_ptr<LibrarySession> opened(new LibrarySession);
    opened->path_ = LibraryInUse(path);
    int lockError = 0;
    const LibraryOpenStatus status = openForReading(opened->path_, opened->lock_, opened->library_, lockError);
    if (status != LibraryOpenStatus::Ok) {
        if (refusal && status != LibraryOpenStatus::Invalid) *refusal = readRefusal(opened->path_, lockError);
        return status;
    }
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
    if (!MakeUserPlaceFolder(place, problem.Folder)) {
        if (problem.Folder.RefusedLink.empty()) return LibraryOpenStatus::UserFolderFailed;
        // Told as the save through that link would be.
        problem.File = problem.Folder.RefusedLink;
        problem.FileError = EACCES;
        problem.PlantedLink = true;
        return LibraryOpenStatus::NotWritable;
    }
    const auto cannotWrite = [&](int error) {
        problem.Folder = {folderOf(place), error, false, {}};
        return LibraryOpenStatus::UserFolderFailed;
    };

    std::unique_ptr<LibrarySession> opened(new LibrarySession);
    opened->path_ = place;
    if (const LibraryOpenStatus status = openPlace(place, opened->place_, &problem); status != LibraryOpenStatus::Ok)
        return status;
    int folderError = 0;
    LibraryOpenStatus status = takeLock(opened->place_, true, opened->lock_, folderError, &problem);
    if (folderError != 0) return cannotWrite(folderError);
    if (status != LibraryOpenStatus::Ok) return status;

    // Under the lock: the user's copy as another program may have just made
    // it, or else the shipped file, which only the copy's commit follows.
    const int copied = regularFileAt(opened->place_);
    if (copied != 0 && copied != ENOENT) return statusFromErrno(copied);
    const bool first = copied == ENOENT;
    // Root too is held to a folder, or a copy, marked read-only.
    if (const int refused = folderWriteRefusal(opened->place_)) return cannotWrite(refused);
    if (!first)
        if (status = refuseUnwritable(opened->place_, &problem); status != LibraryOpenStatus::Ok) return status;
    status = first ? readValid(shipped, opened->library_) : openValid(opened->place_, O_RDWR, opened->library_);
    if (status != LibraryOpenStatus::Ok) return status;
    struct stat st {};
    if (::fstat(opened->library_->fd(), &st) != 0) return LibraryOpenStatus::Failed;
    // The user's own copy is the user's to write, whatever the shipped
    // file's mode; the work folder keeps it private.
    if (first) st.st_mode = (st.st_mode & 0666) | S_IRUSR | S_IWUSR;
    if (!opened->StartCopy(st, !first)) {
        const int error = errno;
        if (noRoomForCopy(error, place, &problem)) return LibraryOpenStatus::NotWritable;
        return opened->tempName_.empty() ? cannotWrite(error) : LibraryOpenStatus::Failed;
    }
    session = std::move(opened);
    return LibraryOpenStatus::Ok;
}

LibraryOpenStatus LibrarySession::OpenFileForEditing(const std::filesystem::path& path,
                                                     std::unique_ptr<LibrarySession>& session,
                                                     LibraryEditProblem* problem) {
    std::unique_ptr<LibrarySession> opened(new LibrarySession);
    opened->path_ = path;
    if (const LibraryOpenStatus status = openPlace(path, opened->place_, problem); status != LibraryOpenStatus::Ok)
        return status;
    const LibraryOpenStatus status = openForEditing(opened->place_, opened->lock_, opened->library_, problem);
    if (status != LibraryOpenStatus::Ok) return status;
    struct stat st {};
    if (::fstat(opened->library_->fd(), &st) != 0) return LibraryOpenStatus::Failed;
    if (!opened->StartCopy(st, true))
        return noRoomForCopy(errno, path, problem) ? LibraryOpenStatus::NotWritable : LibraryOpenStatus::Failed;
    session = std::move(opened);
    return LibraryOpenStatus::Ok;
}

bool LibrarySession::StartCopy(const struct stat& library, bool replacing) {
    opened_ = qv::fileStampAt(place_);
    std::string tempName;
    const qv::MadeFile made = createSaveTemp(place_, tempName);
    if (!made) return false;
    tempName_ = tempName;
    copy_ = std::make_unique<LibraryFile>(made.fd());
    // Never a set-user or set-group bit on a file we write.
    if (replacing ? keepRightsOf(made, library) != 0 : ::fchmod(made.fd(), library.st_mode & 01777) != 0)
        return false;
    if (!copyWhole(*library_, *copy_)) return false;
    work_ = copy_.get();
    return true;
}

LibrarySession::~LibrarySession() {
    if (!tempName_.empty() && !committed_) ::unlinkat(place_.folder(), tempName_.c_str(), 0);
    // Closing the copy gives up its lock only after it was renamed or
    // removed, so no cleaner can take it for a leftover before.
    copy_.reset();
    // The lock file goes with the session, unless another holds it.
    lock_.letGo();
}

bool LibrarySession::LockStands() {
    if (lock_.stillHeld()) return true;
    // The lock file was removed under the lock (by hand, by a cleaner), and
    // another program may have taken the lock and changed the library: the
    // change goes in only under the lock again, over the library as opened.
    return lock_.tryLock(place_, true) == 0 && qv::fileStampAt(place_) == opened_;
}

int32_t LibrarySession::Commit() {
    if (!copy_ || committed_) return kErrNone;
    // No edit may leave behind a library that would not open again.
    if (!IsValidLibraryFile(*copy_)) return kErrDeviceIo;
    if (!copy_->sync()) return runtimeErrorFromErrno(errno);
    if (!LockStands()) return kErrPermissionDenied;
    if (::renameat(place_.folder(), tempName_.c_str(), place_.folder(), place_.name().c_str()) != 0) {
        renameError_ = errno;
        return runtimeErrorForPath(renameError_, path_);
    }
    committed_ = true;
    ::fsync(place_.folder());  // best effort: the rename itself already happened
    removeSaveLeftovers(place_.folder());
    return kErrNone;
}

int LibrarySession::writeError() const {
    if (renameError_ != 0) return renameError_;
    return copy_ ? copy_->writeError() : 0;
}

void ReportInvalidLibrary(const std::filesystem::path& path) {
    ShowMessage(IsEmptyFile(path.string()) ? EmptyFileMessage(path.string()) : DamagedFileMessage(path.string(), "library"),
                mb::kOk | mb::kIconExclamation);
}

}  // namespace qv::app
