#include "app/editing/symbol_line_code.h"

#include <array>

namespace qv::app {

namespace {

enum class Turn { kBit0, kBit2, kBit3, kNone };

Turn turnOf(uint8_t rotated) {
    if (rotated & 0x01) return Turn::kBit0;
    if (rotated & 0x04) return Turn::kBit2;
    if (rotated & 0x08) return Turn::kBit3;
    return Turn::kNone;
}

// The stub bit of corner points 1..4, by turn and layer.
std::array<int, 4> stubBits(Turn turn, bool horizontal) {
    switch (turn) {
    case Turn::kBit0: return {6, 4, 2, 0};
    case Turn::kBit2: return horizontal ? std::array<int, 4>{2, 0, 6, 4} : std::array<int, 4>{4, 6, 0, 2};
    case Turn::kBit3: return horizontal ? std::array<int, 4>{4, 6, 0, 2} : std::array<int, 4>{2, 0, 6, 4};
    case Turn::kNone: break;
    }
    return {0, 2, 4, 6};
}

uint8_t lineByteOf(int32_t point) { return static_cast<uint8_t>((point >> 1) & 0x0F); }

}  // namespace

void MapSymbolLineCode(LADINDEX_PACKED& cell, const SYMBOLLINECODE& code, int32_t layer) {
    const bool horizontal = layer != 0;
    const Turn turn = turnOf(cell.Rotated);
    const std::array<int, 4> bits = stubBits(turn, horizontal);
    uint8_t stubs = 0;
    for (size_t k = 0; k < 4; ++k)
        if (code.Point[k] & 1) stubs = static_cast<uint8_t>(stubs | (1u << bits[k]));
    cell.LineShortBits = stubs;

    // A half turn, or a quarter turn that brings the left end to the bottom
    // or right, puts the left-middle point on the right/bottom line end.
    const bool swapped = turn == Turn::kBit0 || (turn == Turn::kBit2 && !horizontal) ||
                         (turn == Turn::kBit3 && horizontal);
    uint8_t& fromPoint5 = swapped ? cell.RbLine : cell.LtLine;
    uint8_t& fromPoint6 = swapped ? cell.LtLine : cell.RbLine;
    fromPoint5 = lineByteOf(code.Point[4]);
    fromPoint6 = lineByteOf(code.Point[5]);
}

}  // namespace qv::app
