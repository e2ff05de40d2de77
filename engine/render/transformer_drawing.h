#pragma once

#include <cstdint>

#include "engine/render/render_access.h"
#include "engine/render/transformer_record.h"

namespace rungcore::render {

void drawTransformerJumpers(DeviceContext& dc, float zoom, int32_t layer, const RUNGCORE_RECT& box,
                            bool enabled, int32_t winding, bool rotated, int32_t scheme);
// The primary (or secondary) pair of connecting lines.
void drawTransformerLines(DeviceContext& dc, int32_t window, const SYMBOLSIZE& s, int32_t rung,
                          int32_t layer, int32_t col, const RUNGCORE_RECT& box, int32_t power,
                          bool enabled, int32_t extension, int32_t scheme, bool secondary);

// One transformer as the screen pass draws it when its area meets the
// clip: jumpers, labels and both line pairs in scheme 0. The changed-area
// repaint calls this for single transformers.
void drawTransformerOnScreen(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip,
                             const Transformer& t, int32_t xScroll, int32_t yScroll);
// Every transformer of the diagram near the clip.
void drawTransformersOnScreen(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip,
                              int32_t xScroll, int32_t yScroll);

}  // namespace rungcore::render
