#pragma once

// Places a Save As may be pointed at where it writes nothing: a folder the
// user may not write, a file of another's marked read-only, a folder that
// is not there. The tests of what a Save As that wrote nothing leaves.

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace qv::test {

struct UnwritablePlace {
    const char* what;
    const char* folderName;
    mode_t folderMode;  // 0: no such folder
    bool fileThere;     // a file of another's, marked read-only
};

inline constexpr UnwritablePlace kUnwritablePlaces[] = {
    {"into a folder the user may not write", "locked", 0555, false},
    {"onto a file marked read-only", "open", 0755, true},
    {"into a folder that is not there", "gone", 0, false},
};

// Makes the place below `root`; the path of the file `name` chosen there.
inline std::filesystem::path makePlace(const std::filesystem::path& root, const UnwritablePlace& place,
                                       const std::string& name) {
    const std::filesystem::path folder = root / place.folderName;
    if (place.folderMode != 0) std::filesystem::create_directory(folder);
    if (place.fileThere) {
        writeBytes(folder / name, "theirs");
        ::chmod((folder / name).c_str(), 0444);
    }
    if (place.folderMode != 0) ::chmod(folder.c_str(), place.folderMode);
    return folder / name;
}

// The place made one that may be written.
inline void makeWritable(const std::filesystem::path& chosen, const UnwritablePlace& place) {
    std::filesystem::create_directories(chosen.parent_path());
    ::chmod(chosen.parent_path().c_str(), 0755);
    if (place.fileThere) ::chmod(chosen.c_str(), 0644);
}

// Whether the chosen file is as it was: another's bytes, or none.
inline bool keptAsItWas(const std::filesystem::path& chosen, const UnwritablePlace& place) {
    return place.fileThere ? readBytes(chosen) == "theirs" : !std::filesystem::exists(chosen);
}

}  // namespace qv::test
