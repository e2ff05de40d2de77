#include "engine/edit/grid.h"
#include "engine/rungcore/edit_grid.h"

// The line-short bits mark where a cell's connection stubs and line ends meet
// the stubs of its diagonal neighbours. A neighbour outside the grid never
// meets anything.

using rungcore::edit::gridCell;
using rungcore::edit::maxCols;
using rungcore::edit::maxRungs;

namespace {

bool bit(uint8_t byte, int n) { return (byte >> n) & 1; }

bool neighbourStub(int32_t rung, int32_t layer, int32_t col, int n) {
    const LADINDEX_PACKED* cell = gridCell(rung, layer, col);
    return cell && bit(cell->LineShortBits, n);
}

// One stub pairing: the own stub at `own` meets the neighbour's stub `theirs`.
struct StubPair {
    int own;
    int dRung, dCol;
    int theirs;
};

// Horizontal (layer 1) cells meet vertical ones and the reverse; the stub
// pairs and the line-end pairs follow from the grid geometry.
constexpr StubPair kHorizontalStubs[] = {{0, 1, 0, 2}, {2, 0, 0, 6}, {4, 1, 1, 0}, {6, 0, 1, 4}};
constexpr StubPair kVerticalStubs[] = {{0, -1, -1, 4}, {2, -1, 0, 0}, {4, 0, -1, 6}, {6, 0, 0, 2}};

// A line end is shorted where the cell has no stub of its own at a corner
// but the neighbour's stub points at that end: pairs 0, 1 for the left/top
// end, 2, 3 for the right/bottom end (same order as the stub tables).
constexpr int kHorizontalLtPairs[] = {1, 0};
constexpr int kHorizontalRbPairs[] = {3, 2};
constexpr int kVerticalLtPairs[] = {0, 1};
constexpr int kVerticalRbPairs[] = {2, 3};

}  // namespace

RUNGCORE_API void SETSYMBOLLINESHORTBITS(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX_PACKED* cell = gridCell(rung, layer, col);
    if (!cell) return;
    const StubPair* pairs = layer == 1 ? kHorizontalStubs : kVerticalStubs;
    const int32_t otherLayer = 1 - layer;
    uint8_t connections = cell->LineShortBits;
    auto meets = [&](const StubPair& p) {
        return neighbourStub(rung + p.dRung, otherLayer, col + p.dCol, p.theirs);
    };
    for (int i = 0; i < 4; ++i)
        if (bit(connections, pairs[i].own) && meets(pairs[i]))
            connections = static_cast<uint8_t>(connections | (1u << (pairs[i].own + 1)));
    auto lineEndShorted = [&](const int (&ends)[2]) {
        for (const int i : ends)
            if (!bit(connections, pairs[i].own) && meets(pairs[i])) return true;
        return false;
    };
    if (lineEndShorted(layer == 1 ? kHorizontalLtPairs : kVerticalLtPairs))
        cell->LtLine = static_cast<uint8_t>(cell->LtLine | 0x08);
    if (lineEndShorted(layer == 1 ? kHorizontalRbPairs : kVerticalRbPairs))
        cell->RbLine = static_cast<uint8_t>(cell->RbLine | 0x08);
    cell->LineShortBits = connections;
}

RUNGCORE_API void RESETSYMBOLLINESHORTBITS(LADINDEX_PACKED* cell) {
    if (!cell) return;
    cell->LineShortBits = static_cast<uint8_t>(cell->LineShortBits & 0x55);
    cell->LtLine = static_cast<uint8_t>(cell->LtLine & ~0x08);
    cell->RbLine = static_cast<uint8_t>(cell->RbLine & ~0x08);
}

RUNGCORE_API void RESETSYMBOLLINESHORTBITSLONG(LADINDEX* cell) {
    if (!cell) return;
    cell->LineShortBits &= ~0xAA;
    cell->LtLine &= ~0x08;
    cell->RbLine &= ~0x08;
}

RUNGCORE_API void SETADJOININGSYMBOLLINESHORTBITS(int32_t rung, int32_t layer, int32_t col) {
    // The diagonal neighbours: of a horizontal cell the vertical cells (r, c),
    // (r, c+1), (r+1, c), (r+1, c+1); of a vertical one the horizontal cells
    // (r-1, c-1), (r-1, c), (r, c-1), (r, c).
    struct Offset {
        int dRung, dCol;
    };
    constexpr Offset kOfHorizontal[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    constexpr Offset kOfVertical[] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}};
    const int32_t otherLayer = 1 - layer;
    for (const Offset& o : layer == 1 ? kOfHorizontal : kOfVertical) {
        LADINDEX_PACKED* neighbour = gridCell(rung + o.dRung, otherLayer, col + o.dCol);
        if (!neighbour) continue;
        RESETSYMBOLLINESHORTBITS(neighbour);
        SETSYMBOLLINESHORTBITS(rung + o.dRung, otherLayer, col + o.dCol);
    }
}

RUNGCORE_API int32_t GETCONNECTINGLINESTATUS(int32_t line, int32_t flag) {
    const int32_t low = line & 0x0F;
    return ((line >> 2) & 1) == (flag != 0 ? 1 : 0) ? low : (line >> 4) & 0x0F;
}
