#pragma once

#include <cstdint>

#include "engine/render/render_access.h"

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

int32_t transformerVisibility(const Transformer& t, int32_t firstRung, int32_t lastRung,
                              int32_t firstCol, int32_t lastCol);
void drawTransformerJumpers(DeviceContext& dc, float zoom, int32_t layer, const RUNGCORE_RECT& box,
                            bool enabled, int32_t winding, bool rotated, int32_t scheme);
// The primary (or secondary) pair of connecting lines.
void drawTransformerLines(DeviceContext& dc, int32_t window, const SYMBOLSIZE& s, int32_t rung,
                          int32_t layer, int32_t col, const RUNGCORE_RECT& box, int32_t power,
                          bool enabled, int32_t extension, int32_t scheme, bool secondary);
void drawTransformerLabels(DeviceContext& dc, float zoom, const RUNGCORE_RECT& box,
                           const Transformer& t, int32_t scheme);

// One transformer as the screen pass draws it when its area meets the
// clip: jumpers, labels and both line pairs in scheme 0. The changed-area
// repaint calls this for single transformers.
void drawTransformerOnScreen(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip,
                             const Transformer& t, int32_t xScroll, int32_t yScroll);
// Every transformer of the diagram near the clip.
void drawTransformersOnScreen(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip,
                              int32_t xScroll, int32_t yScroll);
// The "P" and "S" marks of every transformer in the range.
void drawTransformerMarks(DeviceContext& dc, int32_t window, int32_t firstRung, int32_t lastRung,
                          int32_t firstCol, int32_t lastCol, int32_t xScroll, int32_t yScroll);

}  // namespace rungcore::render
