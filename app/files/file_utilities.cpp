/*
 * Inspects data-file headers without loading the file, copies runs of bytes between two open
 * streams, and deletes temporary files. The header checks open the file themselves and return -1
 * when they cannot give a type, whereas the copy works from the current positions of streams the
 * caller owns. The shut-down cleanup builds on the single-file deletes and ignores their results,
 * so one file that cannot be removed does not stop the rest.
 */
#include "app/files/file_utilities.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "platform/files/file_names.h"
#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

namespace {

constexpr size_t kDescriptionSize = 50;
constexpr int32_t kBitmapSlots = 9;

// Up to `count` bytes from the start of the file.
size_t readStart(std::FILE* file, uint8_t* out, size_t count) { return std::fread(out, 1, count, file); }

}  // namespace

int32_t ReadFileHeaderType(const std::filesystem::path& path) {
    ReadFile file;
    if (openRegularFileToRead(path, file) != 0) return -1;
    // Zeroed first, since a short file fills only part of it and the remainder has to read as
    // zero.
    uint8_t bytes[kFileHeaderSize] = {};
    readStart(file.get(), bytes, sizeof bytes);
    // Tells a real read failure from a file that is merely short, which is accepted here.
    if (std::ferror(file.get())) return -1;
    FileHeader header{};
    std::memcpy(&header, bytes, sizeof header);
    return header.FileType;
}

int32_t CheckDataFileHeader(int32_t& errorNumber, const std::filesystem::path& path,
                            std::string& description) {
    // Cleared before any check, so a failure other than the missing file returns an empty
    // description.
    description.clear();
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined also gives false and
    // is treated as missing, with errorNumber untouched.
    if (!std::filesystem::exists(path, ec)) {
        description = "'";
        return -1;
    }
    ReadFile file;
    if (const int32_t error = openRegularFileToRead(path, file)) {
        errorNumber = error;
        return -1;
    }
    uint8_t bytes[kFileHeaderSize + kDescriptionSize];
    const size_t got = readStart(file.get(), bytes, sizeof bytes);
    if (std::ferror(file.get())) {
        errorNumber = kErrDeviceIo;
        return -1;
    }
    // A complete header is required, but the description may be cut short: between 0 and 50 of its
    // bytes can follow.
    if (got <= kFileHeaderSize - 1) return -1;
    FileHeader header{};
    // A foreign or damaged header is not a read error, so errorNumber keeps its value and only the
    // -1 tells the caller.
    if (!DecodeFileHeader({bytes, got}, header) || !IsOwnFileHeader(header)) return -1;
    description = FixedText(bytes + kFileHeaderSize, got - kFileHeaderSize);
    return header.FileType;
}

