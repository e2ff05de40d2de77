#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/edit/edit_fixture.h"

namespace {

using Pos = std::tuple<int32_t, int32_t, int32_t>;  // rung, layer, col

constexpr int32_t kContact = 7, kCommonPoint = 8;

// A block of every kind of content: horizontal cells of rungs 4..7 in
// columns 4..7 and vertical cells of rungs 5..7 in columns 4..8, holding a
// rotated transformer down column 5, a two-wire power-point set, contacts
// with texts, a panel button, a switch group, an assignment group, a common
// point, line cells crossing at a crossover and a multi-cell symbol. Outside
// it: another power-point set and the switch group's other member.
class BlockMove : public edittest::EmptyGrid {
protected:
    BlockMove() : EmptyGrid(14, 14) {}

    void SetUp() override {
        EmptyGrid::SetUp();
        SIZELADSYMBOLARRAY(8);
        LADSYMBOL contact{};
        contact.ClassType = 10;
        contact.Class = 24;
        SETLADSYMBOLSTRUCTURE(kContact, &contact);
        LADSYMBOL common{};
        common.ClassType = 5;
        common.Class = 6;
        SETLADSYMBOLSTRUCTURE(kCommonPoint, &common);
        SIZEWIREIDTEXTARRAY(3);
        SIZEDESCRIPTIONTEXTARRAY(1);
        SETWIREIDTEXT(1, "W1");
        SETWIREIDTEXT(2, "W2");
        SETWIREIDTEXT(3, "W3");
        SETDESCRIPTIONTEXT(1, "Motor");

        // The transformer first, while its cells are free.
        int32_t r = 0, c = 0;
        ASSERT_EQ(SETXFMR(5, 1, 4, 0, 5, 0, 0, &r, &c), 0);
        ASSERT_EQ(transformer(1).Rung, 5);
        ASSERT_EQ(transformer(1).Layer, 1);
        ROTATEXFMR(5, 1, 5);
        XFMR x = transformer(1);
        std::memcpy(x.Label[5], "CT", 2);
        SETXFMRSTRUCTURE(1, &x);
        SETPOWERPOINTCOLORINDEX(2, 4);
        SETLADINDEXLTWIREPTR(4, 1, 5, 2);
        SETLADINDEXRBWIREPTR(6, 1, 5, 3);

        const RUNGCORE_CELL inside[4] = {{}, {7, 1, 4}, {7, 1, 5}, {}};
        ASSERT_EQ(SETPOWERPOINTS(1, -1, 0, inside, 0, 1, &r, &c), 0);
        const RUNGCORE_CELL outside[4] = {{}, {13, 1, 1}, {13, 1, 2}, {13, 1, 3}};
        ASSERT_EQ(SETPOWERPOINTS(2, -1, 0, outside, 0, 1, &r, &c), 0);

        symbol(4, 1, 4, kContact);
        SETLADINDEXDESCRIPTIONPTR(4, 1, 4, 1);
        SETLADINDEXLTWIREPTR(4, 1, 4, 1);
        editCell(4, 1, 4, [](LADINDEX& v) { v.LineShortBits = 0x55; });
        PBASSIGNMENT button{};
        GETPANELBUTTONSTRUCTURE(0, &button);
        button.Count = 1;
        button.Rung[1] = 4, button.Layer[1] = 1, button.Col[1] = 4, button.ClassType[1] = 10;
        SETPANELBUTTONSTRUCTURE(0, &button);
        // A button may name a cell of any class; the move retargets it too.
        button.Rung[1] = 5, button.Layer[1] = 1, button.Col[1] = 4, button.ClassType[1] = 5;
        SETPANELBUTTONSTRUCTURE(1, &button);

        symbol(13, 1, 12, kContact);
        SIZELADSWITCHGROUPARRAY(2);
        const LADSWITCHGROUP members[] = {{24, 4, 1, 4}, {24, 13, 1, 12}};
        SETLADSWITCHGROUPSTRUCTURE(1, &members[0]);
        SETLADSWITCHGROUPSTRUCTURE(2, &members[1]);
        SIZELADSWITCHGROUPPTRSARRAY(1);
        SETLADSWITCHGROUPPTRSTART(1, 1);
        SETLADSWITCHGROUPPTREND(1, 2);
        SETLADINDEXASSIGNMENT2PTR(4, 1, 4, 1);
        SETLADINDEXASSIGNMENT2PTR(13, 1, 12, 1);

        symbol(4, 1, 6, kContact);
        symbol(6, 1, 4, kContact);
        SIZELADASSIGNMENTARRAY(0);
        SIZELADASSIGNMENTPTRSARRAY(0);
        const LADASSIGNMENT child{6, 1, 4, 24, 1, 0, {}, 0.0f, 0};
        ASSERT_EQ(CREATEFIRSTASSIGNMENT(4, 1, 6, &child), 0);

        symbol(5, 1, 4, kCommonPoint);
        symbol(7, 1, 7, kCommonPoint);
        SIZECOMMONPOINTARRAY(2);
        const COMMONPOINT points[] = {{5, 1, 4}, {7, 1, 7}};
        SETCOMMONPOINTSTRUCTURE(1, &points[0]);
        SETCOMMONPOINTSTRUCTURE(2, &points[1]);
        SIZECOMMONPOINTPTRARRAY(1);
        SETCOMMONPOINTPTRSTART(1, 1);
        SETCOMMONPOINTPTREND(1, 2);
        SETLADINDEXASSIGNMENTPTR(5, 1, 4, 1);
        SETLADINDEXASSIGNMENTPTR(7, 1, 7, 1);

        for (const Pos& p : {Pos{5, 1, 6}, Pos{5, 1, 7}, Pos{5, 0, 7}, Pos{6, 0, 7}, Pos{5, 0, 4}})
            line(std::get<0>(p), std::get<1>(p), std::get<2>(p));
        editCell(5, 0, 4, [](LADINDEX& v) { v.DashedLines = 1 << 4; });
        SETLADXOVER(5, 6, 3);

        SIZEMULTICELLSYMBOLARRAY(1);
        MULTICELLSYMBOL strip{};
        std::memcpy(strip.Name, "Strip", 5);
        strip.RungStart = 6, strip.ColStart = 7, strip.Width = 1, strip.Height = 0;
        SETMULTICELLSYMBOLSTRUCTURE(1, &strip);
        SETLADINDEXSYMBOLPTR(6, 1, 7, -4);

        for (int32_t r2 = 4; r2 <= 7; ++r2)
            for (int32_t c2 = 4; c2 <= 7; ++c2) SETLADINDEXHIGHLIGHT(r2, 1, c2, 1);
        for (int32_t r2 = 5; r2 <= 7; ++r2)
            for (int32_t c2 = 4; c2 <= 8; ++c2) SETLADINDEXHIGHLIGHT(r2, 0, c2, 1);
        GETHIGHLIGHTEDAREASIZE(0, &area);
        ASSERT_EQ(area.RowCount, 7);
        recomputeAllShorts();
        SETRUNGUSAGEARRAY(0, 0);
    }

