/*
 * Checks that a packed 32-bit color splits into red, green and blue from its three low bytes, red
 * in the lowest, by comparing the outputs with a table of known colors.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "convert/rungcoreconvert.h"

namespace {

TEST(convertColor, SplitsRedGreenBlueFromTheLowBytes) {
    struct Case {
        uint32_t color;
        int32_t red, green, blue;
    };
    const Case cases[] = {
        {0x00000000u, 0, 0, 0},       {0x00FFFFFFu, 255, 255, 255},
        {0x000000FFu, 255, 0, 0},     {0x0000FF00u, 0, 255, 0},
        {0x00FF0000u, 0, 0, 255},     {0x00123456u, 0x56, 0x34, 0x12},
        {0xFF808080u, 128, 128, 128},  // the top byte is not a component
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        // No component can be -1, so an output the routine failed to store shows up even for
        // black.
        int32_t r = -1, g = -1, b = -1;
        EXPECT_EQ(GETRGBFROMCOLOR(static_cast<int32_t>(c.color), &r, &g, &b), 0);
        EXPECT_EQ(r, c.red);
        EXPECT_EQ(g, c.green);
        EXPECT_EQ(b, c.blue);
    }
}

}  // namespace