void CopyFileBytes(int32_t& errorNumber, std::FILE* source, std::FILE* target, int64_t count,
                   bool showMessages) {
    // Gives up (false) or asks whether to try the step again (true).
    auto failed = [&](int32_t number) {
        if (showMessages &&
            ShowMessage(RunTimeErrorText(number), mb::kRetryCancel | mb::kIconExclamation,
                        kProgramErrorCaption) == mb::kIdRetry)
            return true;
        // An unnumbered failure becomes -1, because storing 0 would look like success.
        errorNumber = number ? number : -1;
        return false;
    };
    if (!source || !target) {
        failed(kErrBadFileNameOrNumber);
        return;
    }
    if (count <= 0) {
        // The position is kept and restored around the jump to the end, so measuring does not move
        // the copy's start. At position 120 in a 500-byte file the count becomes 380; at the end
        // it is 0 and nothing is copied.
        const long position = std::ftell(source);
        if (position < 0 || std::fseek(source, 0, SEEK_END) != 0) {
            failed(runtimeErrorFromErrno(errno));
            return;
        }
        const long length = std::ftell(source);
        std::fseek(source, position, SEEK_SET);
        count = length - position;
    }
    // A count of 23456 is copied as 2 blocks of 10000, 3 of 1000, 4 of 100, 5 of 10 and 6 of 1.
    // The final size of 1 leaves no remainder, and the buffer must hold the largest size.
    static constexpr int64_t kBlocks[] = {10000, 1000, 100, 10, 1};
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[10000]);
    int64_t left = count;
    for (const int64_t block : kBlocks) {
        int64_t times = left / block;
        left %= block;
        for (; times > 0; --times) {
            // Taken before each block so that a retry can repeat just that block; this needs both
            // streams to be seekable.
            const long sourceAt = std::ftell(source), targetAt = std::ftell(target);
            for (;;) {
                // Reset so that an old errno value is not reported as the cause of this step's
                // failure.
                errno = 0;
                const size_t read = std::fread(buffer.get(), 1, static_cast<size_t>(block), source);
                if (read == static_cast<size_t>(block) &&
                    std::fwrite(buffer.get(), 1, read, target) == read)
                    break;
                // A short read without a stream error means the source ended before `count` bytes.
                // Other failures use errno, or EIO if none was set.
                const int32_t number = read != static_cast<size_t>(block) && !std::ferror(source)
                                           ? kErrInputPastEnd
                                           : runtimeErrorFromErrno(errno ? errno : EIO);
                // The stream flags stay set until cleared; a leftover error flag would make a
                // later end of file look like a device error.
                std::clearerr(source);
                std::clearerr(target);
                if (!failed(number)) return;
                // A failed step may have moved either stream partway, so both go back to the
                // block's start; otherwise the retry would skip or duplicate bytes.
                std::fseek(source, sourceAt, SEEK_SET);
                std::fseek(target, targetAt, SEEK_SET);
            }
        }
    }
}

int32_t TryDeleteFile(const std::filesystem::path& path) {
    if (std::remove(path.c_str()) == 0) return 0;
    return runtimeErrorForPath(errno, path);
}

std::string BitmapTempFileName(int32_t slot) { return "bitmap_" + std::to_string(slot) + ".tmp"; }

int32_t DeleteBitmapTempFile(const std::filesystem::path& workFolder, int32_t slot) {
    if (slot < 1 || slot > kBitmapSlots) return -1;
    const auto found = findFileNoCase(workFolder, BitmapTempFileName(slot));
    // A slot without a picture file returns -1, just like a failed delete.
    if (!found) return -1;
    return TryDeleteFile(*found) == 0 ? 0 : -1;
}

void DeleteLegendBitmapTempFiles(const std::filesystem::path& workFolder) {
    for (int32_t slot = 1; slot <= kBitmapSlots; ++slot) DeleteBitmapTempFile(workFolder, slot);
}

bool DirectoryExists(const std::string& path) {
    if (path.empty()) return false;
    std::string folder = path;
    // Backslashes are turned into slashes in a copy, so "work\plans" is looked up as "work/plans".
    for (char& c : folder)
        if (c == '\\') c = '/';
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec);
}

void DeleteTempFiles(const std::filesystem::path& workFolder, bool keepAutoSave) {
    // "Undo_New.Tmp" is no longer made; an earlier build's may be left.
    static constexpr const char* kTempFiles[] = {"SL_Copy.Tmp",  "CopyData.Tmp", "Undo_Dat.Tmp",
                                                 "Undo_New.Tmp", "Redo_Dat.Tmp", "Template.Tmp",
                                                 "filetmp1.Tmp", "filetmp2.Tmp"};
    for (const char* name : kTempFiles)
        if (const auto found = findFileNoCase(workFolder, name)) TryDeleteFile(*found);
    // The auto save file is kept out of the list above because its deletion depends on the caller.
    if (!keepAutoSave)
        if (const auto found = findFileNoCase(workFolder, "autosave.tmp")) TryDeleteFile(*found);
    DeleteLegendBitmapTempFiles(workFolder);
}

}  // namespace qv::app
