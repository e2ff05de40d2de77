#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::app {

// The 222 bytes of a library without symbols: the library header, the
// description padded to 50, the index header line and a count of 0.
std::vector<uint8_t> EncodeEmptyLibrary(const std::string& description);

// Writes an empty library at `path` (replacing any file there) through a
// temporary file; 0 or a run-time error number.
int32_t WriteEmptyLibrary(const std::filesystem::path& path, const std::string& description);

// Makes folder/name + extension an empty library with the trimmed
// description and, unless `seed` is 0 or the name is TRASH_CA, pastes the
// starter symbols of `starterFile` (a symbol copy file) into it. A failing
// step shows why the file cannot be written (refused_links.h), else the
// error's description, with Retry and Cancel. 0 when the
// library was made. A folder of the shipped data gets it in the user's
// place of that folder (library_places.h).
int32_t CreateLibraryFile(const std::string& folder, const std::string& name,
                          const std::string& extension, const std::string& description,
                          int32_t seed, const std::filesystem::path& starterFile,
                          const std::filesystem::path& backupFolder);

}  // namespace qv::app
