#include <gtest/gtest.h>

#include "app/core/util/color_schemes.h"
#include "app/core/util/color_utils.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using qv::app::HitTestSwatchGrid;
using qv::app::SwatchLayout;

// 16 swatches of 10 x 8 pixels, 8 a row, gaps 3 across and 2 down, from (5, 4).
constexpr SwatchLayout kLayout{5, 4, 0, 16, 8, 2, 10, 3, 8, 2};

TEST(SwatchHitTest, EdgesGapsAndRows) {
    struct Case {
        int32_t x, y, swatch;
    };
    const Case cases[] = {
        {5, 4, 0},      // first pixel
        {14, 11, 0},    // last pixel column and row of swatch 0
        {15, 4, -1},    // the gap after it
        {18, 4, 1},     // swatch 1 starts after the gap
        {5, 14, 8},     // swatch 8 opens the second row at the left
        {5, 12, -1},    // the gap between the rows
        {4, 4, -1},     // left of the grid
        {5 + 7 * 13 + 9, 14 + 7, 15},  // last pixel of the last swatch
        {5 + 7 * 13 + 9, 14 + 8, -1},
    };
    for (const Case& c : cases) {
        RUNGCORE_RECT rect{-1, -1, -1, -1};
        EXPECT_EQ(HitTestSwatchGrid(c.x, c.y, kLayout, rect), c.swatch) << c.x << "," << c.y;
        if (c.swatch < 0) {
            EXPECT_EQ(rect.Left, -1);
        }
    }
    RUNGCORE_RECT rect{};
    ASSERT_EQ(HitTestSwatchGrid(20, 15, kLayout, rect), 9);
    EXPECT_EQ(rect.Left, 18);
    EXPECT_EQ(rect.Top, 14);
    EXPECT_EQ(rect.Right, 27);
    EXPECT_EQ(rect.Bottom, 21);
}

TEST(DisplayedColours, TrueColourGivesEveryColourBack) {
    qv::test::ensureWidgetApplication();
    for (int32_t colour : {0x000000, 0xFFFFFF, 0x123456, 0x00FF00, 0xC0C0C0})
        EXPECT_EQ(qv::app::GetDisplayedColor(colour), colour);
    SCHEMEINFO scheme{};
    for (int i = 0; i < 64; ++i) scheme.Slot[i] = 0x010203 * i;
    const SCHEMEINFO before = scheme;
    qv::app::NormalizeSchemeColors(scheme);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(scheme.Slot[i], before.Slot[i]);
}

}  // namespace
