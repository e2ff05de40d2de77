#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;

int32_t mapValue(const Cell& at) { return simtest::cellRecord(at).MapValue; }

TEST(InitialMapValues, ByContentClassAndState) {
    qv::test::ScriptedHost host;
    simtest::Diagram diagram(3, 6);
    diagram.powerPoint({1, 1, 1}, 1);
    diagram.line({1, 1, 2});
    diagram.device({1, 1, 3}, 23);  // NC contact at rest: closed
    diagram.device({1, 1, 4}, 24);  // NO contact at rest: open
    diagram.device({1, 1, 5}, 7);   // relay coil: a load body, open
    diagram.device({1, 1, 6}, 6);   // common point: conducts
    diagram.device({2, 1, 1}, 4);   // horn shorted: conducts
    SETLADINDEXDEFECTIVE(2, 1, 1, 7);
    diagram.device({2, 1, 2}, 5);   // light: open
    diagram.device({2, 1, 3}, 61);  // four-wire relay: pattern 8
    diagram.device({2, 1, 4}, 24);  // NO contact shown operated: closed
    LADINDEX record = simtest::cellRecord({2, 1, 4});
    record.Frame = 1;
    simtest::storeCell({2, 1, 4}, record);
    // A cell covered by a multi-cell symbol takes its Status low byte.
    record = simtest::cellRecord({3, 1, 1});
    record.SymbolPtr = -4;
    record.Status = 0x1203;
    simtest::storeCell({3, 1, 1}, record);
    // A transformer cell keeps what it holds.
    record = simtest::cellRecord({3, 1, 2});
    record.SymbolPtr = 4;
    record.MapValue = 9;
    simtest::storeCell({3, 1, 2}, record);
    SETRUNGUSAGEARRAY(0, 0);
    SETALLINITIALMAPVALUES();
    EXPECT_EQ(mapValue({1, 1, 1}), 1);
    EXPECT_EQ(mapValue({1, 1, 2}), 1);
    EXPECT_EQ(mapValue({1, 1, 3}), 1);
    EXPECT_EQ(mapValue({1, 1, 4}), 0);
    EXPECT_EQ(mapValue({1, 1, 5}), 0);
    EXPECT_EQ(mapValue({1, 1, 6}), 1);
    EXPECT_EQ(mapValue({2, 1, 1}), 1);
    EXPECT_EQ(mapValue({2, 1, 2}), 0);
    EXPECT_EQ(mapValue({2, 1, 3}), 8);
    EXPECT_EQ(mapValue({2, 1, 4}), 1);
    EXPECT_EQ(mapValue({3, 1, 1}), 3);
    EXPECT_EQ(mapValue({3, 1, 2}), 9);
}

// Reads whether map points of a cell's local positions conduct.
int32_t localAt(int32_t a, int32_t b, const Cell& at, int32_t rotated = 0) {
    int32_t r = 0, c = 0;
    LADDERTOMAPBYPOSITION(a, b, at.rung, at.layer, at.col, rotated, &r, &c);
    return GETFLOWMAPFLAGVALUE(r, c);
}

class Patterns : public ::testing::Test {
protected:
    // One multi-wire cell (2, 1, 2) in an otherwise empty 3 x 3 map.
    LADINDEX_PACKED cellWith(int32_t mapValue, int32_t value2 = 0, int32_t frame = 0,
                             int32_t rotated = 0, int32_t defective = 0) {
        SIZELADSYMBOLARRAY(7);
        LADSYMBOL symbol{};
        symbol.Class = 60;
        symbol.Properties.Value2 = value2;
        SETLADSYMBOLSTRUCTURE(7, &symbol);
        LADINDEX_PACKED cell{};
        cell.SymbolPtr = 7;
        cell.MapValue = static_cast<uint8_t>(mapValue);
        cell.Frame = static_cast<uint8_t>(frame);
        cell.Rotated = static_cast<uint8_t>(rotated);
        cell.Defective = static_cast<uint8_t>(defective);
        return cell;
    }
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{3, 3};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(3, 3);
        SIZERUNGUSAGEARRAY();
        SETLADINDEXSYMBOLPTR(3, 1, 3, -1);  // makes the used area 3 x 3
        SETRUNGUSAGEARRAY(0, 0);
        RESETFLOWMAPARRAY();
        RESETFLOWMAPTESTARRAY();
    }
    const Cell at{2, 1, 2};
};

