/*
 * Converts positions inside a ladder cell into points of the flow map, where neighbouring cells
 * lie 8 points apart on both axes. A local position is first turned by the cell's Rotated bits and
 * then shifted to the cell's base, while named points come from a table of ready offsets that
 * takes no account of rotation. Rungs and columns count from 1, and layer 0 is the vertical
 * layout.
 */
#include "engine/sim/map_geometry.h"

namespace rungcore::sim {

MapTurn mapTurnOf(int32_t rotated) {
    if (rotated & 0x2) return MapTurn::None;
    if (rotated & 0x1) return MapTurn::Half;
    if (rotated & 0x4) return MapTurn::FlipBit2;
    if (rotated & 0x8) return MapTurn::FlipBit3;
    return MapTurn::None;
}

void turnLocalPosition(int32_t& a, int32_t& b, int32_t layer, int32_t rotated) {
    const bool horizontal = layer != 0;
    switch (mapTurnOf(rotated)) {
    case MapTurn::None: break;
    case MapTurn::Half:
        // Turning mirrors a about 4 and b about 3, so the centre (4, 3) stays put and (1, 3) moves
        // to (7, 3).
        a = 8 - a;
        b = 6 - b;
        break;
    case MapTurn::FlipBit2:
        if (horizontal) b = 6 - b;
        else a = 8 - a;
        break;
    case MapTurn::FlipBit3:
        if (horizontal) a = 8 - a;
        else b = 6 - b;
        break;
    }
}

MapPoint localToMap(int32_t a, int32_t b, int32_t rung, int32_t layer, int32_t col,
                    int32_t rotated) {
    turnLocalPosition(a, b, layer, rotated);
    const int32_t rungBase = 8 * (rung - 1);
    const int32_t colBase = 8 * (col - 1);
    // The centre (4, 3) lands on base + (8, 7) here and on base + (4, 3) in a vertical cell, the
    // same offsets as code 1 in kNamed.
    if (layer != 0) return {rungBase + 11 - b, colBase + a + 3};
    return {rungBase + a, colBase + b};
}

namespace {

struct NamedOffsets {
    int32_t code;
    int32_t horizontalR, horizontalC;
    int32_t verticalR, verticalC;
};

constexpr NamedOffsets kNamed[] = {
    {1, 8, 7, 4, 3},   {7, 8, 4, 1, 3},   {12, 8, 5, 2, 3},  {8, 8, 10, 7, 3},
    {13, 8, 9, 6, 3},  {9, 8, 11, 8, 11}, {14, 10, 5, 2, 1}, {15, 6, 5, 2, 5},
    {16, 10, 9, 6, 1}, {17, 6, 9, 6, 5},
};

}  // namespace

bool namedMapPoint(int32_t code, int32_t rung, int32_t layer, int32_t col, MapPoint& point) {
    for (const NamedOffsets& named : kNamed) {
        if (named.code != code) continue;
        const bool horizontal = layer != 0;
        point.r = 8 * (rung - 1) + (horizontal ? named.horizontalR : named.verticalR);
        point.c = 8 * (col - 1) + (horizontal ? named.horizontalC : named.verticalC);
        return true;
    }
    return false;
}

MapPoint centreOf(int32_t rung, int32_t layer, int32_t col) {
    MapPoint point;
    // The result can be ignored because kCodeCentre is in the table.
    namedMapPoint(kCodeCentre, rung, layer, col, point);
    return point;
}

}  // namespace rungcore::sim
