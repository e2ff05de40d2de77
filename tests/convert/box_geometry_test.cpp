/*
 * Checks the ordering of box corners in 32-bit and 16-bit form, and the test for a point in a box.
 * Boxes include both of their edges throughout, which decides the extents as well as the hits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "convert/rungcoreconvert.h"

namespace {

TEST(convertBoxOrder, PutsTheSmallerCornerFirstInEachAxis) {
    struct Case {
        int32_t x1, y1, x2, y2;
    };
    const Case cases[] = {
        {10, 20, 30, 40},   // already ordered
        {30, 40, 10, 20},   // both axes reversed
        {30, 20, 10, 40},   // x only
        {10, 40, 30, 20},   // y only
        {-5, 7, -5, 7},     // a single point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        int32_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        // No ordered box has an extent below 1, so -1 shows up if an output is never written.
        int32_t width = -1, height = -1;
        EXPECT_EQ(SETBOXXYORDER(&x1, &y1, &x2, &y2, &width, &height), 0);
        EXPECT_EQ(x1, std::min(c.x1, c.x2));
        EXPECT_EQ(x2, std::max(c.x1, c.x2));
        EXPECT_EQ(y1, std::min(c.y1, c.y2));
        EXPECT_EQ(y2, std::max(c.y1, c.y2));
        // Both edges count: x from 10 to 30 is 21 wide, and a single point is 1 by 1.
        EXPECT_EQ(width, x2 - x1 + 1);
        EXPECT_EQ(height, y2 - y1 + 1);

        // The same corners go through the 16-bit form, which must agree with the 32-bit result;
        // the cases are small enough to fit.
        int16_t s1 = static_cast<int16_t>(c.x1), t1 = static_cast<int16_t>(c.y1);
        int16_t s2 = static_cast<int16_t>(c.x2), t2 = static_cast<int16_t>(c.y2);
        SETSHORTBOXXYORDER(&s1, &t1, &s2, &t2);
        EXPECT_EQ(s1, x1);
        EXPECT_EQ(t1, y1);
        EXPECT_EQ(s2, x2);
        EXPECT_EQ(t2, y2);
    }
}

TEST(convertBoxOrder, TheTwoExtraOutputsMayBeNull) {
    int32_t x1 = 5, y1 = 9, x2 = 1, y2 = 2;
    SETBOXXYORDER(&x1, &y1, &x2, &y2, nullptr, nullptr);
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(y1, 2);
    EXPECT_EQ(x2, 5);
    EXPECT_EQ(y2, 9);
}

TEST(convertBoxOrder, ShortCornersKeepTheirExtremes) {
    // The two x values lie 65535 apart, more than 16 bits can hold as a signed difference, so an
    // order taken from such a difference would come out wrong.
    int16_t x1 = INT16_MAX, y1 = 0, x2 = INT16_MIN, y2 = -1;
    SETSHORTBOXXYORDER(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, INT16_MIN);
    EXPECT_EQ(x2, INT16_MAX);
    EXPECT_EQ(y1, -1);
    EXPECT_EQ(y2, 0);
}

TEST(convertPointInBox, EdgesBelongToTheBox) {
    const RUNGCORE_RECT box{100, 200, 130, 230};  // a 31 x 31 symbol box
    struct Case {
        int32_t x, y, inside;
    };
    const Case cases[] = {
        {100, 200, 1}, {130, 230, 1}, {115, 215, 1}, {130, 200, 1}, {100, 230, 1},
        {99, 215, 0},  {131, 215, 0}, {115, 199, 0}, {115, 231, 0}, {-115, -215, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(PTINRECTSHORT(&box, c.x, c.y), c.inside);
    }
}

TEST(convertPointInBox, HoldsValuesBeyondSixteenBits) {
    const RUNGCORE_RECT box{40000, -40000, 70000, 40000};
    // Cut to 16 bits, 65536 would become 0 and fall left of the box, so a hit shows that the full
    // value is compared.
    EXPECT_EQ(PTINRECTSHORT(&box, 65536, 0), 1);
    // With its edges cut to 16 bits the box would run from -25536 to 4464 and wrongly take in this
    // point.
    EXPECT_EQ(PTINRECTSHORT(&box, 4464, 0), 0);  // 70000 cut to 16 bits
}

}  // namespace
