/*
 * Wraps an open descriptor so that transfers at explicit offsets either complete or fail, and
 * closes it at the end of the object's life. The offset is passed with each call, so no shared
 * file position has to be kept between reads and writes. Failed system calls that change or flush
 * the file pass through failedWrite, which keeps the error for writeError. The file header record
 * is read and written on top of this.
 */
#include "app/symbols/library/library_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace qv::app {

LibraryFile::~LibraryFile() {
    if (fd_ >= 0) ::close(fd_);
}

int64_t LibraryFile::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool LibraryFile::read(int64_t at, void* out, size_t count) const {
    if (at < 0) return false;
    auto* bytes = static_cast<char*>(out);
    size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pread(fd_, bytes + done, count - done, static_cast<off_t>(at) + static_cast<off_t>(done));
        // A signal came before any byte was transferred; the same request is simply made again.
        if (n < 0 && errno == EINTR) continue;
        // Zero means the end of the file. The bytes read before it stay in `out`, so the buffer is
        // not to be used after a false.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool LibraryFile::write(int64_t at, const void* in, size_t count) {
    if (at < 0) return false;
    const auto* bytes = static_cast<const char*>(in);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fd_, bytes + done, count - done,
                                   static_cast<off_t>(at) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is recorded as lack of room.
        if (n <= 0) return failedWrite(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
    return true;
}

bool LibraryFile::truncate(int64_t size) {
    if (size < 0) return false;
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 || failedWrite(errno);
}

bool LibraryFile::sync() { return ::fsync(fd_) == 0 || failedWrite(errno); }

bool LibraryFile::failedWrite(int error) {
    // A later success does not clear this; the value stays until another failure replaces it.
    writeError_ = error;
    errno = error;
    return false;
}

bool LibraryFile::readAll(const std::function<bool(const char* bytes, size_t count)>& sink) const {
    const int64_t total = size();
    if (total < 0) return false;
    std::vector<char> chunk(size_t{1} << 16);
    // The size is taken once, before the loop: bytes appended meanwhile are not handed over, and a
    // file that shrinks makes the read fail. An empty file gives true without calling the sink.
    for (int64_t at = 0; at < total;) {
        const auto count = static_cast<size_t>(std::min<int64_t>(total - at, int64_t(chunk.size())));
        if (!read(at, chunk.data(), count) || !sink(chunk.data(), count)) return false;
        at += static_cast<int64_t>(count);
    }
    return true;
}

}  // namespace qv::app

#include "app/core/util/file_header.h"

namespace qv::app {

int32_t ReadFileHeaderRecord(const LibraryFile& file, int64_t at, FileHeader& header) {
    // The record is packed exactly as the file lays it out.
    FileHeader read{};
    // Read into a local first, so a failure leaves the caller's header as it was.
    if (!file.read(at, &read, sizeof read)) return 1;
    header = read;
    return 0;
}

int32_t WriteFileHeaderRecord(LibraryFile& file, int64_t at, const FileHeader& header) {
    return file.write(at, &header, sizeof header) ? 0 : 1;
}

}  // namespace qv::app
