#pragma once

#include <filesystem>
#include <string>

#include "sound/rungcorese.h"
#include "tests/support/build_paths.h"

namespace qv::test {

// The standard library as the build made it.
inline std::filesystem::path shippedLibraryFolder() {
    return builtDataFolder() / "Sound Effect Libraries";
}

// Assigns a record of the standard library to a channel at full volume and
// loads it; gives the error text.
inline std::string loadStandardRecord(int32_t channel, int32_t record) {
    SOUNDEFFECTCHANNEL r{};
    r.Volume = 100;
    std::string name = "Standard Library.sel";
    name.resize(sizeof r.LibraryName, ' ');
    name.copy(r.LibraryName, sizeof r.LibraryName);
    r.SoundIndex = record;
    SETSOUNDEFFECTCHANNELSTRUCTURE(channel, &r);
    char error[256] = {};
    const std::string folder = shippedLibraryFolder().string();
    LOADSOUNDEFFECTCHANNEL(folder.c_str(), channel, 1, error, sizeof error);
    return error;
}

}  // namespace qv::test
