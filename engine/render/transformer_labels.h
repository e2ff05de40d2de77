#pragma once

#include <cstdint>

#include "engine/render/render_access.h"
#include "engine/render/transformer_record.h"

namespace rungcore::render {

// The terminal labels around a transformer's middle box.
void drawTransformerLabels(DeviceContext& dc, float zoom, const RUNGCORE_RECT& box,
                           const Transformer& t, int32_t scheme);
// The "P" and "S" marks of every transformer in the range.
void drawTransformerMarks(DeviceContext& dc, int32_t window, int32_t firstRung, int32_t lastRung,
                          int32_t firstCol, int32_t lastCol, int32_t xScroll, int32_t yScroll);

}  // namespace rungcore::render
