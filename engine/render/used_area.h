#pragma once

#include <cstdint>

#include "engine/store/diagram_store.h"

namespace rungcore::render {

// The used area as the editing model keeps it in element 0 of the rung
// usage: top and bottom used rung, leftmost and rightmost used column.
struct UsedArea {
    int32_t topRung, bottomRung, leftCol, rightCol;
};

inline UsedArea usedArea() {
    const RUNGUSAGE u = store::diagram().rungUsage.get(0);
    return {u.Start[0], u.End[0], u.Start[1], u.End[1]};
}

// First and last used column of one rung and layer (End -1 when none).
inline void usedColumns(int32_t rung, int32_t layer, int32_t& first, int32_t& last) {
    const RUNGUSAGE u = store::diagram().rungUsage.get(rung);
    const int32_t l = layer == 0 ? 0 : 1;
    first = u.Start[l];
    last = u.End[l];
}

}  // namespace rungcore::render
