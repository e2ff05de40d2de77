/*
 * Handles files by first resolving their name under the rule of links, then working on the opened
 * descriptor or folder, not on the path again.
 */
#include "platform/files/side_files.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/files/regular_file.h"
#include "platform/files/whole_file.h"

namespace qv {

int32_t readSideFile(const std::filesystem::path& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    return readPlacedFile(path, maxBytes, bytes, NameLinks::Never);
}

int32_t readPlacedFile(const std::filesystem::path& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                       NameLinks links) {
    int fd = -1;
    if (const int32_t error = openPlacedFile(path, O_RDONLY, fd, links)) return error;
    // The descriptor is ours now, so the result waits until it is closed, whether reading worked
    // or not.
    const int32_t error = readWholeOpenFile(fd, maxBytes, bytes);
    ::close(fd);
    return error;
}

void removeSideFile(const std::filesystem::path& path) {
    SavePlace place;
    if (place.open(path, NameLinks::Never) == 0) ::unlinkat(place.folder(), place.name().c_str(), 0);
}

}  // namespace qv
