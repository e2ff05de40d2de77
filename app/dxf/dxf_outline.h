#pragma once

// Shapes the file has no entity for: a near-round ellipse becomes a circle;
// other ellipses, arcs and rounded boxes are drawn into a bitmap and their
// outline is followed pixel by pixel, its corners becoming a polyline.

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/dxf/dxf_writer.h"
#include "engine/rungcore/records.h"

namespace qv::app {

// The outline of a shape (its box in points 1 and 2, an arc's start and end
// in points 3 and 4) from `start` relative to the box (-1, -1: the first
// lit pixel of the top row), one point at each change of direction, in
// diagram pixels; `close` returns to the start. Empty when there is no
// start pixel. `corner` is the corner size of a rounded shape.
std::vector<DxfPoint> TraceOutline(const SYMBOLDRAW& shape, int32_t startX, int32_t startY, bool close,
                                   int32_t corner);

void DxfEllipse(DxfWriter& out, const SYMBOLDRAW& shape, std::string_view layer);
void DxfRoundedBox(DxfWriter& out, const SYMBOLDRAW& shape, int32_t corner, std::string_view layer);
void DxfArcOutline(DxfWriter& out, const SYMBOLDRAW& shape, std::string_view layer);

}  // namespace qv::app
