#include "platform/files/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_place.h"

namespace qv {

namespace {

int32_t readOpenFile(ReadFile& file, size_t maxBytes, std::vector<uint8_t>& bytes) {
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0) return runtimeErrorFromErrno(errno);
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) return kErrOutOfMemory;
    std::vector<uint8_t> content(static_cast<size_t>(info.st_size));
    if (!content.empty() && std::fread(content.data(), 1, content.size(), file.get()) != content.size())
        return std::ferror(file.get()) ? kErrDeviceIo : kErrInputPastEnd;
    bytes.swap(content);
    return kErrNone;
}

}  // namespace

int32_t readWholeFile(const std::filesystem::path& path, size_t maxBytes,
                      std::vector<uint8_t>& bytes) {
    ReadFile file;
    if (const int32_t error = openRegularFileToRead(path, file)) return error;
    return readOpenFile(file, maxBytes, bytes);
}

int32_t readSideFile(const std::filesystem::path& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    SavePlace place;
    if (const int error = place.open(path, NameLinks::Never)) return runtimeErrorForPath(error, path);
    struct stat there {};
    if (place.look(there) == 0 && S_ISLNK(there.st_mode)) return kErrFileNotFound;
    int fd = -1;
    if (const int32_t error = openRegularFileAt(place.folder(), place.name(), O_RDONLY | O_NOFOLLOW, fd))
        return error;
    ReadFile file(::fdopen(fd, "rb"));
    if (!file) {
        const int error = errno;
        ::close(fd);
        return runtimeErrorFromErrno(error);
    }
    return readOpenFile(file, maxBytes, bytes);
}

}  // namespace qv
