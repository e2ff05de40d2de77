#pragma once

#include <cstdint>

#include "engine/render/pass_args.h"
#include "engine/render/render_access.h"
#include "engine/rungcore/render_types.h"

namespace rungcore::render {

// What the drawing passes take from the simulation: the power-flow map of
// the run and the status of running symbols.

// FLOWMAPALLPOWERPOINTS: recompute the power-flow map before a powered pass.
void recomputePowerFlow();
// GETPOWERFLOWFLAGS: flood bits of the cell's six test points.
void cellFlowValues(int32_t rung, int32_t layer, int32_t col, int32_t flags[6]);
// The flow-map value at map point `code` of a cell.
int32_t flowValueAtMapPoint(int32_t code, int32_t rung, int32_t layer, int32_t col);
// Flood-fills a symbol's test spots.
void repaintTestSpots(DeviceContext& dc, const RUNGCORE_RECT& box, const LADINDEX_PACKED& cell,
                      int32_t layer, float zoom, TESTSPOT spots[6], int32_t clipToBox);
// DISPLAYSYMBOLSTATUS.
void drawSymbolStatus(const PassArgs& pass);

}  // namespace rungcore::render
