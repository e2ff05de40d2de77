#include "platform/files/side_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"

namespace qv {

int32_t readSideFile(const std::filesystem::path& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    return readPlacedFile(path, maxBytes, bytes, NameLinks::Never);
}

int32_t readPlacedFile(const std::filesystem::path& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                       NameLinks links) {
    SavePlace place;
    if (const int error = place.open(path, links)) return runtimeErrorForPath(error, path);
    struct stat there {};
    if (place.look(there) == 0 && S_ISLNK(there.st_mode)) return kErrFileNotFound;
    int fd = -1;
    if (const int32_t error = openRegularFileAt(place.folder(), place.name(), O_RDONLY | O_NOFOLLOW, fd))
        return error;
    const int32_t error = readWholeOpenFile(fd, maxBytes, bytes);
    ::close(fd);
    return error;
}

void removeSideFile(const std::filesystem::path& path) {
    SavePlace place;
    if (place.open(path, NameLinks::Never) == 0) ::unlinkat(place.folder(), place.name().c_str(), 0);
}

}  // namespace qv
