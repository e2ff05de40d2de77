#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/files/save_place.h"
#include "platform/platform_api.h"

namespace qv {

// The program's own side files (a picture slot's file, the usage log in
// the work folder's "Temp"): found in the folder their name resolves to by
// the rule of links (save_place.h, NameLinks::Never), never through a link
// at their name or in the program's own folders. They are written with
// saveAtomically(..., NameLinks::Never) (atomic_save.h).

// Reads the whole file, as readWholeFile (whole_file.h). A link at its name
// is no file of the program's: 53, as a missing file.
QV_PLATFORM_API int32_t readSideFile(const std::filesystem::path& path, size_t maxBytes,
                                     std::vector<uint8_t>& bytes);

// The same for a file that the program keeps where the user may link it
// (the settings file): read where its name resolves as a save of it takes
// the links on its way (`links`), so that nothing is read through a link
// that its save would refuse (70, as that save).
QV_PLATFORM_API int32_t readPlacedFile(const std::filesystem::path& path, size_t maxBytes,
                                       std::vector<uint8_t>& bytes, NameLinks links);

// Removes the file; a link at its name goes itself. Best effort.
QV_PLATFORM_API void removeSideFile(const std::filesystem::path& path);

}  // namespace qv
