/*
 * Turns a cell's flow values into palette indexes and colours by way of the power point that the
 * highest set bit names.
 */
#include "engine/render/flow_colours.h"

#include "engine/render/simulation_steps.h"
#include "engine/render/render_access.h"
#include "engine/store/diagram_store.h"

namespace rungcore::render {

int32_t highestFlowBit(int32_t flow) {
    const auto bits = static_cast<uint32_t>(flow);
    // Bit 0 is not tested, so flow 1 gives 0 just as flow 0 does; flow 10 (bits 3 and 1) gives 3.
    for (int32_t bit = 31; bit >= 1; --bit)
        if (bits & (1u << bit)) return bit;
    return 0;
}

int32_t flowColourIndex(int32_t flow) {
    return store::diagram().powerPoints.get(highestFlowBit(flow)).ColorIndex;
}

int32_t flowColour(int32_t scheme, int32_t flow) {
    return paletteColour(scheme, flowColourIndex(flow));
}

int32_t testPointColour(int32_t rung, int32_t layer, int32_t col, int32_t testPoint) {
    // Keeps testPoint - 1 within the six flags.
    if (testPoint < 1 || testPoint > 6) return 0;
    int32_t flags[6];
    cellFlowValues(rung, layer, col, flags);
    return flowColour(0, flags[testPoint - 1]);
}

void setRepaintColours(TESTSPOT spots[6], const int32_t flags[6]) {
    for (int i = 0; i < 6; ++i) spots[i].ColorIndex = static_cast<int16_t>(flowColourIndex(flags[i]));
}

}  // namespace rungcore::render
