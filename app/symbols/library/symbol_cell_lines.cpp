/*
 * Translates a symbol's line code into the stub bits and line ends of the cell holding it. One
 * corner table, chosen by orientation and layer, serves both the mapping and the moving of dashed
 * bits, so the two agree on where a corner stands.
 */
#include "app/symbols/library/symbol_cell_lines.h"

namespace qv::app {

// A pair of orientation bits folds into the third while the other bits stay: 0x0E has the pair
// 0x0C and becomes 0x03.
int32_t NormalizeOrientationBits(int32_t rotated) {
    const int32_t bits = rotated & 0x0D;
    const int32_t rest = rotated & ~0x0D;
    if (bits == 0x0C) return rest | 0x01;
    if (bits == 0x05) return rest | 0x08;
    if (bits == 0x09) return rest | 0x04;
    return rotated;
}

namespace {

// The stub bit (of LineShortBits) at which each corner point 1..4 of the
// line code stands, by the cell's orientation and layer.
const int32_t* cornerStubBits(int32_t rotated, int32_t layer) {
    // The lowest set bit wins: bit 0 hides bits 2 and 3, and bit 2 hides bit 3.
    const bool o0 = (rotated & 0x01) != 0;
    const bool o2 = !o0 && (rotated & 0x04) != 0;
    const bool o3 = !o0 && !o2 && (rotated & 0x08) != 0;
    const bool horizontal = layer == 1;
    static constexpr int32_t kO0[4] = {6, 4, 2, 0};
    static constexpr int32_t kO2Horizontal[4] = {2, 0, 6, 4};
    static constexpr int32_t kO2Vertical[4] = {4, 6, 0, 2};
    static constexpr int32_t kNone[4] = {0, 2, 4, 6};
    if (o0) return kO0;
    if (o2) return horizontal ? kO2Horizontal : kO2Vertical;
    if (o3) return horizontal ? kO2Vertical : kO2Horizontal;
    return kNone;
}

}  // namespace

void MapSymbolLineCode(LADINDEX& cell, const SYMBOLLINECODE& code, int32_t layer) {
    const bool o0 = (cell.Rotated & 0x01) != 0;
    const bool o2 = !o0 && (cell.Rotated & 0x04) != 0;
    const bool o3 = !o0 && !o2 && (cell.Rotated & 0x08) != 0;
    const bool horizontal = layer == 1;
    const int32_t* stubs = cornerStubBits(cell.Rotated, layer);
    // Unrotated, flagged points 1 and 3 give bits 0 and 4, so 17; with orientation bit 0 they give
    // bits 6 and 2, so 68.
    int32_t connections = 0;
    for (int32_t k = 0; k < 4; ++k)
        if ((code.Point[k] & 1) != 0) connections |= 1 << stubs[k];
    cell.LineShortBits = connections;
    const bool point5OnRb = o0 || (o2 && !horizontal) || (o3 && horizontal);
    int32_t& point5Line = point5OnRb ? cell.RbLine : cell.LtLine;
    int32_t& point6Line = point5OnRb ? cell.LtLine : cell.RbLine;
    // Bit 0 flags the point and the next four bits are its line: 0x0B gives 5. An unflagged point
    // leaves the cell's former line end in place.
    if ((code.Point[4] & 1) != 0) point5Line = (code.Point[4] >> 1) & 0x0F;
    if ((code.Point[5] & 1) != 0) point6Line = (code.Point[5] >> 1) & 0x0F;
}

int32_t MoveCornerDashedBits(int32_t dashed, int32_t layer, int32_t from, int32_t to) {
    const int32_t* before = cornerStubBits(from, layer);
    const int32_t* after = cornerStubBits(to, layer);
    int32_t corners = 0;
    // Stub bits are even, so half of one is its dashed bit. Moving 0x11 from orientation 0 to 1
    // takes corner 1 from bit 0 to bit 3 and keeps 0x10, giving 0x18.
    for (int32_t k = 0; k < 4; ++k)
        if ((dashed >> (before[k] / 2) & 1) != 0) corners |= 1 << (after[k] / 2);
    return (dashed & ~0x0F) | corners;
}

void ApplyTextBoxUsage(LADINDEX& cell, int32_t usage) {
    int32_t* const pointers[5] = {&cell.LtWirePtr, &cell.RbWirePtr, &cell.LtTerminalPtr, &cell.RbTerminalPtr,
                                  &cell.DescriptionPtr};
    // Usage 3 keeps both wire pointers and sets the other three to -1.
    for (int32_t bit = 0; bit < 5; ++bit)
        if ((usage & (1 << bit)) == 0) *pointers[bit] = -1;
}

void ClearCellLineBits(LADINDEX& cell) {
    cell.LtLine = 0;
    cell.RbLine = 0;
    cell.LineShortBits = 0;
}

}  // namespace qv::app
