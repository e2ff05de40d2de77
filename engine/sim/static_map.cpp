// Building the static flow map from the cells at power-on.

#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/map_geometry.h"
#include "engine/sim/used_area.h"
#include "engine/sim/crossings.h"

namespace {

using rungcore::sim::MapPoint;
using rungcore::sim::flowMaps;

void setPoint(const MapPoint& point) {
    flowMaps().map.set(point.r, point.c, rungcore::sim::kMapConductor);
}

void setLocal(int32_t a, int32_t b, int32_t rung, int32_t layer, int32_t col) {
    setPoint(rungcore::sim::localToMap(a, b, rung, layer, col, 0));
}

// A code that has no point for this cell sets nothing.
void setNamed(int32_t code, int32_t rung, int32_t layer, int32_t col) {
    MapPoint point;
    if (rungcore::sim::namedMapPoint(code, rung, layer, col, point)) setPoint(point);
}

// Connection points 1..4: a stub at the point, extended towards the nearer
// end of the cell when it is not joined to a neighbour's.
void drawConnectionStubs(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
    struct Stub {
        int32_t a, b;
        int32_t extendA[2];  // positions a along b; -1 none
    };
    // Points 1 and 2 start at position 2 and extend through 1 to 0; points 3 and 4 start at 6 and
    // extend to 7 alone.
    static constexpr Stub kStubs[4] = {
        {2, 1, {1, 0}}, {2, 5, {1, 0}}, {6, 1, {7, -1}}, {6, 5, {7, -1}}};
    for (int32_t k = 1; k <= 4; ++k) {
        // Each point owns two bits, the lower for its presence and the upper for being joined.
        // Point 3 uses bits 4 and 5: with only bit 4 set, positions 6 and 7 are both drawn.
        if (!rungcore::sim::bitSet(cell.LineShortBits, 2 * k - 2)) continue;
        const Stub& stub = kStubs[k - 1];
        setLocal(stub.a, stub.b, rung, layer, col);
        if (rungcore::sim::bitSet(cell.LineShortBits, 2 * k - 1)) continue;
        for (int32_t a : stub.extendA) {
            if (a < 0) continue;
            const MapPoint point = rungcore::sim::localToMap(a, stub.b, rung, layer, col, 0);
            // Position 0 can fall outside the map for cells at its top or left edge, where there
            // is nothing to extend into.
            if (a == 0 && (point.r <= 0 || point.c <= 0)) continue;
            setPoint(point);
        }
    }
}

void drawLtLine(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
    if (!(cell.LtLine & 1)) return;
    setNamed(rungcore::sim::kCodeLtOuter, rung, layer, col);
    // Bit 0 says the line exists, bit 3 limits it to the outer point: a value of 1 goes on to the
    // inner points, 9 stops here.
    if (cell.LtLine & 8) return;
    MapPoint inner;
    rungcore::sim::namedMapPoint(rungcore::sim::kCodeLtInner, rung, layer, col, inner);
    setPoint(inner);
    // The inner point is led one step further, left for layer 1 and up for layer 0, where row 1
    // has no row above it.
    if (layer != 0) {
        setPoint({inner.r, inner.c - 1});
    } else if (inner.r > 1) {
        setPoint({inner.r - 1, inner.c});
    }
}

// Mirrors drawLtLine with the same two bits: the extra step goes down for layer 0 and right for
// layer 1, the latter only within the map's last column.
void drawRbLine(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
    if (!(cell.RbLine & 1)) return;
    setNamed(rungcore::sim::kCodeRbOuter, rung, layer, col);
    if (cell.RbLine & 8) return;
    MapPoint inner;
    rungcore::sim::namedMapPoint(rungcore::sim::kCodeRbInner, rung, layer, col, inner);
    setPoint(inner);
    if (layer == 0) {
        setPoint({inner.r + 1, inner.c});
    } else if (inner.c < flowMaps().map.colBound()) {
        setPoint({inner.r, inner.c + 1});
    }
}

void drawBody(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
    if (cell.SymbolPtr == 0) return;
    // Values above 1 leave the whole body to the multi-wire routine. Otherwise two body points are
    // set, and the centre is added only for 1.
    if (cell.MapValue > 1) {
        SETMULTIWIRESTATICMAPVALUES(&cell, rung, layer, col);
        return;
    }
    setLocal(3, 3, rung, layer, col);
    setLocal(5, 3, rung, layer, col);
    if (cell.MapValue == 1) setNamed(rungcore::sim::kCodeCentre, rung, layer, col);
}

// Crossing grid points whose crossover kind keeps the lines apart.
void markCrossings() {
    const rungcore::sim::UsedArea area = rungcore::sim::usedArea();
    for (int32_t rung = area.topRung < 1 ? 1 : area.topRung; rung <= area.bottomRung; ++rung) {
        // The last column is left out while the last rung is included: columns 0..4 are clamped to
        // visit 1, 2 and 3.
        for (int32_t col = area.leftCol < 1 ? 1 : area.leftCol; col < area.rightCol; ++col) {
            if (!rungcore::sim::isSeparatedCrossing(rung, col)) continue;
            MapPoint point;
            rungcore::sim::namedMapPoint(rungcore::sim::kCodeCrossover, rung, 1, col, point);
            flowMaps().map.set(point.r, point.c, rungcore::sim::kMapCrossing);
        }
    }
}

}  // namespace

RUNGCORE_API void SETMAPDLL(void) {
    rungcore::sim::forEachUsedCell(
        [](int32_t rung, int32_t layer, int32_t col, LADINDEX_PACKED& cell) {
            drawConnectionStubs(rung, layer, col, cell);
            drawLtLine(rung, layer, col, cell);
            drawRbLine(rung, layer, col, cell);
            drawBody(rung, layer, col, cell);
        });
    // Crossings come after all cells because they overwrite their point; a conductor drawn later
    // would replace the mark.
    markCrossings();
    // Runs last, when the map has its final values.
    SYNCHRONIZEFLOWMAPTESTS();
}
