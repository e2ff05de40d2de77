#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qv::app {

// Tests whether the file at `path` is one of the program's data files of
// `expectedKind`. On success the 50 characters after the header, trimmed,
// become `description` and the result is -1; otherwise 0. The file is opened
// read-only: nothing is ever created or changed, and a missing file simply
// fails. A file that exists but cannot be opened asks Retry/Cancel.
int32_t CheckFileHeader(const std::filesystem::path& path, int32_t expectedKind,
                        std::string& description);

// The same for the file `fd`, already open to read (`path` names it in the
// message of a failed read): nothing is opened, and nothing asked.
int32_t CheckOpenFileHeader(int fd, const std::filesystem::path& path, int32_t expectedKind,
                            std::string& description);

}  // namespace qv::app
