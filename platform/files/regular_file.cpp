#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/runtime_errors.h"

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

}  // namespace

int32_t openRegularFile(const std::filesystem::path& path, int flags, int& fd) {
    fd = -1;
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
