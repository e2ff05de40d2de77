#pragma once

// Where symbol libraries are read and written. As with the sound libraries,
// there are two places: the shipped data folder, which the program only
// reads, and the user's own folder "Symbol Libraries" in the work folder. A
// shipped library the user changes is copied into the user's folder at its
// first change; from then on that copy stands in front of the shipped one,
// for the library window and for everything else that reads the library.
// A path into the shipped data folder therefore names the library as the
// user has it: the user's copy when there is one, else the shipped file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qv::app {

inline constexpr char kUserLibraryFolderName[] = "Symbol Libraries";

// The user's own library folder.
std::filesystem::path UserLibraryFolder();

// The user's place of a path inside the shipped data folder: the same path
// below UserLibraryFolder(). Empty for a path outside the shipped folder.
std::filesystem::path UserPlaceOf(const std::filesystem::path& path);

// The folders whose libraries a library folder shows, the first in front:
// the user's place of a shipped folder, then the folder itself.
std::vector<std::filesystem::path> LibraryFoldersOf(const std::filesystem::path& folder);

// The file that is read for a library path: the user's copy of a shipped
// library when there is one that the rule of links lets the program reach
// (library_reads.h), else the path itself.
std::filesystem::path LibraryInUse(const std::filesystem::path& library);

// True when a library path is read from the shipped data folder (no user
// copy stands in front of it): it is never written, locked or removed.
bool IsShippedLibrary(const std::filesystem::path& library);

// Where a new library for that path is written: the user's place of a path
// into the shipped folder (its folders made), else the path itself. Empty,
// with `error` a run-time error number, when the folder cannot be made.
// (A change of an existing library finds its place in LibrarySession, under
// the library's lock.)
std::filesystem::path LibraryPlaceToWrite(const std::filesystem::path& library, int32_t& error);

}  // namespace qv::app
