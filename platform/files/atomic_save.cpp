#include "platform/files/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/file_lock.h"
#include "platform/files/replacement_rights.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_temp.h"
#include "platform/files/write_rights.h"

namespace qv {

namespace {

// Removes the temporary file unless it was renamed into place, and closes
// whatever is still open, on every way out including exceptions. A second
// descriptor keeps the file's lock from creation until after the rename, so
// no cleaner takes the file for a leftover.
class TempFile {
public:
    TempFile(std::string path, int fd)
        : path_(std::move(path)), fd_(fd), lockFd_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {}
    ~TempFile() {
        if (file_)
            std::fclose(file_);
        else if (fd_ >= 0)
            ::close(fd_);
        if (!kept_) ::unlink(path_.c_str());
        if (lockFd_ >= 0) ::close(lockFd_);
    }
    bool locked() const { return lockFd_ >= 0; }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool open() {
        file_ = ::fdopen(fd_, "wb");
        return file_ != nullptr;
    }
    std::FILE* file() const { return file_; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // fclose's own result counts: it is the last chance to hear of a write
    // that failed on the way to the disk.
    int close() {
        const int result = std::fclose(file_);
        file_ = nullptr;
        fd_ = -1;
        return result;
    }
    void keep() { kept_ = true; }

private:
    std::string path_;
    int fd_;
    int lockFd_;
    std::FILE* file_ = nullptr;
    bool kept_ = false;
};

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself already happened
    ::close(fd);
}

}  // namespace

int32_t saveAtomically(const std::filesystem::path& target,
                       const std::function<int32_t(std::FILE*)>& writer, bool* opened) {
    if (opened) *opened = false;
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") return kErrBadFileNameOrNumber;

    // The rename would replace a file marked read-only as readily as any.
    if (const int refused = writeRefusal(target)) return runtimeErrorForPath(refused, target);
    std::string tempPath;
    const int fd = createSaveTemp(target, tempPath);
    if (fd < 0) return runtimeErrorForPath(errno, target);
    TempFile temp(tempPath, fd);
    if (!temp.locked()) return runtimeErrorFromErrno(errno);
    if (opened) *opened = true;

    if (const int error = giveRightsForReplacing(temp.fd(), target)) return runtimeErrorFromErrno(error);
    if (!temp.open()) return runtimeErrorFromErrno(errno);

    errno = 0;
    if (const int32_t result = writer(temp.file()); result != 0) return result;
    if (std::ferror(temp.file())) return errno ? runtimeErrorFromErrno(errno) : kErrPathFileAccess;
    if (std::fflush(temp.file()) != 0) return runtimeErrorFromErrno(errno);
    if (::fsync(temp.fd()) != 0) return runtimeErrorFromErrno(errno);
    if (temp.close() != 0) return runtimeErrorFromErrno(errno);
    // Under a lock whose file was removed meanwhile another program may have
    // saved: its file is not replaced unseen.
    if (!heldLockStands(target)) return kSaveLockLost;
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        return runtimeErrorForPath(errno, target);
    temp.keep();
    syncFolder(folder);
    removeSaveLeftovers(folder);
    return kErrNone;
}

}  // namespace qv
