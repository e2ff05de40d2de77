#pragma once

// Whether a dragged box makes an object. The record itself is built by the
// shared BuildDrawingObjectRecord (app/core/util/drawing_object_record.h).

#include <cstdint>

namespace qv::app {

// True for a line; otherwise only when the box has both a width and a
// height.
bool IsValidNewObjectSize(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace qv::app
