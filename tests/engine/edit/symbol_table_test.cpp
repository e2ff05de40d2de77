#include <string>
#include <vector>

#include "tests/engine/edit/edit_fixture.h"
#include "tests/support/byte_builder.h"
#include "tests/support/temp_folder.h"

namespace {

// A class table laid out by hand: no test spots, classes 0..61 all zero but
// class 24 with two frames, one int16 value, one empty line code.
void loadTwoFrameContacts() {
    qv::test::ByteBuilder b;
    b.addF32(1.2f).addI32(0).addI32(0).addI32(0);
    b.addI32(61);
    const size_t classes = b.size();
    b.addZeros(62 * 49);
    b.u8(classes + 24 * 49 + 41, 2);
    b.addI32(0).addI16(0);
    b.addI32(0).addZeros(24);
    b.addF32(12346.0f);
    qv::test::TempFolder folder;
    qv::test::writeBytes(folder.file("classes.dat"), b.str());
    ASSERT_EQ(LOADDLLDATAFILE(folder.file("classes.dat").c_str()), 1);
}

// Three symbols of two-frame classes (four ranges each): the first with two
// items, the second with three (one range empty), the third with one.
class SymbolTable : public edittest::EmptyGrid {
protected:
    void SetUp() override {
        EmptyGrid::SetUp();
        loadTwoFrameContacts();
        ASSERT_EQ(GETCLASSMAXFRAMES(24), 2);
        SIZELADSYMBOLARRAY(3);
        SIZELADDRAWPTRSARRAY(12);
        SIZELADDRAWARRAY(6);
        const int32_t ranges[12][2] = {{1, 1}, {2, 2}, {0, -1}, {0, -1}, {3, 4}, {0, -1},
                                       {5, 5}, {0, -1}, {6, 6}, {0, -1}, {0, -1}, {0, -1}};
        for (int32_t e = 1; e <= 12; ++e) {
            SETLADDRAWPTRSSTART(e, ranges[e - 1][0]);
            SETLADDRAWPTRSEND(e, ranges[e - 1][1]);
        }
        for (int32_t i = 1; i <= 6; ++i) {
            SYMBOLDRAW step{};
            step.X1 = 100 * i;
            SETLADDRAWSTRUCTURE(i, &step);
        }
        for (int32_t s = 1; s <= 3; ++s) {
            LADSYMBOL symbol{};
            symbol.Class = 24;
            symbol.DrawPtr = 4 * s - 3;
            symbol.MapValue = s;
            SETLADSYMBOLSTRUCTURE(s, &symbol);
        }
        SETLADINDEXSYMBOLPTR(1, 1, 1, 1);
        SETLADINDEXSYMBOLPTR(2, 1, 1, 3);
        SETLADINDEXSYMBOLPTR(3, 1, 1, -3);
    }
};

TEST_F(SymbolTable, RemovingASymbolTakesItsDrawingAndRenumbersTheRest) {
    DELETEDATAINLADARRAYS(2);
    EXPECT_EQ(GETUBLADSYMBOL(), 2);
    EXPECT_EQ(GETUBLADDRAW(), 3);
    EXPECT_EQ(GETUBLADDRAWPTRS(), 8);
    EXPECT_EQ(GETLADSYMBOLMAPVALUE(2), 3);
    EXPECT_EQ(GETLADSYMBOLDRAWPTR(1), 1);
    EXPECT_EQ(GETLADSYMBOLDRAWPTR(2), 5);
    // The third symbol's item (x 600) now lies at 3.
    EXPECT_EQ(GETLADDRAWPTRSSTART(5), 3);
    EXPECT_EQ(GETLADDRAWPTRSEND(5), 3);
    SYMBOLDRAW step{};
    GETLADDRAWSTRUCTURE(3, &step);
    EXPECT_EQ(step.X1, 600);
    EXPECT_LT(GETLADDRAWPTRSSTART(6), 1);  // still no items
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 1), 1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 1), 2);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 1), -3);
    DELETEDATAINLADARRAYS(0);
    EXPECT_EQ(GETUBLADSYMBOL(), 2);
}

TEST_F(SymbolTable, HighlightedMultiCellSymbolsGoSideBySide) {
    SIZEMULTICELLSYMBOLARRAY(3);
    for (int32_t s = 1; s <= 3; ++s) {
        MULTICELLSYMBOL m{};
        m.RungStart = 2;
        m.ColStart = 2 * s;
        m.Width = 2;
        m.SymbolId = s;
        SETMULTICELLSYMBOLSTRUCTURE(s, &m);
    }
    EXPECT_EQ(GETMULTICELLSYMBOLIDFROMPOSITION(2, 1, 5), 2);
    EXPECT_EQ(GETMULTICELLSYMBOLIDFROMPOSITION(2, 0, 5), 0);  // height 0: no vertical cells
    SETLADINDEXHIGHLIGHT(2, 1, 2, 1);
    SETLADINDEXHIGHLIGHT(2, 1, 4, 1);
    DELETEHIGHLIGHTEDMULTICELLSYMBOLS();
    ASSERT_EQ(GETUBMULTICELLSYMBOLS(), 1);
    MULTICELLSYMBOL left{};
    GETMULTICELLSYMBOLSTRUCTURE(1, &left);
    EXPECT_EQ(left.SymbolId, 3);
}