TEST_F(Patterns, ChangeoverFollowsItsFrame) {
    LADINDEX_PACKED cell = cellWith(3);
    SETMULTIWIRESTATICMAPVALUES(&cell, 2, 1, 2);
    EXPECT_EQ(localAt(5, 3, at), 1);  // rest path 5 -> 6
    EXPECT_EQ(localAt(5, 2, at), 0);
    SETMULTIWIREDYNAMICMAPVALUES(&cell, 2, 1, 2, 1, 0);
    EXPECT_EQ(localAt(5, 3, at), 0);  // broken: conducts nowhere
    EXPECT_EQ(localAt(5, 2, at), 0);
    SETMULTIWIREDYNAMICMAPVALUES(&cell, 2, 1, 2, 1, 1);
    EXPECT_EQ(localAt(5, 2, at), 1);  // operated path 5 -> 3
    EXPECT_EQ(localAt(5, 3, at), 0);
}

TEST_F(Patterns, InvertedChangeoverStartsOperated) {
    LADINDEX_PACKED cell = cellWith(3, 1);
    SETMULTIWIRESTATICMAPVALUES(&cell, 2, 1, 2);
    EXPECT_EQ(localAt(5, 2, at), 1);
    EXPECT_EQ(localAt(5, 3, at), 0);
}

TEST_F(Patterns, ShortedLoadJoinsItsTerminalsUntilCleared) {
    LADINDEX_PACKED cell = cellWith(2, 0, 0, 0, 7);
    SETMULTIWIRESTATICMAPVALUES(&cell, 2, 1, 2);
    EXPECT_EQ(localAt(3, 2, at), 1);
    EXPECT_EQ(localAt(3, 4, at), 1);
    SETMULTIWIREDYNAMICMAPVALUES(&cell, 2, 1, 2, 0, 0);
    EXPECT_EQ(localAt(3, 2, at), 0);
    EXPECT_EQ(localAt(3, 4, at), 0);
    EXPECT_EQ(localAt(3, 3, at), 1);
}

TEST_F(Patterns, PatternsTurnWithTheCell) {
    // Half turn: the changeover's (5, 3) lands on (3, 3).
    LADINDEX_PACKED cell = cellWith(3, 0, 0, 1);
    SETMULTIWIRESTATICMAPVALUES(&cell, 2, 1, 2);
    EXPECT_EQ(localAt(5, 3, at, 1), 1);
    EXPECT_EQ(localAt(5, 1, at, 1), 1);
    EXPECT_EQ(localAt(5, 1, at), 0);
    EXPECT_EQ(localAt(3, 5, at), 1);
    // Bit 1 means no turn at all, as the drawing shows it.
    RESETFLOWMAPARRAY();
    LADINDEX_PACKED unturned = cellWith(3, 0, 0, 3);
    SETMULTIWIRESTATICMAPVALUES(&unturned, 2, 1, 2);
    EXPECT_EQ(localAt(5, 1, at), 1);
    EXPECT_EQ(localAt(4, 2, at), 1);
}

TEST_F(Patterns, FreelyWiredGroups) {
    LADINDEX_PACKED cell = cellWith(254);
    // Value1 = terminals 1 and 2 without terminal 5: the left line end is cut.
    LADSYMBOL symbol;
    GETLADSYMBOLSTRUCTURE(7, &symbol);
    symbol.Properties.Value1 = (1 << 1) | (1 << 2);
    symbol.Properties.Value2 = (1 << 5) | (1 << 6);
    SETLADSYMBOLSTRUCTURE(7, &symbol);
    int32_t r = 0, c = 0;
    LADDERTOMAPBYPOSITION(2, 3, 2, 1, 2, 0, &r, &c);
    SETFLOWMAPFLAG(r, c, 1);
    SETMULTIWIRESTATICMAPVALUES(&cell, 2, 1, 2);
    for (int32_t b = 1; b <= 5; ++b) EXPECT_EQ(localAt(3, b, at), 1) << b;
    EXPECT_EQ(localAt(2, 3, at), 0);
    EXPECT_EQ(localAt(4, 3, at), 1);  // the 5-6 group
    EXPECT_EQ(localAt(5, 3, at), 1);
}

TEST_F(Patterns, MapValuesWithoutAPatternDrawNothing) {
    for (int32_t value : {12, 255, 1, 0}) {
        RESETFLOWMAPARRAY();
        LADINDEX_PACKED cell = cellWith(value);
        SETMULTIWIRESTATICMAPVALUES(&cell, 2, 1, 2);
        SETMULTIWIREDYNAMICMAPVALUES(&cell, 2, 1, 2, 1, 1);
        for (int32_t a = 1; a <= 7; ++a)
            for (int32_t b = 1; b <= 5; ++b) EXPECT_EQ(localAt(a, b, at), 0) << value;
    }
}

