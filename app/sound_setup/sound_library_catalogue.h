#pragma once

// What the sound library browser reads of the library files itself: which
// libraries the folder holds, and the sounds of one library that suit a
// channel.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::app {

inline constexpr const char* kLibraryFileNotFound = "File not found";
inline constexpr const char* kLibraryEmpty = "The library is empty.";

// A sound-effect library found in a folder: its name without the extension
// (8-bit form) and its file.
struct SoundLibraryFile {
    std::string Name;
    std::filesystem::path Path;
};

// The sound-effect libraries (".sel", any case, not empty, of library type
// 1) in the folders, by name; a name found in an earlier folder hides the
// same name (any case) in a later one, as the sound library looks them up.
std::vector<SoundLibraryFile> ListSoundLibraries(const std::vector<std::filesystem::path>& folders);

struct LibrarySoundEntry {
    std::string Name;    // trimmed, as the file holds it (8-bit)
    int32_t Record = 0;  // from 1, in file order
};

// Reads the record headers of a library file and keeps the sounds whose
// class list passes the filter (ClassListPassesFilter). Gives "" or the
// error: kLibraryFileNotFound, kLibraryEmpty, or the description of a read
// error; the sounds read before an error stay in `sounds`.
std::string ReadLibrarySounds(const std::filesystem::path& file, const std::vector<double>& filter,
                              std::vector<LibrarySoundEntry>& sounds);

}  // namespace qv::app
