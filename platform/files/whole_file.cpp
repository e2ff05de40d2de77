/*
 * Loads a file into memory in one piece, sized by fstat before the first read; the path version
 * opens the file and hands its descriptor to the other, and the caller's vector changes only once
 * everything is read.
 */
#include "platform/files/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"

namespace qv {

int32_t readWholeFile(const std::filesystem::path& path, size_t maxBytes,
                      std::vector<uint8_t>& bytes) {
    ReadFile file;
    if (const int32_t error = openRegularFileToRead(path, file)) return error;
    return readWholeOpenFile(fileno(file.get()), maxBytes, bytes);
}

int32_t readWholeOpenFile(int fd, size_t maxBytes, std::vector<uint8_t>& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return runtimeErrorFromErrno(errno);
    // Checked before the allocation; a file of exactly maxBytes still passes.
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) return kErrOutOfMemory;
    std::vector<uint8_t> content(static_cast<size_t>(info.st_size));
    for (size_t got = 0; got < content.size();) {
        const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return kErrDeviceIo;
        // Fewer bytes came than fstat promised, as when the file is cut meanwhile.
        if (n == 0) return kErrInputPastEnd;
        got += static_cast<size_t>(n);
    }
    bytes.swap(content);
    return kErrNone;
}

}  // namespace qv
