#pragma once

// Small file services the document files share: inspecting a data file's
// header without loading it, copying a run of bytes, quiet deletes, folders,
// and the temporary files deleted at shut-down.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace qv::app {

// The FileType field of the file's header, nothing else checked; a file
// shorter than the header counts the missing bytes as zero. -1 when the
// file cannot be opened or read.
int32_t ReadFileHeaderType(const std::filesystem::path& path);

// The FileType of a file longer than 132 bytes whose signature begins "THE
// QUELLORVANE" (any case) and whose check value is right; the 50 characters
// after the header, untrimmed, become `description`. -1 otherwise; a missing
// file gives the description "'"; a failure to read sets errorNumber.
int32_t CheckDataFileHeader(int32_t& errorNumber, const std::filesystem::path& path,
                            std::string& description);

// Copies `count` bytes from the current position of `source` to that of
// `target` (count <= 0: to the end of the source), in blocks of 10000, 1000,
// 100, 10 and 1 by the count's decimal digits. A failed step asks
// Retry/Cancel when showMessages is set; on giving up errorNumber is set
// (-1 for an unnumbered failure). Both files stay open.
void CopyFileBytes(int32_t& errorNumber, std::FILE* source, std::FILE* target, int64_t count,
                   bool showMessages);

// 0, or the run-time error number; never a message.
int32_t TryDeleteFile(const std::filesystem::path& path);

// "bitmap_<slot>.tmp": the picture file of a legend picture slot 1..9.
std::string BitmapTempFileName(int32_t slot);
// 0, or -1: deletes the slot's picture file from the work folder.
int32_t DeleteBitmapTempFile(const std::filesystem::path& workFolder, int32_t slot);
void DeleteLegendBitmapTempFiles(const std::filesystem::path& workFolder);

// True for an existing folder; an empty path is false; a trailing
// separator makes no difference.
bool DirectoryExists(const std::string& path);

// Deletes the work folder's temporary files, every failure ignored; the
// auto save file too unless it is kept.
void DeleteTempFiles(const std::filesystem::path& workFolder, bool keepAutoSave = false);

}  // namespace qv::app
