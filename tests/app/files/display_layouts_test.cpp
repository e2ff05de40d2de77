/*
 * Checks that a display layout preset overwrites just the fields it holds. Preset and caller
 * records are filled from different bases, so a value tells by its size which side it came from.
 * The test empties the engine's font table, fills one preset, applies it to a size and three
 * formats, and then compares field by field. The font table is shared engine state, so the indexes
 * expected depend on the order in which names are entered.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/files/display_layouts.h"
#include "engine/rungcore.h"

using namespace qv::app;

namespace {

// A format whose every field says which record it came from.
FONTOPTIONS formatFilledWith(int32_t base) {
    // Offsets run from 0 to 52 and the bases used are at least 100 apart, so no two records share
    // a value: 1012 can only be box 2 of base 1000.
    FONTOPTIONS f{};
    f.FontIndex = base;
    f.FontSize = static_cast<float>(base) + 0.5f;
    f.FontColor = base + 1;
    f.FontOptions = base + 2;
    for (int i = 0; i < 4; ++i) {
        f.BoxLCofs[i] = base + 10 + i;
        f.BoxURofs[i] = base + 20 + i;
        f.BoxWidth[i] = base + 30 + i;
        f.BoxHeight[i] = base + 40 + i;
    }
    f.AveCharWidth = base + 50;
    f.MaxCharWidth = base + 51;
    f.CharHeight = base + 52;
    return f;
}

}  // namespace

// The preset gives the geometry, the fonts, their size, colour and options
// and the boxes a text uses; the measured character metrics and the
// description's boxes 2 and 3 stay the caller's.
TEST(DisplayLayouts, APresetCopiesOnlyWhatItHolds) {
    // Emptying the table first makes Arial entry 1, so the font entered next must get 2.
    SIZEFONTTABLEARRAY(0);
    ADDFONTNAMETOFONTTABLE("Arial");
    DisplayLayoutTable layouts{};
    DisplayLayout& preset = layouts.Layouts[3];
    preset.SymbolSize = {47, 40, 25, 23};
    preset.Description = formatFilledWith(100);
    preset.WireId = formatFilledWith(200);
    preset.TerminalId = formatFilledWith(300);
    preset.DescriptionFont = "Courier New         ";
    preset.WireIdFont = "Arial               ";
    preset.TerminalIdFont = "Courier New";

    SYMBOLSIZE size{1, 2, 3, 4};
    FONTOPTIONS formats[3] = {formatFilledWith(1000), formatFilledWith(2000), formatFilledWith(3000)};
    GetDisplayLayoutPreset(layouts, 3, size, formats[0], formats[1], formats[2]);

    EXPECT_EQ(size.Size, 47);
    EXPECT_EQ(size.HorizLine, 40);
    EXPECT_EQ(size.VertLine, 25);
    EXPECT_EQ(size.CenterOfs, 23);
    EXPECT_EQ(formats[0].FontIndex, 2) << "Courier New entered after Arial";
    EXPECT_EQ(formats[1].FontIndex, 1);
    EXPECT_EQ(formats[2].FontIndex, 2) << "trimmed, the same entry";
    struct Case {
        const char* name;
        int32_t from, kept, boxes;  // the preset's base, the caller's base, boxes copied
    } cases[] = {{"description", 100, 1000, 2}, {"wire id", 200, 2000, 4}, {"terminal id", 300, 3000, 4}};
    for (size_t n = 0; n < 3; ++n) {
        const Case& c = cases[n];
        const FONTOPTIONS& f = formats[n];
        EXPECT_EQ(f.FontSize, static_cast<float>(c.from) + 0.5f) << c.name;
        EXPECT_EQ(f.FontColor, c.from + 1) << c.name;
        EXPECT_EQ(f.FontOptions, c.from + 2) << c.name;
        for (int i = 0; i < 4; ++i) {
            // For the description, box 1 is copied and its BoxLCofs is 100 + 10 + 1 = 111, while
            // box 2 stays at 1000 + 10 + 2 = 1012.
            const int32_t base = i < c.boxes ? c.from : c.kept;
            EXPECT_EQ(f.BoxLCofs[i], base + 10 + i) << c.name << " box " << i;
            EXPECT_EQ(f.BoxURofs[i], base + 20 + i) << c.name << " box " << i;
            EXPECT_EQ(f.BoxWidth[i], base + 30 + i) << c.name << " box " << i;
            EXPECT_EQ(f.BoxHeight[i], base + 40 + i) << c.name << " box " << i;
        }
        EXPECT_EQ(f.AveCharWidth, c.kept + 50) << c.name;
        EXPECT_EQ(f.MaxCharWidth, c.kept + 51) << c.name;
        EXPECT_EQ(f.CharHeight, c.kept + 52) << c.name;
    }
}
