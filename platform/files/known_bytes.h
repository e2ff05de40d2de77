#pragma once

// The bytes of a file as this program last read or wrote them, kept as
// their digest (file_digest.h) where they were in hand, so that whether the
// file still holds them is told later without reading it again. Each file
// is known as it stood then (its stamp taken as it was opened, before the
// read, or once the written file was in place) and only while it still
// stands so: any write moves the stamp.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/files/file_stamp.h"
#include "platform/platform_api.h"

namespace qv {

// Remembers `bytes` as those of the file at `path` standing as `stamp`.
// Only the last few files are kept.
QV_PLATFORM_API void rememberFileBytes(const std::filesystem::path& path, const FileStamp& stamp,
                                       std::span<const uint8_t> bytes);

// The digest of the bytes last read from or written to the file at `path`
// when it stood as `stamp`; empty when they are not known so.
QV_PLATFORM_API std::string knownDigestOf(const std::filesystem::path& path, const FileStamp& stamp);

// Writes `bytes` as the file at `target` through saveAtomically (same
// results; `opened` alike) and remembers them as its bytes once they stand
// there: not when another program's file took the name meanwhile.
QV_PLATFORM_API int32_t saveBytesAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                            bool* opened = nullptr);

}  // namespace qv
