/*
 * Decides whether a drag makes an object; leftward and upward drags count too.
 */
#include "app/editing/drawing/drawing_object_record.h"

namespace qv::app {

namespace {
constexpr int32_t kLine = 2;
}

bool IsValidNewObjectSize(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return type == kLine || (x2 - x1 != 0 && y2 - y1 != 0);
}

}  // namespace qv::app
