// Test points of a cell: which physical point carries each terminal of the
// symbol after its turn, and the power that reaches the six points.

#include <array>

#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/map_geometry.h"
#include "engine/sim/used_area.h"

namespace {

using rungcore::sim::MapTurn;
using Pointers = std::array<uint8_t, 6>;

// TestPointPtr(1..6) by turn, for a horizontal and a vertical cell.
Pointers pointersFor(MapTurn turn, bool horizontal) {
    // Entry k - 1 holds the physical point of terminal k. One flip swaps the points within the
    // pairs 1-2 and 3-4, the other swaps the pairs and the line ends 5 and 6; which bit does which
    // depends on the orientation. Half equals both flips together: terminal 1 goes to 3 by one and
    // on to 4 by the other.
    switch (turn) {
    case MapTurn::Half: return {4, 3, 2, 1, 6, 5};
    case MapTurn::FlipBit2:
        return horizontal ? Pointers{2, 1, 4, 3, 5, 6} : Pointers{3, 4, 1, 2, 6, 5};
    case MapTurn::FlipBit3:
        return horizontal ? Pointers{3, 4, 1, 2, 6, 5} : Pointers{2, 1, 4, 3, 5, 6};
    case MapTurn::None: break;
    }
    return {1, 2, 3, 4, 5, 6};
}

int32_t testValueAt(int32_t code, int32_t rung, int32_t layer, int32_t col) {
    rungcore::sim::MapPoint point;
    rungcore::sim::namedMapPoint(code, rung, layer, col, point);
    return rungcore::sim::flowMaps().test.get(point.r, point.c);
}

// The value at a line's outer end, or at its inner end when the outer end
// is a crossing point.
int32_t lineEndValue(int32_t outerCode, int32_t innerCode, int32_t rung, int32_t layer,
                     int32_t col) {
    rungcore::sim::MapPoint outer;
    rungcore::sim::namedMapPoint(outerCode, rung, layer, col, outer);
    // The crossing mark is read from one grid and the value from another, both addressed by the
    // same point.
    const bool crossing =
        rungcore::sim::flowMaps().map.get(outer.r, outer.c) == rungcore::sim::kMapCrossing;
    return testValueAt(crossing ? innerCode : outerCode, rung, layer, col);
}

}  // namespace

RUNGCORE_API void SETTESTPOINTPTRS(LADINDEX_PACKED* cell, int32_t layer) {
    if (!cell) return;
    // A nonzero layer selects the horizontal tables, layer 0 the vertical ones.
    const Pointers pointers = pointersFor(rungcore::sim::mapTurnOf(cell->Rotated), layer != 0);
    for (size_t k = 0; k < pointers.size(); ++k) cell->TestPointPtr[k] = pointers[k];
}

RUNGCORE_API void SETALLTESTPOINTPTRS(void) {
    rungcore::sim::forEachUsedCell([](int32_t, int32_t layer, int32_t, LADINDEX_PACKED& cell) {
        if (cell.SymbolPtr > 0) SETTESTPOINTPTRS(&cell, layer);
    });
}

RUNGCORE_API void GETPOWERFLOWFLAGS(int32_t rung, int32_t layer, int32_t col, int32_t* flags) {
    if (!flags) return;
    // Points that the cell does not have keep this 0, so the caller needs no separate presence
    // test.
    for (int k = 0; k < 6; ++k) flags[k] = 0;
    const LADINDEX_PACKED* cell = rungcore::sim::cellAt(rung, layer, col);
    if (!cell) return;
    for (int32_t k = 1; k <= 4; ++k) {
        // Connection points 1 to 4 are marked by bits 0, 2, 4 and 6 of LineShortBits.
        if (rungcore::sim::bitSet(cell->LineShortBits, 2 * k - 2))
            flags[k - 1] = testValueAt(rungcore::sim::kCodeConnection1 + k - 1, rung, layer, col);
    }
    if (cell->LtLine & 1)
        flags[4] = lineEndValue(rungcore::sim::kCodeLtOuter, rungcore::sim::kCodeLtInner, rung,
                                layer, col);
    if (cell->RbLine & 1)
        flags[5] = lineEndValue(rungcore::sim::kCodeRbOuter, rungcore::sim::kCodeRbInner, rung,
                                layer, col);
}

// Finds the highest set bit: 12 (binary 1100) gives 3. Bit 0 is not tested, so flows 0 and 1 both
// give 0. The unsigned cast makes a negative flow give 31.
RUNGCORE_API int32_t GETLASTFLOWBIT(int32_t flow) {
    for (int32_t bit = 31; bit >= 1; --bit)
        if ((static_cast<uint32_t>(flow) >> bit) & 1u) return bit;
    return 0;
}
