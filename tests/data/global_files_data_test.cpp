/*
 * Reads three of the data files built with the program through the program's own readers and
 * checks what they hold: the global tables, the colour schemes and the symbol editor's names. Each
 * test finds its file with shippedData and reads it afresh, and a failed read ends the test before
 * the data is looked at. The editor-names test also loads the engine's class table first, because
 * the names are judged against each class's frame count and line style.
 */
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/context/global_data_file.h"
#include "app/core/util/color_schemes.h"
#include "app/core/util/fixed_text.h"
#include "app/symbols/library/editor_names_file.h"
#include "engine/rungcore.h"
#include "tests/data/shipped_data.h"

using namespace qv::app;
using qv::test::shippedData;

namespace {

// The colours keep red in the low byte, so 0x800000 at index 1 is dark blue and 0x000080 at index
// 4 is dark red. The order is that of the sixteen QBasic colours, and the scheme test below relies
// on the index.
constexpr int32_t kStandard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

TEST(GlobalDataData, TablesAreCompleteAndTheCheckValueRight) {
    GlobalData data;
    ASSERT_EQ(ReadGlobalDataFile(shippedData("TQXGLB.DAT"), data), 0);
    EXPECT_EQ(data.Version, 1.3f);
    // Compared as raw bits, so a mismatch prints the stored pattern as a whole number and not as a
    // rounded decimal.
    EXPECT_EQ(std::bit_cast<uint32_t>(data.CheckValue), std::bit_cast<uint32_t>(12345.543f));
    for (int t = 1; t <= 20; ++t) {
        EXPECT_GE(data.ClassTypeTable[t].ForeColor, 0);
        EXPECT_LE(data.ClassTypeTable[t].BackColor, 15);
    }
    // Trimming first makes a name of nothing but blanks count as empty.
    for (int area = 2; area <= 11; ++area) EXPECT_FALSE(TrimBlanks(data.HotAreaNames[area]).empty()) << area;
    // One equality checks both directions: types 11 and 12 must have no name, and the other
    // eighteen must have one.
    for (int type = 1; type <= 20; ++type)
        EXPECT_EQ(data.DrawingObjectTypeNames[type].empty(), type == 11 || type == 12) << type;
    EXPECT_EQ(data.DrawingObjectStyleDefaults[0], (std::array<uint8_t, 2>{0, 1}));
    for (int window = 1; window <= 5; ++window) {
        const ToolWindowPlacement& p = data.ToolWindowPlacements[window];
        EXPECT_GT(p.Width, 0);
        EXPECT_GT(p.Height, 0);
        // Visible is a truth value stored as 0 or -1, so 1 would fail here.
        EXPECT_TRUE(p.Visible == 0 || p.Visible == -1);
    }
}

// Each preset is reduced to a key of 42 numbers: 2 line lengths, 8 for the two description boxes
// and 32 for the wire and terminal number boxes. The keys go into a set, so a preset with the same
// geometry as an earlier one fails to insert and is named by its number.
TEST(GlobalDataData, TheFiftyTwoPresetsAreToldApartByTheirGeometry) {
    GlobalData data;
    ASSERT_EQ(ReadGlobalDataFile(shippedData("TQXGLB.DAT"), data), 0);
    // The geometry a diagram is matched against its preset by.
    std::set<std::vector<int32_t>> seen;
    for (int i = 1; i <= 52; ++i) {
        const DisplayLayout& layout = data.DisplayLayouts.Layouts[i];
        std::vector<int32_t> key{layout.SymbolSize.HorizLine, layout.SymbolSize.VertLine};
        // Index 0 is the description box beside a vertical symbol and index 1 the one above a
        // horizontal symbol, as the limits checked further down use them.
        for (int k = 0; k < 2; ++k)
            key.insert(key.end(), {layout.Description.BoxLCofs[k], layout.Description.BoxURofs[k],
                                   layout.Description.BoxWidth[k], layout.Description.BoxHeight[k]});
        for (const FONTOPTIONS* f : {&layout.WireId, &layout.TerminalId})
            for (int k = 0; k < 4; ++k)
                key.insert(key.end(), {f->BoxLCofs[k], f->BoxURofs[k], f->BoxWidth[k], f->BoxHeight[k]});
        EXPECT_TRUE(seen.insert(key).second) << "preset " << i;
        EXPECT_EQ(layout.SymbolSize.Size, 31);
        EXPECT_EQ(layout.SymbolSize.CenterOfs, 15);
        EXPECT_GT(layout.Description.FontSize, 0.0f);
        EXPECT_FALSE(TrimBlanks(layout.DescriptionFont).empty());
        // A description above a horizontal symbol stays below the rung line above.
        EXPECT_GE(layout.Description.BoxURofs[1], -(layout.SymbolSize.Size + 2 * layout.SymbolSize.VertLine - 1 - 15))
            << "preset " << i;
        // One beside a vertical symbol stays between it and the vertical
        // symbol of the next column (a cell less a pixel to the right).
        const int32_t nextColumn = layout.SymbolSize.Size + 2 * layout.SymbolSize.HorizLine - 1;
        // The symbol covers pixels 0 to 30, so the box may start at 31. With a HorizLine of 10,
        // nextColumn is 31 + 20 - 1 = 50, and a box at 31 can be 19 wide, ending at 49.
        EXPECT_GE(layout.Description.BoxLCofs[0], layout.SymbolSize.Size) << "preset " << i;
        EXPECT_LT(layout.Description.BoxLCofs[0] + layout.Description.BoxWidth[0] - 1, nextColumn)
            << "preset " << i;
    }
    EXPECT_EQ(data.DisplayLayouts.CustomSet, 0);
    EXPECT_EQ(data.DisplayLayouts.Layouts[0].SymbolSize.HorizLine, data.DisplayLayouts.Layouts[1].SymbolSize.HorizLine);
}

TEST(SchemesData, OriginalColorsComesFirstWithItsColours) {
    const auto file = shippedData("Quellorvane Schemes.dat");
    // Scheme numbers start at 1. The lookup has to ignore case: the name is in lower case here,
    // and the next test finds the same record by its upper-case name.
    ASSERT_EQ(FindColorScheme(file, "original colors"), 1);
    SCHEMEINFO scheme{};
    ASSERT_EQ(ReadColorScheme(file, 1, scheme), 0);
    EXPECT_TRUE(IsListedScheme(scheme));
    EXPECT_EQ(SchemeScale(scheme), 1.0f);
    // Slots 13 to 28 hold the sixteen standard colours in order.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(scheme.Slot[13 + i], kStandard[i]);
    // Pairs of a slot and the standard colour it must hold. For example, {29, 7} wants 0xC0C0C0,
    // light grey, in the background slot.
    const std::tuple<int, int> words[] = {{29, 7}, {30, 10}, {31, 11}, {32, 12}, {37, 15}, {40, 12},
                                          {41, 6}, {42, 6},  {43, 8},  {44, 8},  {46, 15}, {47, 11},
                                          {48, 8}, {49, 15}, {51, 8}};
    for (const auto& [word, qb] : words) EXPECT_EQ(scheme.Slot[word], kStandard[qb]) << "word " << word;
    for (int word : {35, 36, 45, 50, 52, 53}) EXPECT_EQ(scheme.Slot[word], 0) << "word " << word;
}

TEST(SchemesData, EveryRecordIsAListedSchemeOfItsOwnName) {
    const auto file = shippedData("Quellorvane Schemes.dat");
    const auto records = static_cast<int32_t>(std::filesystem::file_size(file) / 256);
    EXPECT_GE(records, 4);
    // The division above drops a partial record at the end: 1100 bytes would still give 4 records,
    // and only this remainder, 76, would show it.
    EXPECT_EQ(std::filesystem::file_size(file) % 256, 0u);
    std::set<std::string> names;
    for (int32_t n = 1; n <= records; ++n) {
        SCHEMEINFO scheme{};
        ASSERT_EQ(ReadColorScheme(file, n, scheme), 0);
        EXPECT_TRUE(IsListedScheme(scheme));
        const std::string name = UpperAscii(TrimBlanks(SchemeName(scheme)));
        // Names are trimmed and upper-cased first, so two that differ only in case or padding
        // count as duplicates. The lookup by name returns a single number, so two records sharing
        // a name could not both be found.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(FindColorScheme(file, name), n);
        // Slot 13 is standard colour 0 and slot 29 the background; were they equal, anything drawn
        // in that colour would vanish.
        EXPECT_NE(scheme.Slot[29], scheme.Slot[13]) << name << ": black drawing on its background";
    }
}

TEST(EditorNamesData, EveryFrameAndEveryConnectionPointHasAName) {
    // The class queries below answer from this table, so it has to be loaded before the loop.
    ASSERT_TRUE(qv::test::loadShippedClassTable());
    SymbolEditorNames names;
    ASSERT_EQ(ReadSymbolEditorNames(shippedData("SYMEDIT.DAT"), names), 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(names.CheckValue), std::bit_cast<uint32_t>(12345.543f));
    for (int c = 1; c <= 61; ++c) {
        SCOPED_TRACE(c);
        if (GETCLASSTYPE(c) == 0) continue;
        const int frames = GETCLASSMAXFRAMES(c);
        // The names must stop exactly where the frames do: a class with 2 frames needs names 1 and
        // 2 filled and 3 to 8 empty.
        for (int f = 1; f <= 8; ++f) EXPECT_EQ(names.FrameNames[c][f].empty(), f > frames) << "frame " << f;
        SYMBOLLINECODE code{};
        GETSYMBOLLINECODESTRUCTURE(&code, GETCLASSLINESTYLE(c));
        // Names count from 1 and Point from 0, hence p - 1. Only a point with bit 2 set must have
        // a name; the others are not checked.
        for (int p = 1; p <= 6; ++p)
            if (code.Point[p - 1] & 2) {
                EXPECT_FALSE(names.ConnectionPointNames[c][p].empty()) << "point " << p;
            }
    }
}

}  // namespace
