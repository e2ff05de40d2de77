#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// What a transformer's drawing needs of its record.
struct Transformer {
    int32_t rung = 0, layer = 0, col = 0;
    int32_t style = 0, winding = 0, rotated = 0;
    char labels[7][2] = {};
};
Transformer transformerFrom(const XFMR& record);
Transformer transformerFrom(const XFMR_PACKED& record);
// The middle cell's Enabled byte, 0 for a cell outside the grid.
int32_t transformerEnabled(const Transformer& t);

// Bits 0..2 for the three cells of the transformer inside the range.
int32_t transformerVisibility(const Transformer& t, int32_t firstRung, int32_t lastRung,
                              int32_t firstCol, int32_t lastCol);

// The colour slot of a transformer's lines, jumpers and labels.
int32_t transformerLineSlot(int32_t scheme, bool enabled);

}  // namespace rungcore::render
