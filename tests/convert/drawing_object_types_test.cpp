/*
 * Checks how drawing object types are classed as proportional, filled or convertible, and how a
 * type is turned into its outline or filled form, using one table row per type plus numbers
 * outside 1..20.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "convert/rungcoreconvert.h"

namespace {

TEST(convertDrawingObjectTypes, EveryTypeClassified) {
    struct Case {
        int32_t type;
        int32_t proportional, filled, convertible, asOutline, asFilled;
    };
    // Convertible types come in pairs, outline n and filled n + 1: 15 and 16 both give 15 for the
    // outline and 16 for the filled form. Types without a partner convert to 0.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0},    {2, 0, 0, 0, 0, 0},    {3, 0, 0, 1, 3, 4},
        {4, 0, 1, 1, 3, 4},    {5, 0, 0, 1, 5, 6},    {6, 0, 1, 1, 5, 6},
        {7, 0, 0, 0, 0, 0},    {8, 0, 0, 1, 8, 9},    {9, 0, 1, 1, 8, 9},
        {10, 0, 0, 0, 0, 0},   {11, 0, 0, 0, 0, 0},   {12, 0, 0, 0, 0, 0},
        {13, 0, 0, 0, 0, 0},   {14, 0, 0, 0, 0, 0},   {15, 1, 0, 1, 15, 16},
        {16, 1, 1, 1, 15, 16}, {17, 1, 0, 1, 17, 18}, {18, 1, 1, 1, 17, 18},
        {19, 1, 0, 1, 19, 20}, {20, 1, 1, 1, 19, 20}, {0, 0, 0, 0, 0, 0},
        {21, 0, 0, 0, 0, 0},   {-4, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        EXPECT_EQ(ISDRAWINGOBJECTAPROPORTIONALTYPE(c.type), c.proportional);
        EXPECT_EQ(ISDRAWINGOBJECTAFILLEDTYPE(c.type), c.filled);
        // The program relies on exactly 1 here.
        EXPECT_EQ(ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE(c.type), c.convertible);
        EXPECT_EQ(CONVERTDRAWINGOBJECTFILLEDTYPE(c.type, 0), c.asOutline);
        EXPECT_EQ(CONVERTDRAWINGOBJECTFILLEDTYPE(c.type, 1), c.asFilled);
        // Any non-zero flag asks for the filled form, so -1 must answer as 1 does.
        EXPECT_EQ(CONVERTDRAWINGOBJECTFILLEDTYPE(c.type, -1), c.asFilled);
    }
}

}  // namespace
