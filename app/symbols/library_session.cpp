/*
 * Opens a library in two steps, a non-blocking lock and then a whole-file check, and only then
 * hands a session to the caller. When reading, work_ points at the locked file. When editing, it
 * points at a hidden copy, while locked_ keeps holding the library. Commit() must run before the
 * session is destroyed, since the destructor removes a copy that was not committed.
 */
#include "app/symbols/library_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/shell/messages.h"
#include "app/symbols/library_validation.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

namespace {

// LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting, and that
// becomes InUse. A file that permission rules keep closed is also told as InUse.
LibraryOpenStatus openLocked(const std::filesystem::path& path, int flags, int lock,
                             std::unique_ptr<LibraryFile>& file) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return LibraryOpenStatus::Missing;
        if (errno == EACCES || errno == EPERM || errno == EBUSY) return LibraryOpenStatus::InUse;
        return LibraryOpenStatus::Failed;
    }
    file = std::make_unique<LibraryFile>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return LibraryOpenStatus::Failed;
    if (::flock(fd, lock | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? LibraryOpenStatus::InUse : LibraryOpenStatus::Failed;
    return LibraryOpenStatus::Ok;
}

// Copies in pieces of 65,536 bytes, so 150,000 bytes take two full pieces and one of 18,928. An
// empty file succeeds without a read.
bool copyWhole(const LibraryFile& from, LibraryFile& to) {
    const int64_t size = from.size();
    if (size < 0) return false;
    std::vector<char> chunk(1 << 16);
    for (int64_t at = 0; at < size;) {
        const auto count = static_cast<size_t>(std::min<int64_t>(size - at, int64_t(chunk.size())));
        if (!from.read(at, chunk.data(), count) || !to.write(at, chunk.data(), count)) return false;
        at += static_cast<int64_t>(count);
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

LibraryOpenStatus LibrarySession::OpenForReading(const std::filesystem::path& path,
                                                 std::unique_ptr<LibrarySession>& session) {
    std::unique_ptr<LibrarySession> opened(new LibrarySession);
    opened->path_ = path;
    const LibraryOpenStatus status = openLocked(path, O_RDONLY, LOCK_SH, opened->locked_);
    if (status != LibraryOpenStatus::Ok) return status;
    if (!IsValidLibraryFile(*opened->locked_)) return LibraryOpenStatus::Invalid;
    opened->work_ = opened->locked_.get();
    // The caller's pointer is set only here, so any earlier return leaves it as it was.
    session = std::move(opened);
    return LibraryOpenStatus::Ok;
}

LibraryOpenStatus LibrarySession::OpenForEditing(const std::filesystem::path& path,
                                                 std::unique_ptr<LibrarySession>& session) {
    std::unique_ptr<LibrarySession> opened(new LibrarySession);
    opened->path_ = path;
    const LibraryOpenStatus status = openLocked(path, O_RDWR, LOCK_EX, opened->locked_);
    if (status != LibraryOpenStatus::Ok) return status;
    if (!IsValidLibraryFile(*opened->locked_)) return LibraryOpenStatus::Invalid;

    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // The copy sits beside the library because rename() cannot cross file systems. mkostemp()
    // writes the chosen name over the X's, so pattern is the real name only after the call.
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return LibraryOpenStatus::Failed;
    // Kept as soon as the file exists, so that a later failing return lets the destructor remove
    // it.
    opened->tempPath_ = pattern;
    opened->copy_ = std::make_unique<LibraryFile>(fd);
    struct stat st {};
    // mkostemp() makes the file for its owner alone; without this the library would lose its
    // permission bits at the rename.
    if (::fstat(opened->locked_->fd(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    if (!copyWhole(*opened->locked_, *opened->copy_)) return LibraryOpenStatus::Failed;
    opened->work_ = opened->copy_.get();
    session = std::move(opened);
    return LibraryOpenStatus::Ok;
}

LibrarySession::~LibrarySession() {
    copy_.reset();
    if (!tempPath_.empty() && !committed_) ::unlink(tempPath_.c_str());
}

int32_t LibrarySession::Commit() {
    if (!copy_ || committed_) return kErrNone;
    // The data must reach the disk before the rename, or a crash could leave the library's name on
    // an incomplete file.
    if (!copy_->sync()) return runtimeErrorFromErrno(errno);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return runtimeErrorForPath(errno, path_);
    committed_ = true;
    // Makes the rename itself last through a crash; a failure here is not reported.
    syncFolder(path_.has_parent_path() ? path_.parent_path() : ".");
    return kErrNone;
}

void ReportInvalidLibrary(const std::filesystem::path& path) {
    ShowMessage("The file '" + path.string() +
                    "' is either not a valid library file or the file is corrupted.",
                mb::kOk | mb::kIconExclamation);
}

}  // namespace qv::app
