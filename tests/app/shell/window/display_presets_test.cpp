/*
 * Checks the whole-number sum taken over a display layout table and the names given to its
 * entries. The sum tests fill entry 0 of a local table with values small enough to add by hand.
 */
#include <gtest/gtest.h>

#include "app/files/custom_display_settings.h"
#include "app/shell/window/display_presets.h"

namespace {

using namespace qv::app;

TEST(DisplayPresets, TextFormatSumRoundsHalvesToEven) {
    DisplayLayoutTable table;
    DisplayLayout& custom = table.Layouts[0];
    custom.SymbolSize = {31, 30, 24, 15};  // 100
    custom.Description.FontSize = 8.5f;    // 108.5 rounds to 108
    EXPECT_EQ(TextFormatSum(table), 108);
    custom.Description.FontSize = 9.5f;  // 109.5 rounds to 110
    EXPECT_EQ(TextFormatSum(table), 110);
}

// The total is rounded after each font size is added, not once at the end: adding everything first
// gives 43.5, which would round to 44 instead of 42.
TEST(DisplayPresets, TextFormatSumTakesEveryCountedTerm) {
    DisplayLayoutTable table;
    DisplayLayout& c = table.Layouts[0];
    c.SymbolSize = {1, 2, 3, 4};
    c.Description = {};
    c.Description.FontSize = 0.5f;  // 10.5 -> 10
    c.Description.FontColor = 1;
    c.Description.FontOptions = 16;
    c.Description.BoxWidth[1] = 5;
    c.Description.BoxWidth[2] = 1000;  // elements 2 and 3 of the description do not count
    c.WireId.FontSize = 2.5f;          // 32 + 2.5 = 34.5 -> 34
    c.WireId.BoxHeight[3] = 7;
    c.TerminalId.FontSize = 1.5f;  // 41 + 1.5 = 42.5 -> 42
    c.TerminalId.FontIndex = 99;   // not counted
    c.TerminalId.CharHeight = 99;
    EXPECT_EQ(TextFormatSum(table), 42);
}

// The indices fit runs of fifteen numbered names, the last two ending at 37 and 52.
TEST(DisplayPresets, ListNames) {
    EXPECT_EQ(DisplayLayoutName(0), "Custom Display Settings");
    EXPECT_EQ(DisplayLayoutName(7), "DOS Quellorvane Version");
    EXPECT_EQ(DisplayLayoutName(8), "Proportional Spacing #1");
    EXPECT_EQ(DisplayLayoutName(37), "Horizontal Spacing #15");
    EXPECT_EQ(DisplayLayoutName(52), "Vertical Spacing #15");
}

}  // namespace
