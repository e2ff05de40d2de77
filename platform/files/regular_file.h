#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/platform_api.h"

namespace qv {

// Every file is opened to read only when it is a regular file, and the open
// never waits: that of a named pipe nobody writes would wait for good, and a
// pipe, a device or a folder is no file of ours. Such a name gives 75 (path
// or file access error), as a folder always did.

// Opens the regular file under `path` with `flags` (O_RDONLY or O_RDWR;
// close-on-exec is added) into `fd`, whose reads and writes wait as usual.
// 0, or the run-time error number (53 or 76 missing, 70 no rights, 75 not a
// regular file, ...); `fd` is -1 then.
QV_PLATFORM_API int32_t openRegularFile(const std::filesystem::path& path, int flags, int& fd);

// The same for `name` in the open folder `folder` (an *at descriptor).
QV_PLATFORM_API int32_t openRegularFileAt(int folder, const std::string& name, int flags, int& fd);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ReadFile = std::unique_ptr<std::FILE, FileCloser>;

// The same, to read through stdio ("rb").
QV_PLATFORM_API int32_t openRegularFileToRead(const std::filesystem::path& path, ReadFile& file);

}  // namespace qv
