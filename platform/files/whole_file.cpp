#include "platform/files/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"

namespace qv {

int32_t readWholeFile(const std::filesystem::path& path, size_t maxBytes,
                      std::vector<uint8_t>& bytes) {
    ReadFile file;
    if (const int32_t error = openRegularFileToRead(path, file)) return error;
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0) return runtimeErrorFromErrno(errno);
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) return kErrOutOfMemory;
    std::vector<uint8_t> content(static_cast<size_t>(info.st_size));
    if (!content.empty() && std::fread(content.data(), 1, content.size(), file.get()) != content.size())
        return std::ferror(file.get()) ? kErrDeviceIo : kErrInputPastEnd;
    bytes.swap(content);
    return kErrNone;
}

}  // namespace qv
