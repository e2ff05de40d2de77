/*
 * Checks quarter turns and flips of points inside a box. The turn routines change x and y in place
 * and take the box as left, top, right, bottom; two helpers wrap them so that tests can work with
 * point values. Turns are checked against known results and by undoing them, flips against max
 * minus the coordinate.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "convert/rungcoreconvert.h"

namespace {

struct Point {
    int32_t x, y;
};

// The point is passed by value, so the caller's point keeps its coordinates while the copy is
// turned.
Point turnCw(Point p, int32_t l, int32_t t, int32_t r, int32_t b) {
    ROTATEPOINTCW(&p.x, &p.y, l, t, r, b);
    return p;
}

Point turnCcw(Point p, int32_t l, int32_t t, int32_t r, int32_t b) {
    ROTATEPOINTCCW(&p.x, &p.y, l, t, r, b);
    return p;
}

TEST(convertTurnPoint, QuarterTurnsOfTheSymbolGrid) {
    // The 31-unit design grid: clockwise (x, y) -> (30 - y, x),
    // counter-clockwise (x, y) -> (y, 30 - x).
    struct Case {
        Point in, cw, ccw;
    };
    // For (7, 22), clockwise gives (30 - 22, 7) = (8, 7) and counter-clockwise gives (22, 30 - 7)
    // = (22, 23).
    const Case cases[] = {
        {{0, 0}, {30, 0}, {0, 30}},
        {{30, 0}, {30, 30}, {0, 0}},
        {{0, 15}, {15, 0}, {15, 30}},
        {{15, 15}, {15, 15}, {15, 15}},
        {{7, 22}, {8, 7}, {22, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
        const Point cw = turnCw(c.in, 0, 0, 30, 30);
        EXPECT_EQ(cw.x, c.cw.x);
        EXPECT_EQ(cw.y, c.cw.y);
        const Point ccw = turnCcw(c.in, 0, 0, 30, 30);
        EXPECT_EQ(ccw.x, c.ccw.x);
        EXPECT_EQ(ccw.y, c.ccw.y);
    }
}

TEST(convertTurnPoint, FourTurnsComeBackInAnOffsetBox) {
    const Point start{103, 207};
    Point p = start;
    // The box is square, so the same one serves for every turn: (103, 207) goes to (103, 203),
    // (107, 203), (107, 207) and back.
    for (int i = 0; i < 4; ++i) p = turnCw(p, 100, 200, 110, 210);
    EXPECT_EQ(p.x, start.x);
    EXPECT_EQ(p.y, start.y);
    const Point once = turnCw(start, 100, 200, 110, 210);
    EXPECT_EQ(once.x, 103);  // 100 + 210 - 207
    EXPECT_EQ(once.y, 203);  // 200 + 103 - 100
}

TEST(convertTurnPoint, NonSquareBoxTurnsIntoTheExchangedBox) {
    // Box 5 wide (0..4) and 3 high (0..2): a clockwise turn lands in the box
    // 3 wide and 5 high at the same corner; turning back with it restores.
    for (int32_t x = 0; x <= 4; ++x) {
        for (int32_t y = 0; y <= 2; ++y) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // The corner (4, 0) turns to (2, 4), and turning back in the 0..2 by 0..4 box gives
            // (4, 0) again.
            const Point cw = turnCw({x, y}, 0, 0, 4, 2);
            EXPECT_GE(cw.x, 0);
            EXPECT_LE(cw.x, 2);
            EXPECT_GE(cw.y, 0);
            EXPECT_LE(cw.y, 4);
            const Point back = turnCcw(cw, 0, 0, 2, 4);
            EXPECT_EQ(back.x, x);
            EXPECT_EQ(back.y, y);
        }
    }
}

TEST(convertFlipPoint, GivesMaxMinusTheCoordinate) {
    struct Case {
        int32_t coordinate, max, expected;
    };
    // A coordinate beyond max is not clamped: 40 in 30 gives -10.
    const Case cases[] = {{0, 30, 30}, {30, 30, 0}, {12, 30, 18}, {15, 30, 15}, {40, 30, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coordinate << " in " << c.max);
        int32_t v = c.coordinate;
        EXPECT_EQ(FLIPPOINTV(&v, c.max), c.expected);
        EXPECT_EQ(v, c.expected);
        int32_t h = c.coordinate;
        EXPECT_EQ(FLIPPOINTH(&h, c.max), c.expected);
        EXPECT_EQ(h, c.expected);
    }
}

}  // namespace