// The symbol table, its draw ranges and items, and every cell's symbol.
struct SymbolState {
    std::vector<std::vector<int32_t>> symbols, ranges;
    std::vector<int32_t> items, cells;
    bool operator==(const SymbolState&) const = default;
};

SymbolState symbolState() {
    SymbolState state;
    for (int32_t s = 1; s <= GETUBLADSYMBOL(); ++s)
        state.symbols.push_back({GETLADSYMBOLDRAWPTR(s), GETLADSYMBOLMAPVALUE(s)});
    for (int32_t e = 1; e <= GETUBLADDRAWPTRS(); ++e)
        state.ranges.push_back({GETLADDRAWPTRSSTART(e), GETLADDRAWPTRSEND(e)});
    for (int32_t i = 1; i <= GETUBLADDRAW(); ++i) {
        SYMBOLDRAW step{};
        GETLADDRAWSTRUCTURE(i, &step);
        state.items.push_back(step.X1);
    }
    for (int32_t r = 0; r <= 8; ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 0; c <= 8; ++c) state.cells.push_back(GETLADINDEXSYMBOLPTR(r, l, c));
    return state;
}

struct ErasedCell {
    int32_t rung, layer, col;
};

// Cells erased one after another, each symbol dropped by the check after
// its cell, against the same cells erased and their symbols listed for one
// drop at the end: the same table, drawing and cells, whatever the order.
TEST_F(SymbolTable, UnusedSymbolsDroppedAtTheEndAsOneAfterAnother) {
    const auto addCells = [] {
        SETLADINDEXSYMBOLPTR(1, 1, 2, 2);
        SETLADINDEXSYMBOLPTR(4, 1, 1, 3);
        SETLADINDEXSYMBOLPTR(5, 0, 2, 2);
        SETLADINDEXSYMBOLPTR(6, 1, 3, 9);  // past the table
    };
    // The second layout lists the first symbol's ranges after the second's
    // while its items come first: the order of the drops shows.
    const auto reverseLayout = [] {
        SETLADSYMBOLDRAWPTR(1, 5);
        SETLADSYMBOLDRAWPTR(2, 1);
        const int32_t ranges[8][2] = {{3, 4}, {0, -1}, {5, 5}, {0, -1}, {1, 1}, {2, 2}, {0, -1}, {0, -1}};
        for (int32_t e = 1; e <= 8; ++e) {
            SETLADDRAWPTRSSTART(e, ranges[e - 1][0]);
            SETLADDRAWPTRSEND(e, ranges[e - 1][1]);
        }
    };
    const struct {
        const char* name;
        bool reversed;
        std::vector<ErasedCell> erased;
    } cases[] = {
        {"each used once more", false, {{2, 1, 1}, {1, 1, 2}, {1, 1, 1}, {5, 0, 2}, {6, 1, 3}}},
        {"one still used", false, {{4, 1, 1}, {1, 1, 1}}},
        {"a symbol met again after another", true, {{1, 1, 2}, {1, 1, 1}, {5, 0, 2}, {3, 1, 1}}},
        {"the same dropped the other way round", true, {{1, 1, 2}, {5, 0, 2}, {1, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        addCells();
        if (c.reversed) reverseLayout();
        for (const ErasedCell& e : c.erased) {
            const int32_t symbol = GETLADINDEXSYMBOLPTR(e.rung, e.layer, e.col);
            ERASECELLSTRUCTURE(e.rung, e.layer, e.col);
            if (symbol > 0 && SYMBOLPTREXIST(symbol) == 0) DELETEDATAINLADARRAYS(symbol);
        }
        const SymbolState oneAfterAnother = symbolState();

        SetUp();
        addCells();
        if (c.reversed) reverseLayout();
        const SymbolState before = symbolState();
        std::vector<int32_t> symbols;
        for (const ErasedCell& e : c.erased) {
            symbols.push_back(GETLADINDEXSYMBOLPTR(e.rung, e.layer, e.col));
            ERASECELLSTRUCTURE(e.rung, e.layer, e.col);
        }
        DELETEUNUSEDSYMBOLSINLADARRAYS(symbols.data(), static_cast<int32_t>(symbols.size()));
        EXPECT_EQ(symbolState(), oneAfterAnother);
        EXPECT_NE(symbolState().symbols, before.symbols);
    }
}

}  // namespace
