/*
 * Decides whether a file carries the program's own header of the expected kind and, if so, hands
 * out the description stored behind it. The path version opens the file, offering a retry when
 * that fails for reasons other than a missing or irregular file, then passes the descriptor to the
 * other version and closes it. Both return -1 for a match and 0 otherwise.
 */
#include "app/core/util/check_file_header.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "platform/files/read_problem.h"
#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

namespace {

constexpr size_t kDescriptionSize = 50;

// Reads up to `count` bytes from the start; fewer when the file is shorter.
// Returns the bytes read or -1 with errno set.
ssize_t readStart(int fd, uint8_t* out, size_t count) {
    // pread takes an explicit offset, so the descriptor's own position stays where the caller had
    // it. One call may deliver less than asked, hence the loop; an interrupted call is repeated,
    // and zero bytes mean the end of the file.
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

int32_t CheckFileHeader(const std::filesystem::path& path, int32_t expectedKind,
                        std::string& description) {
    const std::string shown = path.string();
    int fd = -1;
    for (;;) {
        const int32_t error = openRegularFile(path, O_RDONLY, fd);
        if (error == kErrNone) break;
        // Nothing there, or no file: a folder or a pipe under the name.
        if (error == kErrFileNotFound || error == kErrPathNotFound || error == kErrPathFileAccess) return 0;
        // Reading takes no lock: a file the user may not read is told so.
        const std::string why = cannotReadMessage(path, error, "");
        const int answer =
            ShowMessage(why.empty() ? "The file " + shown + " is currently in use by another user or is locked." : why,
                        mb::kRetryCancel | mb::kIconExclamation);
        if (answer != mb::kIdRetry) return 0;
    }
    const int32_t checked = CheckOpenFileHeader(fd, path, expectedKind, description);
    ::close(fd);
    return checked;
}

int32_t CheckOpenFileHeader(int fd, const std::filesystem::path& path, int32_t expectedKind,
                            std::string& description) {
    uint8_t bytes[kFileHeaderSize + kDescriptionSize];
    const ssize_t got = readStart(fd, bytes, sizeof bytes);
    if (got < 0) {
        // Saved first, because building the message may overwrite errno.
        const int readError = errno;
        ShowMessage("An unknown error has occured while accessing the file " + path.string() + ". Error " +
                        RunTimeErrorText(runtimeErrorFromErrno(readError)) + ".",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return 0;
    }
    FileHeader header{};
    if (!DecodeFileHeader({bytes, static_cast<size_t>(got)}, header)) return 0;
    if (!IsOwnFileHeader(header) || header.FileType != expectedKind) return 0;
    // A file may end inside the description: 20 bytes after the header give a 20-byte text. The
    // subtraction is unsigned and needs `got` to be at least the header size.
    const size_t descriptionBytes =
        std::min(kDescriptionSize, static_cast<size_t>(got) - kFileHeaderSize);
    description = TrimBlanks(FixedText(bytes + kFileHeaderSize, descriptionBytes));
    return -1;
}

}  // namespace qv::app
