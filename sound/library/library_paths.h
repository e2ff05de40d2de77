#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sound/format/result.h"

namespace rungcorese {

inline constexpr const char* kLibraryFolderName = "Sound Effect Libraries";

// Where libraries may come from, in search order: the user's own (work
// folder), then the shipped ones (data folder), which hold the standard
// library. A user's library of the same name comes first.
std::vector<std::filesystem::path> libraryFolders();

// A library name as diagrams and settings store it: a bare file name ending
// in ".sel" (any case), with something before the extension. No folder, no
// "..", nothing absolute.
bool isSafeLibraryName(const std::string& name);

// Finds a library by its stored name (Windows-1252, blank padded) for the
// folder a caller passed. The folder must be one of libraryFolders(); the
// name is looked up in it first, then in the others, ignoring letter case.
Result<std::filesystem::path> resolveLibraryName(const std::string& folder,
                                                 const std::string& storedName);

// The same for a whole path argument (folder + name, '/' or '\' between
// them). A bare name alone is looked up in libraryFolders().
Result<std::filesystem::path> resolveLibraryPath(const std::string& path);

// True when `folder` lies inside `base` (or is it) once symbolic links are
// followed; a path with "." or ".." parts never does.
bool isInsideFolder(const std::string& folder, const std::filesystem::path& base);

}  // namespace rungcorese
