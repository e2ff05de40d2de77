#include "engine/store/diagram_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"

namespace rungcore::store {

ReadOnlyFile openReadOnly(const std::string& path) {
    ReadOnlyFile result;
    // A pipe or device under a diagram's name cannot hold the open; only a
    // regular file is read.
    qv::ReadFile file;
    result.error = qv::openRegularFileToRead(path, file);
    result.missing = result.error == qv::kErrFileNotFound;
    if (result.error != 0) return result;
    result.stamp = qv::fileStampOfOpen(::fileno(file.get()));
    if (!result.stamp.exists) {
        result.error = qv::runtimeErrorFromErrno(errno);
        return result;
    }
    result.length = result.stamp.size;
    result.file.reset(file.release());
    return result;
}

int32_t readAll(ReadOnlyFile& file, std::vector<uint8_t>& bytes) {
    // Positions inside a diagram file are int32, so no diagram is larger.
    if (file.length > std::numeric_limits<int32_t>::max()) return qv::kErrOutOfMemory;
    try {
        bytes.assign(static_cast<size_t>(file.length), 0);
    } catch (const std::bad_alloc&) {
        return qv::kErrOutOfMemory;
    }
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.file.get()) != bytes.size())
        return std::ferror(file.file.get()) ? qv::kErrDeviceIo : qv::kErrInputPastEnd;
    return 0;
}

int32_t checkSaveTarget(const std::string& path) {
    if (path.empty()) return qv::kErrBadFileNameOrNumber;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;  // a new file; the folder decides
    if (S_ISDIR(info.st_mode)) return qv::kErrPathFileAccess;
    // With the effective rights, the ones the rename will run with.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return qv::runtimeErrorFromErrno(errno);
    return 0;
}

}  // namespace rungcore::store
