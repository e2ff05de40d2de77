/*
 * Checks the step from a symbol's drawing steps to its conduction: a left-to-right flag, up to
 * three groups of connection points, and the joins a changed drawing loses. The fixture writes a
 * small class table to a temporary file and loads it, because a symbol's class decides through its
 * line style which points exist and through its map value which kind of result counts. Drawing
 * coordinates run from 0 to 30, with the middle points on row 15 and the upper and lower ones on
 * rows 0 and 30. Groups are sums of 2 to the power of the point number, as in 2 + 8 = 10 for
 * points 1 and 3.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "app/symbols/library/conduction.h"
#include "engine/rungcore.h"
#include "tests/support/byte_builder.h"
#include "tests/support/gui_support.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;

namespace {

// Colours keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr int32_t kBlack = 0x000000, kRed = 0x0000FF, kLightGrey = 0xC0C0C0, kWhite = 0xFFFFFF;
// Entry 7 equals kLightGrey, the colour that does not conduct, while entry 8 is the darker grey
// that does.
constexpr int32_t kStandard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// In displayBits, 1 hides the line while editing and 2 hides it while running. The conduction
// tests count the first kind as a path and leave out the second.
SYMBOLDRAW_PACKED line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t colour = kBlack,
                       uint8_t displayBits = 0) {
    SYMBOLDRAW_PACKED step{};
    step.Type = 2;
    step.DisplayBits = displayBits;
    step.X1 = x1;
    step.Y1 = y1;
    step.X2 = x2;
    step.Y2 = y2;
    step.Color1 = colour;
    return step;
}

SYMBOLDRAW_PACKED circle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    SYMBOLDRAW_PACKED step{};
    step.Type = 5;
    step.X1 = x1;
    step.Y1 = y1;
    step.X2 = x2;
    step.Y2 = y2;
    step.Color1 = kBlack;
    return step;
}

// The outline is black whatever the fill, so a rectangle can carry power round its edge even when
// its inside does not.
SYMBOLDRAW_PACKED filledRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t fill) {
    SYMBOLDRAW_PACKED step{};
    step.Type = 4;
    step.X1 = x1;
    step.Y1 = y1;
    step.X2 = x2;
    step.Y2 = y2;
    step.Color1 = kBlack;
    step.Color2 = fill;
    return step;
}

// Element 0 is the unused slot.
std::vector<SYMBOLDRAW_PACKED> items(std::initializer_list<SYMBOLDRAW_PACKED> steps) {
    std::vector<SYMBOLDRAW_PACKED> out(1);
    out.insert(out.end(), steps);
    return out;
}

// Classes 1, 2 and 3 of map value 254 with line styles 1 (points 5, 6), 2
// (all six) and 3 (points 1, 5, 6); class 4 of map value 255 with style 1.
std::string classTable() {
    // The header ends with the last class number, 61, so 62 records of 49 bytes follow, numbered
    // from 0. They start as zeros and just classes 1 to 4 are filled in.
    ByteBuilder b;
    b.addF32(1.2f).addI32(0).addI32(0).addI32(0).addI32(61);
    // Remembering where the records begin lets the loop patch single bytes: the map value of class
    // 4 sits at classes + 4 * 49 + 42 and its line style one byte later.
    const size_t classes = b.size();
    b.addZeros(62 * 49);
    for (int c = 1; c <= 4; ++c) {
        b.u8(classes + static_cast<size_t>(c) * 49, 1).u8(classes + static_cast<size_t>(c) * 49 + 41, 1);
        b.u8(classes + static_cast<size_t>(c) * 49 + 42, c == 4 ? 255 : 254)
            .u8(classes + static_cast<size_t>(c) * 49 + 43, static_cast<uint8_t>(c == 4 ? 1 : c));
    }
    // The last number is the highest line style, 3, so four styles follow. Each has six 32-bit
    // values, one for each point in order, and a nonzero value makes that point present.
    b.addI32(0).addI16(0).addI32(3);
    b.addZeros(24);                                                        // style 0
    b.addI32(0).addI32(0).addI32(0).addI32(0).addI32(3).addI32(3);          // style 1
    for (int p = 0; p < 6; ++p) b.addI32(3);                                // style 2
    b.addI32(3).addI32(0).addI32(0).addI32(0).addI32(3).addI32(3);          // style 3
    b.addF32(12346.0f);
    return b.str();
}

class ConductionTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::test::ensureGuiApplication();
        // The colours, schemes and class table go to free functions rather than into the fixture,
        // so they are set again before each test. One test replaces both schemes and relies on
        // this to leave the next one undisturbed.
        for (int i = 0; i < 16; ++i) SETDLLQBCOLORS(i, kStandard[i]);
        SCHEMEINFO scheme{};
        for (int i = 0; i < 16; ++i) scheme.Slot[13 + i] = kStandard[i];
        scheme.Slot[29] = kLightGrey;
        SETDLLSCHEMEINFO(0, &scheme);
        SETDLLSCHEMEINFO(1, &scheme);
        qv::test::writeBytes(folder.file("classes.dat"), classTable());
        ASSERT_EQ(LOADDLLDATAFILE(folder.file("classes.dat").c_str()), 1);
    }
    std::array<int16_t, 3> groups(const std::vector<SYMBOLDRAW_PACKED>& steps, int32_t symbolClass) {
        // Starting from -1 makes a slot that the call leaves unwritten differ from the 0 expected
        // for an empty group.
        int16_t g[3] = {-1, -1, -1};
        FindSymbolConnectionGroups(steps, symbolClass, g);
        return {g[0], g[1], g[2]};
    }
    qv::test::TempFolder folder;
};

TEST_F(ConductionTest, APathInAnyColourButLightGreyConducts) {
    for (int32_t colour : {kBlack, kRed, kWhite, kStandard[8]})
        EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 30, 15, colour)})), 1) << colour;
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 30, 15, kLightGrey)})), 0);
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 30, 15, kBlack, 2)})), 0);  // hidden while running
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 30, 15, kBlack, 1)})), 1);  // hidden while editing
    // Column 13 is left undrawn, and a gap of one unit is enough to break the path.
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 12, 15), line(14, 15, 30, 15)})), 0);
    EXPECT_EQ(SymbolConnectsLeftToRight(items({})), 0);
}

TEST_F(ConductionTest, ASlantedBladeConducts) {
    // The four lines are separate items, and each shares an end pixel with the next, at (9, 15),
    // (15, 9) and (21, 15). That shared pixel carries the path from item to item.
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 9, 15), line(9, 15, 15, 9), line(15, 9, 21, 15),
                                               line(21, 15, 30, 15)})),
              1);
    // A contact whose blade stops short does not.
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 9, 15), line(9, 15, 19, 9), line(22, 15, 30, 15)})), 0);
}

TEST_F(ConductionTest, LightGreyDrawingCutsAPathAndFillsCarryIt) {
    // Order matters here: the light-grey line comes second and paints over the wire's pixel at
    // (15, 15), leaving two halves.
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 30, 15), line(15, 5, 15, 25, kLightGrey)})), 0);
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 6, 15), filledRect(6, 8, 24, 22, kWhite),
                                               line(24, 15, 30, 15)})),
              1);
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 6, 15), filledRect(6, 8, 24, 22, kLightGrey),
                                               line(24, 15, 30, 15)})),
              1);  // its black outline still joins
}

TEST_F(ConductionTest, TheUsersColourSchemeDoesNotMatter) {
    // A scheme that shows everything in light grey on a black background.
    SCHEMEINFO odd{};
    // With these slots a black line would be shown in light grey. The results must stay the same,
    // since a symbol's conduction has to come from the colours stored in its steps and not from
    // what the user sees.
    for (int i = 0; i < 16; ++i) odd.Slot[13 + i] = kLightGrey;
    odd.Slot[29] = kBlack;
    odd.Slot[48] = kLightGrey;
    SETDLLSCHEMEINFO(0, &odd);
    SETDLLSCHEMEINFO(1, &odd);
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 30, 15)})), 1);
    EXPECT_EQ(SymbolConnectsLeftToRight(items({line(0, 15, 30, 15, kLightGrey)})), 0);
    EXPECT_EQ(groups(items({line(0, 15, 30, 15)}), 1), (std::array<int16_t, 3>{96, 0, 0}));
}

TEST_F(ConductionTest, ConnectionGroupsFollowTheDrawing) {
    EXPECT_EQ(groups(items({line(0, 15, 30, 15)}), 1), (std::array<int16_t, 3>{96, 0, 0}));
    EXPECT_EQ(groups(items({line(0, 30, 30, 30), line(0, 0, 30, 0)}), 2), (std::array<int16_t, 3>{10, 20, 0}));
    EXPECT_EQ(groups(items({line(0, 30, 30, 30), line(0, 0, 30, 0), line(0, 15, 30, 15)}), 2),
              (std::array<int16_t, 3>{10, 20, 96}));
    // Point 3 is not a point of style 3, but a line drawn through it (one
    // unit past the grid) joins; one that stops at the grid's edge does not.
    EXPECT_EQ(groups(items({line(0, 30, 31, 30)}), 3), (std::array<int16_t, 3>{10, 0, 0}));
    // Point 1 is reached but the line ends one unit short of point 3, and a point on its own makes
    // no group.
    EXPECT_EQ(groups(items({line(0, 30, 30, 30)}), 3), (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(groups(items({line(0, 15, 10, 15), line(20, 15, 30, 15)}), 1), (std::array<int16_t, 3>{0, 0, 0}));
}

// What a drawing must give, both as the map byte and as connection groups:
// a connection point joins only drawing that touches it by a side, and
// drawn items join each other only by a side or a shared pixel, while a
// slanted or round item carries power along itself.
struct Wiring {
    const char* what;
    std::vector<SYMBOLDRAW_PACKED> steps;
    int32_t symbolClass;
    // Expected result of SymbolConnectsLeftToRight, which takes no class: 1 when the two middle
    // points are joined.
    int32_t mapByte;
    std::array<int16_t, 3> groups;
};

TEST_F(ConductionTest, ConnectionPointsJoinOnlyTheWiresThatTouchThem) {
    // Near misses sit beside the hits. The slanted wire from (0, 15) to (30, 0) joins points 4 and
    // 5, 16 + 32 = 48; started at row 14 it meets point 5 at a corner, so point 4 is left alone
    // and no group forms. The last case puts a dot at (15, 14) between wire ends at (14, 15) and
    // (16, 15), which are again corners.
    const std::vector<Wiring> cases = {
        {"row 14, above the middle points", items({line(0, 14, 30, 14)}), 1, 0, {0, 0, 0}},
        {"row 15, through the middle points", items({line(0, 15, 30, 15)}), 1, 1, {96, 0, 0}},
        {"row 16, below the middle points", items({line(0, 16, 30, 16)}), 1, 0, {0, 0, 0}},
        {"row 0, through the upper points", items({line(0, 0, 30, 0)}), 2, 0, {20, 0, 0}},
        {"row 1, below the upper points", items({line(0, 1, 30, 1)}), 2, 0, {0, 0, 0}},
        {"row 29, above the lower points", items({line(0, 29, 30, 29)}), 2, 0, {0, 0, 0}},
        {"row 30, through the lower points", items({line(0, 30, 30, 30)}), 2, 0, {10, 0, 0}},
        {"rows 14 and 16 together", items({line(0, 14, 30, 14), line(0, 16, 30, 16)}), 2, 0, {0, 0, 0}},
        {"a slanted wire from the left middle to the upper right", items({line(0, 15, 30, 0)}), 2, 0,
         {48, 0, 0}},
        {"the same wire one row higher", items({line(0, 14, 30, 0)}), 2, 0, {0, 0, 0}},
        {"a roof through the middle points", items({line(0, 15, 15, 0), line(15, 0, 30, 15)}), 2, 1,
         {96, 0, 0}},
        {"a coil's circle between two wires",
         items({line(0, 15, 5, 15), circle(5, 5, 25, 25), line(25, 15, 30, 15)}), 1, 1, {96, 0, 0}},
        {"two wires whose ends meet only at a dot's corners",
         items({line(0, 15, 14, 15), line(15, 14, 15, 14), line(16, 15, 30, 15)}), 1, 0, {0, 0, 0}},
    };
    for (const Wiring& c : cases) {
        EXPECT_EQ(SymbolConnectsLeftToRight(c.steps), c.mapByte) << c.what;
        EXPECT_EQ(groups(c.steps, c.symbolClass), c.groups) << c.what;
    }
}

// Which joins a new drawing loses against what a symbol stored: the two
// middle points for map value 255, each pair of points of a group for 254,
// none for a class whose map value is fixed.
TEST_F(ConductionTest, TheJoinsAChangedDrawingLosesArePairsOfPoints) {
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char* what;
        int32_t symbolClass;
        SymbolConduction before, after;
        Pairs lost;
    };
    // Groups are compared as pairs of points, not slot by slot, so a changed order loses nothing
    // and new joins are not reported. For example 42 is 2 + 8 + 32, points 1, 3 and 5; when 10
    // remains, the pair 1 and 3 survives, and 1 with 5 and 3 with 5 are lost.
    const std::vector<Case> cases = {
        {"255, conducting no longer", 4, {1, {}}, {0, {}}, {{5, 6}}},
        {"255, conducting now", 4, {0, {}}, {1, {}}, {}},
        {"255, conducting still", 4, {1, {}}, {1, {}}, {}},
        {"254, the upper pole parted", 2, {254, {10, 20, 96}}, {254, {10, 96, 0}}, {{2, 4}}},
        {"254, a group of three split", 2, {254, {42, 0, 0}}, {254, {10, 0, 0}}, {{1, 5}, {3, 5}}},
        {"254, groups found in another order", 2, {254, {10, 20, 0}}, {254, {20, 10, 0}}, {}},
        {"254, a pole added", 2, {254, {10, 0, 0}}, {254, {10, 20, 0}}, {}},
        {"a fixed map value", 0, {1, {}}, {0, {}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LostJoins(c.before, c.after, c.symbolClass), c.lost) << c.what;
}

TEST_F(ConductionTest, AStoredConductionIsTheMapByteAndForMapValue254TheGroups) {
    SYMBOLPROPERTIES_PACKED properties{};
    // The same three values are passed for both classes. Class 2 has map value 254 and takes them
    // as its groups; class 4 has 255, so its groups come out as zeros and the map byte alone
    // tells.
    properties.Value1 = 10, properties.Value2 = 20, properties.Value3 = 96;
    EXPECT_EQ(StoredConduction(254, properties, 2), (SymbolConduction{254, {10, 20, 96}}));
    EXPECT_EQ(StoredConduction(1, properties, 4), (SymbolConduction{1, {0, 0, 0}}));
}

}  // namespace
