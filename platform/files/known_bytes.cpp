#include "platform/files/known_bytes.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/files/atomic_save.h"
#include "platform/files/file_digest.h"
#include "platform/files/file_names.h"
#include "platform/files/runtime_errors.h"

namespace qv {

namespace {

// The documents open at once (a diagram, its legend, the auto-save copy)
// come far below this.
constexpr size_t kKnownFiles = 8;

struct KnownFile {
    std::filesystem::path path;
    FileStamp stamp;
    std::string digest;
};

std::mutex knownMutex;
std::vector<KnownFile> knownFiles;  // the last remembered at the back

// The same file with the same bytes: only the change time may differ, which
// the rename into place moves.
bool sameWrittenFile(const FileStamp& written, const FileStamp& now) {
    FileStamp same = written;
    same.changedNs = now.changedNs;
    return written.exists && same == now;
}

}  // namespace

void rememberFileBytes(const std::filesystem::path& path, const FileStamp& stamp, std::span<const uint8_t> bytes) {
    KnownFile known{comparablePath(path), stamp, bytesDigestOf(bytes)};
    const std::lock_guard<std::mutex> lock(knownMutex);
    std::erase_if(knownFiles, [&](const KnownFile& file) { return file.path == known.path; });
    if (knownFiles.size() >= kKnownFiles) knownFiles.erase(knownFiles.begin());
    knownFiles.push_back(std::move(known));
}

std::string knownDigestOf(const std::filesystem::path& path, const FileStamp& stamp) {
    if (!stamp.exists) return {};
    const std::filesystem::path key = comparablePath(path);
    const std::lock_guard<std::mutex> lock(knownMutex);
    for (const KnownFile& file : knownFiles)
        if (file.path == key && file.stamp == stamp) return file.digest;
    return {};
}

int32_t saveBytesAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes, bool* opened) {
    FileStamp written;
    const int32_t error = saveAtomically(target, [&](std::FILE* file) -> int32_t {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
            return errno != 0 ? runtimeErrorFromErrno(errno) : kErrDeviceIo;
        written = fileStampOfOpen(::fileno(file));
        return kErrNone;
    }, opened);
    if (error != kErrNone) return error;
    const FileStamp now = fileStampOf(target);
    if (sameWrittenFile(written, now)) rememberFileBytes(target, now, bytes);
    return kErrNone;
}

}  // namespace qv
