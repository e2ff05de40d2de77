#include "engine/render/pending_passes.h"

// Until the flow map, the transformer, text, crossover, run-status,
// multi-cell and drawing-layer passes exist, these steps have nothing to
// draw or read: no power is shown and their layers stay empty.

namespace rungcore::render {

void recomputePowerFlow() {}

void cellFlowValues(int32_t, int32_t, int32_t, int32_t flags[6]) {
    for (int i = 0; i < 6; ++i) flags[i] = 0;
}

int32_t flowValueAtMapPoint(int32_t, int32_t, int32_t, int32_t) { return 0; }

void repaintTestSpots(DeviceContext&, const RUNGCORE_RECT&, const LADINDEX_PACKED&, TESTSPOT[6],
                      int32_t) {}

void drawTransformerLines(const PassArgs&) {}
void drawCellTexts(const PassArgs&) {}
void drawTransformerOrientationLabels(const PassArgs&) {}
void drawSymbolStatus(const PassArgs&) {}
void drawCrossovers(const PassArgs&) {}
void drawMultiCellSymbols(const PassArgs&) {}
void drawDrawingObjects(const PassArgs&) {}

}  // namespace rungcore::render
