#pragma once

#include <cstdint>

#include "engine/rungcore/render_types.h"

namespace rungcore::render {

// The power point whose colour a flow value shows: its highest set bit
// among 31..1, 0 when none.
int32_t highestFlowBit(int32_t flow);
// That power point's palette index (element 0 of the power points when no
// bit is set).
int32_t flowColourIndex(int32_t flow);
// Its palette colour in the scheme; 0 counts as no colour.
int32_t flowColour(int32_t scheme, int32_t flow);
// The colour of a cell's test point 1..6 while the power is on, 0 for none.
int32_t testPointColour(int32_t rung, int32_t layer, int32_t col, int32_t testPoint);
// The six repaint entries' colour indexes from the cell's flow values.
void setRepaintColours(TESTSPOT spots[6], const int32_t flags[6]);

}  // namespace rungcore::render
