/*
 * Gives the library readers checked access to one file by offset. open accepts only a regular file
 * within the size limit and records its size; read tests each request against that size before
 * fetching bytes. The object owns the descriptor, which moves with it and is closed once.
 */
#include "sound/format/library_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "sound/format/error_texts.h"
#include "sound/format/sel_layout.h"

namespace rungcorese {

Result<LibraryFile> LibraryFile::open(const std::filesystem::path& path) {
    // O_NONBLOCK keeps a FIFO planted under a library name from hanging us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return Result<LibraryFile>::failure(errno == ENOENT ? text::kFileNotFound
                                                            : std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result<LibraryFile>::failure(text::kNotAFile);
    }
    if (static_cast<uint64_t>(info.st_size) > sel::kMaxLibraryBytes) {
        ::close(fd);
        return Result<LibraryFile>::failure(text::kTooLarge);
    }
    return Result<LibraryFile>::success(LibraryFile(fd, static_cast<uint64_t>(info.st_size)));
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
LibraryFile::LibraryFile(LibraryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), error_(std::move(other.error_)) {}

LibraryFile& LibraryFile::operator=(LibraryFile&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak when replaced.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        error_ = std::move(other.error_);
    }
    return *this;
}

LibraryFile::~LibraryFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool LibraryFile::read(uint64_t offset, void* out, std::size_t length) {
    if (!fits(offset, length)) {
        error_ = text::kSoundDataPastEnd;
        return false;
    }
    auto* bytes = static_cast<uint8_t*>(out);
    // pread may deliver fewer bytes than asked for, so the loop goes on with the rest: after 300
    // of 404 bytes it asks for 104 more at offset + 300. An interrupted call is simply repeated.
    while (length > 0) {
        const ssize_t got = ::pread(fd_, bytes, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // The file shrank under us, or the disk failed.
            error_ = got == 0 ? text::kSoundDataPastEnd : std::strerror(errno);
            return false;
        }
        bytes += got;
        offset += static_cast<uint64_t>(got);
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace rungcorese