    // Every cell's line-short bits from scratch (they depend only on the
    // stubs, so the order does not matter).
    static void recomputeAllShorts() {
        for (int32_t r = 1; r <= 14; ++r)
            for (int32_t l = 0; l <= 1; ++l)
                for (int32_t c = 1; c <= 14; ++c) {
                    editCell(r, l, c, [](LADINDEX& v) { RESETSYMBOLLINESHORTBITSLONG(&v); });
                    SETSYMBOLLINESHORTBITS(r, l, c);
                }
    }

    static void symbol(int32_t r, int32_t l, int32_t c, int32_t s) {
        SETLADINDEXSYMBOLPTR(r, l, c, s);
        SETLADINDEXLTLINE(r, l, c, 1);
        SETLADINDEXRBLINE(r, l, c, 1);
    }
    static void line(int32_t r, int32_t l, int32_t c) { symbol(r, l, c, -1); }

    // A cell's content without what the grid position itself owns (the
    // short bits, recomputed from the neighbours, and the saved nibbles).
    static std::vector<uint8_t> content(int32_t r, int32_t l, int32_t c) {
        LADINDEX x = cell(r, l, c);
        x.LineShortBits &= 0x55;
        x.LtLine &= 0x07;
        x.RbLine &= 0x07;
        std::vector<uint8_t> bytes(sizeof x);
        std::memcpy(bytes.data(), &x, sizeof x);
        return bytes;
    }

    std::set<Pos> blockCells() const {
        std::set<Pos> cells;
        for (int32_t r = 4; r <= 7; ++r)
            for (int32_t c = 4; c <= 7; ++c) cells.insert({r, 1, c});
        for (int32_t r = 5; r <= 7; ++r)
            for (int32_t c = 4; c <= 8; ++c) cells.insert({r, 0, c});
        return cells;
    }

