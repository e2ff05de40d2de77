#include "tests/engine/edit/edit_fixture.h"

namespace {

using LineShortBits = edittest::EmptyGrid;

void setStubs(int32_t rung, int32_t layer, int32_t col, int32_t bits) {
    LADINDEX c{};
    GETLADINDEX(rung, layer, col, &c);
    c.LineShortBits = bits;
    SETLADINDEX(rung, layer, col, &c);
}

// Every stub pairing of the grid: the cell's own stub meets the diagonal
// neighbour's stub and gets the short bit just above it.
TEST_F(LineShortBits, EachStubMeetsItsDiagonalNeighbour) {
    struct Pair {
        int32_t layer, ownBit, dRung, dCol, theirBit;
    };
    const Pair pairs[] = {
        {1, 0, 1, 0, 2}, {1, 2, 0, 0, 6}, {1, 4, 1, 1, 0}, {1, 6, 0, 1, 4},
        {0, 0, -1, -1, 4}, {0, 2, -1, 0, 0}, {0, 4, 0, -1, 6}, {0, 6, 0, 0, 2},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.layer * 10 + p.ownBit);
        SetUp();
        setStubs(4, p.layer, 4, 1 << p.ownBit);
        setStubs(4 + p.dRung, 1 - p.layer, 4 + p.dCol, 1 << p.theirBit);
        SETSYMBOLLINESHORTBITS(4, p.layer, 4);
        EXPECT_EQ(cell(4, p.layer, 4).LineShortBits, (1 << p.ownBit) | (2 << p.ownBit));
        EXPECT_EQ(cell(4, p.layer, 4).LtLine, 0);
        EXPECT_EQ(cell(4, p.layer, 4).RbLine, 0);
        // The neighbour's side is recomputed by the adjoining pass.
        SETADJOININGSYMBOLLINESHORTBITS(4, p.layer, 4);
        EXPECT_EQ(cell(4 + p.dRung, 1 - p.layer, 4 + p.dCol).LineShortBits,
                  (1 << p.theirBit) | (2 << p.theirBit));
    }
}

// A plain line cell has no stubs: a neighbour's stub pointing at its end
// shorts the line end, while the neighbour's own short bit stays clear.
TEST_F(LineShortBits, AStubAtAPlainLineEndShortsTheLineEnd) {
    SETLADINDEXSYMBOLPTR(3, 1, 3, -1);
    SETLADINDEXLTLINE(3, 1, 3, 1);
    setStubs(3, 0, 3, 1 << 6);
    SETSYMBOLLINESHORTBITS(3, 1, 3);
    SETSYMBOLLINESHORTBITS(3, 0, 3);
    EXPECT_EQ(cell(3, 1, 3).LtLine, 0x09);
    EXPECT_EQ(cell(3, 1, 3).RbLine, 0);
    EXPECT_EQ(cell(3, 0, 3).LineShortBits, 1 << 6);
    // A vertical cell's bottom end shorted by the horizontal cell's stub 2.
    setStubs(5, 1, 5, 1 << 2);
    SETSYMBOLLINESHORTBITS(5, 0, 5);
    EXPECT_EQ(cell(5, 0, 5).RbLine, 0x08);
}

TEST_F(LineShortBits, NeighboursOutsideTheGridAreNeverLookedAt) {
    setStubs(1, 0, 1, 0x55);
    setStubs(8, 1, 8, 0x55);
    SETSYMBOLLINESHORTBITS(1, 0, 1);
    SETSYMBOLLINESHORTBITS(8, 1, 8);
    EXPECT_EQ(cell(1, 0, 1).LineShortBits, 0x55);
    EXPECT_EQ(cell(8, 1, 8).LineShortBits, 0x55);
}

TEST_F(LineShortBits, ResetClearsOnlyTheShortBits) {
    LADINDEX c{};
    c.LineShortBits = 0xFF;
    c.LtLine = 0xFF;
    c.RbLine = 0x0B;
    RESETSYMBOLLINESHORTBITSLONG(&c);
    EXPECT_EQ(c.LineShortBits, 0x55);
    EXPECT_EQ(c.LtLine, 0xF7);
    EXPECT_EQ(c.RbLine, 0x03);
}

TEST_F(LineShortBits, ConnectingLineStatusPicksANibbleByBit2) {
    EXPECT_EQ(GETCONNECTINGLINESTATUS(0x35, 1), 0x5);
    EXPECT_EQ(GETCONNECTINGLINESTATUS(0x35, 0), 0x3);
    EXPECT_EQ(GETCONNECTINGLINESTATUS(0x31, 0), 0x1);
    EXPECT_EQ(GETCONNECTINGLINESTATUS(0x31, 1), 0x3);
}

}  // namespace
