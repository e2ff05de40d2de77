#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/rungcore/records.h"

namespace qv::app {

// An open file read and written at explicit offsets. Every read must be
// satisfied whole: a read past the end fails instead of giving fewer bytes.
class LibraryFile {
public:
    explicit LibraryFile(int fd) : fd_(fd) {}
    ~LibraryFile();
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;

    int fd() const { return fd_; }
    // -1 when the size cannot be had.
    int64_t size() const;
    bool read(int64_t at, void* out, size_t count) const;
    bool write(int64_t at, const void* in, size_t count);
    bool truncate(int64_t size);
    bool sync();
    // The system's error of the last write, truncation or flush that
    // failed (no room for the file among them); 0 while none has.
    int writeError() const { return writeError_; }
    // Hands the whole file to `sink` in chunks, from the start; false when
    // a read failed or the sink refused a chunk.
    bool readAll(const std::function<bool(const char* bytes, size_t count)>& sink) const;

    template <class T>
    bool readValue(int64_t at, T& out) const {
        return read(at, &out, sizeof(T));
    }
    template <class T>
    bool writeValue(int64_t at, const T& in) {
        return write(at, &in, sizeof(T));
    }

private:
    bool failedWrite(int error);

    int fd_;
    int writeError_ = 0;
};

}  // namespace qv::app

namespace qv::app {

using FileHeader = FILEHEADER;

// The 133-byte header at `at`, field by field; 0 ok, 1 failure.
int32_t ReadFileHeaderRecord(const LibraryFile& file, int64_t at, FileHeader& header);
int32_t WriteFileHeaderRecord(LibraryFile& file, int64_t at, const FileHeader& header);

}  // namespace qv::app
