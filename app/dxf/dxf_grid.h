#pragma once

// The zoom-1.0 reference geometry (window 2) every part of the export reads,
// and the range of used cells it covers.

#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

inline constexpr int32_t kDxfWindow = 2;

struct DxfGrid {
    DISPLAY display{};
    SYMBOLSIZE size{};
    XOVER xover{};
    int32_t maxRungs = 0, maxCols = 0;
    int32_t lastRung = 0, lastCol = 0;

    // Reads the geometry, the crossover settings and the used range.
    static DxfGrid Read(int32_t maxRungs, int32_t maxCols);
    RUNGCORE_RECT symbolBox(int32_t rung, int32_t layer, int32_t col) const;
    // The crossover kind a crossing's code selects (0 when out of range).
    int32_t crossoverKind(int32_t rung, int32_t col) const;
};

}  // namespace qv::app
