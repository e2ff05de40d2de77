#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/sim/map_geometry.h"

namespace rungcore::sim {

// The three cells of a transformer in order: in layer 1 the cells of rungs
// rung - 1, rung, rung + 1 in its column; in layer 0 the cells of columns
// col - 1, col, col + 1 in its rung.
struct CellPosition {
    int32_t rung = 0, layer = 0, col = 0;
};
inline void transformerCells(const XFMR_PACKED& transformer, CellPosition (&cells)[3]) {
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t offset = k - 1;
        if (transformer.Layer != 0) {
            cells[k] = {transformer.Rung + offset, 1, transformer.Col};
        } else {
            cells[k] = {transformer.Rung, 0, transformer.Col + offset};
        }
    }
}

// The inner line ends of the secondary side (code 7 when the transformer is
// turned, else 8) and of the primary side (the other one).
inline int32_t secondaryCode(const XFMR_PACKED& transformer) {
    return transformer.Rotated != 0 ? kCodeLtInner : kCodeRbInner;
}
inline int32_t primaryCode(const XFMR_PACKED& transformer) {
    return transformer.Rotated != 0 ? kCodeRbInner : kCodeLtInner;
}

}  // namespace rungcore::sim
