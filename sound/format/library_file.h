#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "sound/format/result.h"

namespace rungcorese {

// A regular file opened for reading, with reads that never go past its end.
class LibraryFile {
public:
    // Refuses what is not a regular file (a FIFO would block, a folder
    // cannot be read) and files above the size limit.
    static Result<LibraryFile> open(const std::filesystem::path& path);

    LibraryFile(LibraryFile&& other) noexcept;
    LibraryFile& operator=(LibraryFile&& other) noexcept;
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;
    ~LibraryFile();

    uint64_t size() const { return size_; }
    bool fits(uint64_t offset, uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }
    // Reads exactly `length` bytes at `offset`; false when they are not all
    // inside the file or the system fails (error() then says why).
    bool read(uint64_t offset, void* out, std::size_t length);
    const std::string& error() const { return error_; }

private:
    LibraryFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    int fd_ = -1;
    uint64_t size_ = 0;
    std::string error_;
};

}  // namespace rungcorese