    std::map<Pos, std::vector<uint8_t>> snapshot() const {
        std::map<Pos, std::vector<uint8_t>> all;
        for (int32_t r = 1; r <= 14; ++r)
            for (int32_t l = 0; l <= 1; ++l)
                for (int32_t c = 1; c <= 14; ++c) all[{r, l, c}] = content(r, l, c);
        return all;
    }

    static std::array<int32_t, 11> counts() {
        PBASSIGNMENT button{};
        GETPANELBUTTONSTRUCTURE(1, &button);
        int32_t used = 0, lit = 0;
        for (int32_t r = 1; r <= 14; ++r)
            for (int32_t l = 0; l <= 1; ++l)
                for (int32_t c = 1; c <= 14; ++c) {
                    const LADINDEX x = cell(r, l, c);
                    used += x.SymbolPtr != 0 || (x.LtLine & 7) != 0 || (x.RbLine & 7) != 0;
                    lit += x.Highlight != 0;
                }
        return {used, lit, GETUBPOWERPOINT(), GETUBXFMR(), GETUBLADASSIGNMENT(), GETUBCOMMONPOINTS(),
                GETUBSWITCHGROUP(), GETUBWIREIDTEXT(), GETUBDESCRIPTIONTEXT(), GETUBMULTICELLSYMBOLS(),
                button.Count};
    }

    // Every record that names a cell names one holding the right content.
    static void expectReferencesTrue() {
        for (int32_t i = 1; i <= GETUBPOWERPOINT(); ++i) {
            const POWERPOINT p = point(i);
            SCOPED_TRACE("power point " + std::to_string(i));
            EXPECT_EQ(p.PointIndex, i);
            EXPECT_EQ(p.SetNumber, (i - 1) / 3 + 1);
            if (!p.Used) continue;
            const int32_t code = cell(p.Rung, p.Layer, p.Col).SymbolPtr;
            if (p.PowerType <= 3) EXPECT_EQ(code, 1);
            else EXPECT_EQ(code, p.IndexInSet == 1 ? -2 : p.IndexInSet == 3 ? -3 : 3 + (p.PowerType == 5));
        }
        for (int32_t i = 1; i <= GETUBXFMR(); ++i) {
            const XFMR x = transformer(i);
            const POWERPOINT first = point(x.PowerPointIndex);
            EXPECT_EQ(first.XfmrIndex, i);
            EXPECT_EQ(first.Rung, x.Layer == 1 ? x.Rung - 1 : x.Rung);
            EXPECT_EQ(first.Col, x.Layer == 1 ? x.Col : x.Col - 1);
            EXPECT_EQ(GETXFMRINDEXFROMLOCATION(x.Rung, x.Layer, x.Col), i);
        }
        for (int32_t g = 1; g <= GETUBLADASSIGNMENTPTRS(); ++g)
            for (int32_t k = GETLADASSIGNMENTPTRSSTART(g); k <= GETLADASSIGNMENTPTRSEND(g); ++k) {
                LADASSIGNMENT child{};
                GETLADASSIGNMENTSTRUCTURE(k, &child);
                EXPECT_EQ(cell(child.Rung, child.Layer, child.Col).AssignmentPtr, -g);
                int32_t r = 0, l = 0, c = 0;
                ASSERT_EQ(GETPARENTPOSITIONFROMPTR(g, 0, &r, &l, &c), 1);
            }
        for (int32_t k = 1; k <= GETUBCOMMONPOINTS(); ++k) {
            COMMONPOINT m{};
            GETCOMMONPOINTSTRUCTURE(k, &m);
            EXPECT_EQ(cell(m.Rung, m.Layer, m.Col).SymbolPtr, kCommonPoint);
            EXPECT_EQ(cell(m.Rung, m.Layer, m.Col).AssignmentPtr, 1);
        }
        for (int32_t k = 1; k <= GETUBSWITCHGROUP(); ++k) {
            LADSWITCHGROUP m{};
            GETLADSWITCHGROUPSTRUCTURE(k, &m);
            EXPECT_EQ(cell(m.Rung, m.Layer, m.Col).Assignment2Ptr, 1);
            EXPECT_EQ(cell(m.Rung, m.Layer, m.Col).SymbolPtr, kContact);
        }
        // A button naming a cell without its class of symbol would be
        // invalidated.
        RESETINVALIDPANELBUTTONS();
        for (int32_t b = 0; b <= 1; ++b) {
            PBASSIGNMENT button{};
            GETPANELBUTTONSTRUCTURE(b, &button);
            EXPECT_EQ(button.Count, 1) << "button " << b;
        }
        for (int32_t s = 1; s <= GETUBMULTICELLSYMBOLS(); ++s) {
            MULTICELLSYMBOL m{};
            GETMULTICELLSYMBOLSTRUCTURE(s, &m);
            EXPECT_EQ(cell(m.RungStart, 1, m.ColStart).SymbolPtr, -4);
        }
    }

