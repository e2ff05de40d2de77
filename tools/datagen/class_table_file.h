#pragma once

// The engine's global data file "TQXXYDLL.DAT": version, test spots, the
// class table, a table of int16 values nothing reads, the line codes and a
// check value that rounds to 12346.

#include <cstdint>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::datagen {

struct TestSpot {
    int16_t x = 0;
    int16_t y = 0;
};

struct ClassTableFile {
    float Version = 1.2f;
    int32_t WindowBound = 2;  // windows 0..2
    int32_t LayerBound = 1;   // layers 0..1
    int32_t SpotCount = 6;
    // (window, layer, spot) with the spot varying fastest.
    std::vector<TestSpot> Spots;
    std::vector<SYMBOLCLASSINFO_PACKED> Classes;  // 0..C
    std::vector<int16_t> Values{0};               // 0..K
    std::vector<SYMBOLLINECODE> LineCodes;        // 0..N
    float CheckValue = 12346.0f;
};

std::vector<uint8_t> EncodeClassTableFile(const ClassTableFile& file);

}  // namespace qv::datagen
