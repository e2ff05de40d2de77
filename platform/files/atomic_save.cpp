#include "platform/files/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/file_lock.h"
#include "platform/files/replacement_rights.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_place.h"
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
    TempFile(int folder, std::string name, int fd)
        : folder_(folder), name_(std::move(name)), fd_(fd), lockFd_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {}
    ~TempFile() {
        if (file_)
            std::fclose(file_);
        else if (fd_ >= 0)
            ::close(fd_);
        if (!kept_) ::unlinkat(folder_, name_.c_str(), 0);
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
    const std::string& name() const { return name_; }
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
    int folder_;
    std::string name_;
    int fd_;
    int lockFd_;
    std::FILE* file_ = nullptr;
    bool kept_ = false;
};

}  // namespace

int32_t saveAtomically(const std::filesystem::path& target,
                       const std::function<int32_t(std::FILE*)>& writer, bool* opened, NameLinks links) {
    if (opened) *opened = false;
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") return kErrBadFileNameOrNumber;

    // Under our lock, in the folder the lock was taken in; else the name
    // resolved now, once.
    SavePlace place;
    if (!heldPlaceOf(target, place))
        if (const int error = place.open(target, links)) return runtimeErrorForPath(error, target);
    // The rename would replace a file marked read-only as readily as any.
    if (const int refused = writeRefusal(place)) return runtimeErrorForPath(refused, target);
    std::string tempName;
    const MadeFile made = createSaveTemp(place, tempName);
    if (!made) return runtimeErrorForPath(errno, target);
    TempFile temp(place.folder(), tempName, made.fd());
    if (!temp.locked()) return runtimeErrorFromErrno(errno);
    if (opened) *opened = true;

    if (const int error = giveRightsForReplacing(made, place)) return runtimeErrorFromErrno(error);
    if (!temp.open()) return runtimeErrorFromErrno(errno);

    errno = 0;
    if (const int32_t result = writer(temp.file()); result != 0) {
        // A write the stream refused has a reason of its own (no room for
        // the file among them), whatever number the writer gives a failure.
        const int refused = errno;
        return std::ferror(temp.file()) && refused != 0 ? runtimeErrorFromErrno(refused) : result;
    }
    if (std::ferror(temp.file())) return errno ? runtimeErrorFromErrno(errno) : kErrPathFileAccess;
    if (std::fflush(temp.file()) != 0) return runtimeErrorFromErrno(errno);
    if (::fsync(temp.fd()) != 0) return runtimeErrorFromErrno(errno);
    if (temp.close() != 0) return runtimeErrorFromErrno(errno);
    // Under a lock whose file was removed meanwhile another program may have
    // saved: its file is not replaced unseen.
    if (!heldLockStands(target)) return kSaveLockLost;
    if (::renameat(place.folder(), temp.name().c_str(), place.folder(), place.name().c_str()) != 0)
        return runtimeErrorForPath(errno, target);
    temp.keep();
    ::fsync(place.folder());  // best effort: the rename itself already happened
    removeSaveLeftovers(place.folder());
    return kErrNone;
}

}  // namespace qv
