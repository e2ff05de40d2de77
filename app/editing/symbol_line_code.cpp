#include "app/editing/symbol_line_code.h"

#include <array>

namespace qv::app {

namespace {

enum class Turn { kBit0, kBit2, kBit3, kNone };

Turn turnOf(int32_t rotated) {
    if (rotated & 0x01) return Turn::kBit0;
    if (rotated & 0x04) return Turn::kBit2;
    if (rotated & 0x08) return Turn::kBit3;
    return Turn::kNone;
}

// The stub bit of corner points 1..4, by turn and layer.
std::array<int, 4> stubBits(Turn turn, bool horizontal) {
    constexpr std::array<int, 4> kFlipA{2, 0, 6, 4};
    constexpr std::array<int, 4> kFlipB{4, 6, 0, 2};
    switch (turn) {
    case Turn::kBit0: return {6, 4, 2, 0};
    case Turn::kBit2: return horizontal ? kFlipA : kFlipB;
    case Turn::kBit3: return horizontal ? kFlipB : kFlipA;
    case Turn::kNone: break;
    }
    return {0, 2, 4, 6};
}

}  // namespace

void MapSymbolLineCode(LADINDEX& cell, const SYMBOLLINECODE& code, int32_t layer) {
    const bool horizontal = layer != 0;
    const Turn turn = turnOf(cell.Rotated);
    const std::array<int, 4> bits = stubBits(turn, horizontal);
    int32_t stubs = 0;
    for (size_t k = 0; k < 4; ++k)
        if (code.Point[k] & 1) stubs |= 1 << bits[k];
    cell.LineShortBits = stubs;

    // A half turn, or a flip that brings the left end to the bottom or the
    // right, puts the left-middle point on the right/bottom line end.
    const bool swapped = turn == Turn::kBit0 || (turn == Turn::kBit2 && !horizontal) ||
                         (turn == Turn::kBit3 && horizontal);
    int32_t& fromPoint5 = swapped ? cell.RbLine : cell.LtLine;
    int32_t& fromPoint6 = swapped ? cell.LtLine : cell.RbLine;
    if (code.Point[4] & 1) fromPoint5 = (code.Point[4] >> 1) & 0x0F;
    if (code.Point[5] & 1) fromPoint6 = (code.Point[5] >> 1) & 0x0F;
}

}  // namespace qv::app
