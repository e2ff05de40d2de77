#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/save_place.h"
#include "platform/platform_api.h"

namespace qv {

// Every file is opened to read only when it is a regular file, and the open
// never waits: that of a named pipe nobody writes would wait for good, and a
// pipe, a device or a folder is no file of ours. Such a name gives 75 (path
// or file access error), as a folder always did.

// Opens the regular file under `path` with `flags` (O_RDONLY or O_RDWR;
// close-on-exec is added) into `fd`, whose reads and writes wait as usual.
// 0, or the run-time error number (53 or 76 missing, 70 no rights, 75 not a
// regular file, ...); `fd` is -1 then. In one of the program's own folders
// (app_folders.h) no link on the way is followed, and a link at the name
// only as the rule of links lets it (link_rule.h; 70 where it does not).
QV_PLATFORM_API int32_t openRegularFile(const std::filesystem::path& path, int flags, int& fd);

// The same where the name resolves as a save of it takes the links on its
// way (save_place.h, `links`): nothing is opened through a link that the
// save would refuse (70), nor, under NameLinks::Never, through a link at
// the name, which is no file of the program's (53).
QV_PLATFORM_API int32_t openPlacedFile(const std::filesystem::path& path, int flags, int& fd, NameLinks links);

// The same for `name` in the open folder `folder` (an *at descriptor).
QV_PLATFORM_API int32_t openRegularFileAt(int folder, const std::string& name, int flags, int& fd);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ReadFile = std::unique_ptr<std::FILE, FileCloser>;

// The same, to read through stdio ("rb").
QV_PLATFORM_API int32_t openRegularFileToRead(const std::filesystem::path& path, ReadFile& file);

}  // namespace qv
