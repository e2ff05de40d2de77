#pragma once

#include <cstdint>

#include "engine/render/render_access.h"
#include "engine/rungcore/render_types.h"

namespace rungcore::render {

// What one drawing pass hands to each of its steps.
struct PassArgs {
    int32_t hDC = 0;
    int32_t window = 0;
    RUNGCORE_RECT clip{};
    int32_t firstRung = 0, lastRung = 0, firstCol = 0, lastCol = 0;
    int32_t xScroll = 0, yScroll = 0;
    int32_t outlines = 0;
    float zoom = 0.0f;
};

// The steps of the drawing pass and the run-time data that arrive with
// their own features. Each is called from its place in the pass and does
// nothing until its feature lands; the comment names what goes there.

// FLOWMAPALLPOWERPOINTS: recompute the power-flow map before a powered pass.
void recomputePowerFlow();
// GETPOWERFLOWFLAGS: flood bits of the cell's six test points.
void cellFlowValues(int32_t rung, int32_t layer, int32_t col, int32_t flags[6]);
// The flow-map value at map point `code` of a cell (LADDERTOMAPPOS with the
// flow map of the run).
int32_t flowValueAtMapPoint(int32_t code, int32_t rung, int32_t layer, int32_t col);
// REPAINTSYMBOLTESTSPOTSBYAREA: flood-fill a symbol's test spots.
void repaintTestSpots(DeviceContext& dc, const RUNGCORE_RECT& box, const LADINDEX_PACKED& cell,
                      TESTSPOT spots[6], int32_t clipToBox);
// DISPLAYDRAWXFMRCONNECTINGLINES.
void drawTransformerLines(const PassArgs& pass);
// DISPLAYDRAWDESCRIPTIONTEXT, DISPLAYDRAWWIREIDTEXT, DISPLAYDRAWTERMINALIDTEXT.
void drawCellTexts(const PassArgs& pass);
// DISPLAYDRAWXFMRORIENTATIONLABELS.
void drawTransformerOrientationLabels(const PassArgs& pass);
// DISPLAYSYMBOLSTATUS.
void drawSymbolStatus(const PassArgs& pass);
// DISPLAYDRAWXOVERS with the outlines as its show-boxes flag and scheme 0.
void drawCrossovers(const PassArgs& pass);
// DISPLAYDRAWMULTICELLSYMBOLOBJECTS.
void drawMultiCellSymbols(const PassArgs& pass);
// DISPLAYDRAWDRAWINGOBJECTS.
void drawDrawingObjects(const PassArgs& pass);

}  // namespace rungcore::render