TEST_F(Patterns, WritesOutsideTheMapAreDropped) {
    LADINDEX_PACKED cell = cellWith(10);
    SETMULTIWIRESTATICMAPVALUES(&cell, 50, 1, 50);
    SETMULTIWIRESTATICMAPVALUES(&cell, -3, 0, -3);
    SETMULTIWIRESTATICMAPVALUES(nullptr, 2, 1, 2);
    SETMULTIWIREDYNAMICMAPVALUES(nullptr, 2, 1, 2, 1, 1);
}

// Common points: every member carries every power point that reaches one.
TEST(CommonPoints, AGroupSharesItsPower) {
    qv::test::ScriptedHost host;
    simtest::Diagram diagram(2, 3);
    diagram.powerPoint({1, 1, 1}, 1);
    diagram.device({1, 1, 2}, 6);
    diagram.device({2, 1, 3}, 6);
    diagram.line({2, 1, 2});
    SIZECOMMONPOINTARRAY(2);
    const COMMONPOINT first{1, 1, 2}, second{2, 1, 3};
    SETCOMMONPOINTSTRUCTURE(1, &first);
    SETCOMMONPOINTSTRUCTURE(2, &second);
    SIZECOMMONPOINTPTRARRAY(1);
    const COMMONPOINTPTR group{1, 2};
    SETCOMMONPOINTPTRSTRUCTURE(1, &group);
    diagram.powerOn();
    EXPECT_EQ(simtest::flowAt(1, {1, 1, 2}), 2);
    EXPECT_EQ(simtest::flowAt(1, {2, 1, 3}), 2);
    EXPECT_EQ(simtest::flowAt(12, {2, 1, 2}), 2);  // and on through the line
}

TEST(CommonPoints, AMemberThatDoesNotConductEndsTheSweeps) {
    qv::test::ScriptedHost host;
    simtest::Diagram diagram(2, 3);
    diagram.powerPoint({1, 1, 1}, 1);
    diagram.device({1, 1, 2}, 6);
    diagram.device({2, 1, 3}, 6);
    SIZECOMMONPOINTARRAY(3);
    const COMMONPOINT first{1, 1, 2}, second{2, 1, 3}, outside{40, 1, 40};
    SETCOMMONPOINTSTRUCTURE(1, &first);
    SETCOMMONPOINTSTRUCTURE(2, &second);
    SETCOMMONPOINTSTRUCTURE(3, &outside);
    SIZECOMMONPOINTPTRARRAY(1);
    const COMMONPOINTPTR group{1, 5};  // reaches past the member list
    SETCOMMONPOINTPTRSTRUCTURE(1, &group);
    diagram.powerOn();
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(1, 2, 1, 3, &r, &c);
    SETFLOWMAPFLAG(r, c, 0);
    FLOWMAPALLPOWERPOINTS();  // returns although one member cannot take the bit
    EXPECT_EQ(simtest::flowAt(1, {1, 1, 2}), 2);
    EXPECT_EQ(simtest::flowAt(1, {2, 1, 3}), 0);
}

// A transformer in layer 1, rungs 1..3 of column 2: its primary at the left
// inner line ends, its secondary (power points 4..6) at the right ones.
class Transformer : public ::testing::Test {
protected:
    void build(bool feedBothEnds) {
        diagram.powerPoint({1, 1, 1}, 1);
        if (feedBothEnds) diagram.powerPoint({3, 1, 1}, 2);
        diagram.transformer(2, 2);
        diagram.line({1, 1, 3});
        diagram.line({3, 1, 3});
        diagram.powerOn();
    }
    qv::test::ScriptedHost host;
    simtest::Diagram diagram{3, 3};
};

TEST_F(Transformer, PoweredPrimaryFloodsItsSecondary) {
    build(true);
    POWERPOINT point;
    GETPOWERPOINTSTRUCTURE(4, &point);
    EXPECT_EQ(point.MapRung, 8);
    EXPECT_EQ(point.MapCol, 18);  // code 8 of (1, 1, 2)
    GETPOWERPOINTSTRUCTURE(6, &point);
    EXPECT_EQ(point.MapRung, 24);
    EXPECT_EQ(simtest::flowAt(13, {1, 1, 3}), 1 << 4);
    EXPECT_EQ(simtest::flowAt(13, {3, 1, 3}), 1 << 6);
    EXPECT_EQ(simtest::flowAt(7, {1, 1, 2}), 2);  // the primary keeps its own power
}

TEST_F(Transformer, PrimaryWithOnePointStaysDead) {
    build(false);
    EXPECT_EQ(simtest::flowAt(13, {1, 1, 3}), 0);
    EXPECT_EQ(simtest::flowAt(13, {3, 1, 3}), 0);
}

}  // namespace