    HIGHLIGHTAREA area{};
};

TEST_F(BlockMove, EveryDirectionKeepsEveryReferenceTrue) {
    const std::pair<int32_t, int32_t> moves[] = {{-3, 0}, {3, 0},  {0, -3}, {0, 3},  {1, 0},  {-1, 0}, {0, 1},
                                                 {0, -1}, {1, 1},  {-1, -1}, {2, -3}, {-2, 3}, {1, -1}, {-1, 1}};
    for (const auto& [dr, dc] : moves) {
        SCOPED_TRACE(std::to_string(dr) + "," + std::to_string(dc));
        SetUp();
        expectReferencesTrue();
        const auto before = snapshot();
        const auto countsBefore = counts();
        const XFMR xBefore = transformer(1);
        const POWERPOINT setBefore = point(4);
        ASSERT_EQ(setBefore.PowerType, 1);
        area.MoveRows = dr;
        area.MoveCols = dc;
        MOVEHIGHLIGHTEDCELLS(&area);

        EXPECT_EQ(counts(), countsBefore);
        expectReferencesTrue();
        // The line-short bits left by the move are those a full
        // recomputation gives.
        std::map<Pos, LADINDEX> raw;
        for (const auto& [p, bytes] : before) raw[p] = cell(std::get<0>(p), std::get<1>(p), std::get<2>(p));
        recomputeAllShorts();
        for (const auto& [p, x] : raw) {
            const LADINDEX now = cell(std::get<0>(p), std::get<1>(p), std::get<2>(p));
            EXPECT_EQ(now.LineShortBits, x.LineShortBits) << std::get<0>(p) << "," << std::get<1>(p) << "," << std::get<2>(p);
            EXPECT_EQ(now.LtLine, x.LtLine);
            EXPECT_EQ(now.RbLine, x.RbLine);
        }
        // Each block cell's content now lies at its destination; the cells
        // left behind are empty; every other cell is as it was.
        const std::set<Pos> sources = blockCells();
        std::set<Pos> destinations;
        for (const Pos& p : sources) {
            const auto [r, l, c] = p;
            destinations.insert({r + dr, l, c + dc});
            EXPECT_EQ(content(r + dr, l, c + dc), before.at(p)) << r << "," << l << "," << c;
        }
        for (const auto& [p, bytes] : before) {
            if (destinations.count(p)) continue;
            const auto [r, l, c] = p;
            if (sources.count(p))
                EXPECT_EQ(content(r, l, c), std::vector<uint8_t>(sizeof(LADINDEX), 0)) << r << "," << l << "," << c;
            else
                EXPECT_EQ(content(r, l, c), bytes) << r << "," << l << "," << c;
        }
        // The transformer came back whole, at the end of its arrays.
        const XFMR xAfter = transformer(GETUBXFMR());
        EXPECT_EQ(xAfter.Rung, xBefore.Rung + dr);
        EXPECT_EQ(xAfter.Col, xBefore.Col + dc);
        EXPECT_EQ(xAfter.Rotated, 1);
        EXPECT_EQ(std::string(xAfter.Label[0], 2), "H1");
        EXPECT_EQ(std::string(xAfter.Label[5], 2), "CT");
        EXPECT_EQ(GETPOWERPOINTCOLORINDEX(xAfter.PowerPointIndex + 1), 4);
        EXPECT_EQ(xAfter.PowerPointIndex, 7);
        // The power-point set kept its display id and order; it moved up
        // one set as the transformer's secondary went to the end.
        EXPECT_EQ(point(1).PowerType, 1);
        EXPECT_EQ(point(1).SetNumber, setBefore.SetNumber - 1);
        EXPECT_EQ(point(1).DisplayId, setBefore.DisplayId);
        EXPECT_EQ(point(1).Rung, setBefore.Rung + dr);
        EXPECT_EQ(point(1).Col, setBefore.Col + dc);
        // The crossover moved with its lines; nothing else is marked.
        int32_t marks = 0;
        for (int32_t r = 1; r <= 14; ++r)
            for (int32_t c = 1; c <= 14; ++c) marks += GETLADXOVER(r, c) != 0;
        EXPECT_EQ(marks, 1);
        EXPECT_EQ(GETLADXOVER(5 + dr, 6 + dc), 3);
        MULTICELLSYMBOL strip{};
        GETMULTICELLSYMBOLSTRUCTURE(1, &strip);
        EXPECT_EQ(strip.RungStart, 6 + dr);
        EXPECT_EQ(strip.ColStart, 7 + dc);
        EXPECT_EQ(GETRUNGUSAGESTART(0, 1), std::min(1, 4 + dc));
    }
}

// The saved nibble belongs to the grid position: it stays behind and shows
// again as the line, while the moved line ends keep the target's saved one.
TEST_F(BlockMove, SavedNibblesStayWithTheirPositions) {
    SETLADINDEXSYMBOLPTR(2, 1, 2, kContact);
    SETLADINDEXLTLINE(2, 1, 2, 0x31);
    SETLADINDEXRBLINE(2, 1, 2, 0x01);
    SETLADINDEXLTLINE(2, 1, 10, 0x10);
    editCell(2, 1, 2, [](LADINDEX& v) { v.Rotated = 4; });
    MOVESYMBOL(2, 1, 2, 2, 1, 10);
    EXPECT_EQ(cell(2, 1, 2).SymbolPtr, 0);
    EXPECT_EQ(cell(2, 1, 2).LtLine, 0x03);
    EXPECT_EQ(cell(2, 1, 2).RbLine, 0x00);
    EXPECT_EQ(cell(2, 1, 10).SymbolPtr, kContact);
    EXPECT_EQ(cell(2, 1, 10).LtLine, 0x11);
    EXPECT_EQ(cell(2, 1, 10).Rotated, 4);
    // Across layers the two flips exchange.
    MOVESYMBOL(2, 1, 10, 3, 0, 10);
    EXPECT_EQ(cell(3, 0, 10).Rotated, 8);
}

using SmallMoves = edittest::EmptyGrid;

// Without a transformer before it in the arrays, a moved power-point set
// keeps its records, set number and display id.
TEST_F(SmallMoves, AMovedPowerPointSetKeepsItsRecords) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETPOWERPOINTS(2, 2, 2, nullptr, 0, 1, &r, &c), 0);
    for (int32_t k = 2; k <= 4; ++k) SETLADINDEXHIGHLIGHT(2, 0, k, 1);
    HIGHLIGHTAREA a{};
    GETHIGHLIGHTEDAREASIZE(0, &a);
    a.MoveRows = 3;
    a.MoveCols = -1;
    MOVEHIGHLIGHTEDCELLS(&a);
    ASSERT_EQ(GETUBPOWERPOINT(), 3);
    for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(point(k).SetNumber, 1);
        EXPECT_EQ(point(k).DisplayId, 1);
        EXPECT_EQ(point(k).Rung, 5);
        EXPECT_EQ(point(k).Col, k);
        EXPECT_EQ(cell(5, 0, k).SymbolPtr, 1);
        EXPECT_EQ(cell(5, 0, k).Highlight, 1);
    }
    EXPECT_EQ(cell(2, 0, 4).SymbolPtr, 0);
}

// A move by nothing leaves the saved lines and the transformer's indexes.
TEST_F(SmallMoves, AMoveByNothingChangesNothing) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETXFMR(6, 0, 1, 1, 1, 0, 0, &r, &c), 0);
    ASSERT_EQ(SETPOWERPOINTS(1, 1, 1, nullptr, 0, 1, &r, &c), 0);
    SETLADINDEXLTLINE(1, 0, 2, 0x33);
    for (int32_t k = 1; k <= 3; ++k) SETLADINDEXHIGHLIGHT(1, 0, k, 1);
    HIGHLIGHTAREA a{};
    GETHIGHLIGHTEDAREASIZE(0, &a);
    MOVEHIGHLIGHTEDCELLS(&a);
    EXPECT_EQ(GETLADINDEXLTLINE(1, 0, 2), 0x33);
    EXPECT_EQ(transformer(1).PowerPointIndex, 1);
    MOVESYMBOL(1, 0, 2, 1, 0, 2);
    EXPECT_EQ(GETLADINDEXLTLINE(1, 0, 2), 0x33);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 0, 2), 2);
}

}  // namespace
