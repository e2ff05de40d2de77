#pragma once

#include <filesystem>

#include "platform/files/save_place.h"
#include "platform/platform_api.h"

namespace qv {

// Whether this program may save `target` through a temporary file and a
// rename in its folder: write the file there, if there is one, and write
// in the folder. 0, or the errno value that says why not (EACCES for a file
// or folder the user may not write, EROFS, ENOENT for a missing folder,
// ...). The rename itself would replace a file the user may not
// write, so the file's own rights are asked here.
// A program with the power to ignore file rights (root) is held to a file
// or folder whose owner may not write it: one marked read-only stays
// read-only for it too.
QV_PLATFORM_API int writeRefusal(const std::filesystem::path& target);
// The same for a place (save_place.h): the regular file under its name, and
// its open folder. A link there (a side file's name) is replaced, not
// written: only the folder counts then.
QV_PLATFORM_API int writeRefusal(const SavePlace& place);

// The folder's part of it: whether this program may make files in the
// place's folder and rename them there.
QV_PLATFORM_API int folderWriteRefusal(const SavePlace& place);

// Whether the file itself is read-only to this program: the user may not
// write it, or (for root too) its owner marked it so. The folder's rights
// do not count.
QV_PLATFORM_API bool isReadOnlyFile(const std::filesystem::path& file);

}  // namespace qv
