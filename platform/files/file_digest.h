#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/platform_api.h"

namespace qv {

// A digest of a file's bytes: whether they are still the same is told later
// without keeping them. It tells one file's bytes from another's, nothing
// more (no protection against anyone who makes two files alike on purpose),
// so a fast 128-bit hash serves (XXH3, 16 bytes).

// The digest of the regular file under `path`, read now; empty when it
// cannot be read (missing, not a regular file, a failed read).
QV_PLATFORM_API std::string fileDigestOf(const std::filesystem::path& path);

// The digest of bytes already read.
QV_PLATFORM_API std::string bytesDigestOf(std::span<const uint8_t> bytes);

}  // namespace qv
