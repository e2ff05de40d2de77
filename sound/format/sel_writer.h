#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/format/result.h"

namespace rungcorese {

struct SelSoundSource {
    bool loops = false;
    std::vector<uint8_t> waveImage;  // a whole RIFF WAVE file
};

struct SelRecordSource {
    std::string soundName;    // Windows-1252, at most 52 bytes
    std::string classList;    // at most 100 bytes
    std::string description;  // at most 100 bytes
    std::string notes;        // at most 100 bytes
    std::vector<SelSoundSource> sounds;
};

// The bytes of a library file (layout in sel_layout.h). Refuses what the
// reader would refuse: no records, texts that do not fit, more than 7
// sounds, a wave image that is not PCM the library plays.
Result<std::vector<uint8_t>> buildSelLibrary(const std::vector<SelRecordSource>& records);

}  // namespace rungcorese
