#pragma once

#include <cstdint>

namespace rungcore::sim {

// A point of the flow map: r on the rung axis, c on the column axis.
struct MapPoint {
    int32_t r = 0;
    int32_t c = 0;
};

// How a cell's Rotated bits turn the local positions of its map points. Bit
// 1 means no turn whatever the other bits say, as in the symbol drawing;
// otherwise the first set of bits 0, 2 and 3 applies.
enum class MapTurn { None, Half, FlipBit2, FlipBit3 };
MapTurn mapTurnOf(int32_t rotated);

// The local position (a along the cell, b across it) turned by the Rotated
// bits of a cell in that layer.
void turnLocalPosition(int32_t& a, int32_t& b, int32_t layer, int32_t rotated);

// The map point of a local position of cell (rung, layer, col), turned
// first by the Rotated bits.
MapPoint localToMap(int32_t a, int32_t b, int32_t rung, int32_t layer, int32_t col,
                    int32_t rotated);

// The map point of a named point of a cell (MapPointCode 1, 7, 8, 9, 12..17);
// false for any other code.
bool namedMapPoint(int32_t code, int32_t rung, int32_t layer, int32_t col, MapPoint& point);

// The body centre (code 1) of a cell.
MapPoint centreOf(int32_t rung, int32_t layer, int32_t col);

inline constexpr int32_t kCodeCentre = 1;
inline constexpr int32_t kCodeLtInner = 7;
inline constexpr int32_t kCodeRbInner = 8;
inline constexpr int32_t kCodeCrossover = 9;
inline constexpr int32_t kCodeLtOuter = 12;
inline constexpr int32_t kCodeRbOuter = 13;
inline constexpr int32_t kCodeConnection1 = 14;

}  // namespace rungcore::sim
