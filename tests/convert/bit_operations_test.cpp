/*
 * Checks the bit helpers, which number bits from the lowest bit of the byte at the given address.
 * The tests fix the return values, the bytes left in memory, and the results for negative bit
 * numbers and for shift counts outside 0 to 31.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "convert/rungcoreconvert.h"

namespace {

TEST(convertExamineBit, ReadsBitNModEightOfByteNDivEight) {
    const std::array<uint8_t, 3> bytes{0x01, 0x80, 0x04};
    EXPECT_EQ(EXAMINEBIT(bytes.data(), 0), 1);
    EXPECT_EQ(EXAMINEBIT(bytes.data(), 1), 0);
    EXPECT_EQ(EXAMINEBIT(bytes.data(), 15), 1);
    // Bit 18 is bit 2 of byte 2, since 18 / 8 = 2 and 18 % 8 = 2, and 0x04 has just that bit set.
    EXPECT_EQ(EXAMINEBIT(bytes.data(), 18), 1);
    EXPECT_EQ(EXAMINEBIT(bytes.data(), 23), 0);
}

TEST(convertExamineBit, SetBitGivesExactlyOne) {
    // Callers compare with 1, so no other non-zero value will do.
    const int32_t value = static_cast<int32_t>(0x80008000u);
    EXPECT_EQ(EXAMINEBIT(&value, 15), 1);
    EXPECT_EQ(EXAMINEBIT(&value, 31), 1);
    EXPECT_EQ(EXAMINEBIT(&value, 14), 0);
}

TEST(convertExamineBit, NegativeBitNamesNothing) {
    // Every bit of -1 is set, so a 0 can only come from the handling of the negative number.
    const int32_t value = -1;
    EXPECT_EQ(EXAMINEBIT(&value, -1), 0);
}

TEST(convertChangeBit, SetClearToggleTouchOnlyThatBit) {
    int32_t value = 0x5A5A5A5A;
    EXPECT_EQ(SETBIT(&value, 0), 1);
    EXPECT_EQ(value, 0x5A5A5A5B);
    // The return value is the bit's new state, not its old one: 0 after a clear, and for the
    // toggles below 1, then 0.
    EXPECT_EQ(CLEARBIT(&value, 30), 0);
    EXPECT_EQ(value, 0x1A5A5A5B);
    EXPECT_EQ(TOGGLEBIT(&value, 8), 1);
    EXPECT_EQ(value, 0x1A5A5B5B);
    EXPECT_EQ(TOGGLEBIT(&value, 8), 0);
    EXPECT_EQ(value, 0x1A5A5A5B);
}

TEST(convertChangeBit, WritesOnlyTheByteHoldingTheBit) {
    // A byte field of a packed record: its neighbours must survive.
    std::array<uint8_t, 4> bytes{0xAA, 0x00, 0xBB, 0xCC};
    SETBIT(&bytes[1], 3);
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0xAA, 0x08, 0xBB, 0xCC}));
    CLEARBIT(&bytes[1], 3);
    TOGGLEBIT(&bytes[1], 7);
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0xAA, 0x80, 0xBB, 0xCC}));
}

TEST(convertChangeBit, NegativeBitChangesNothing) {
    int32_t value = 0x12345678;
    SETBIT(&value, -3);
    CLEARBIT(&value, -3);
    TOGGLEBIT(&value, -3);
    EXPECT_EQ(value, 0x12345678);
}

TEST(convertShiftBitsLeft, ShiftsInPlaceAndReturnsTheValue) {
    struct Case {
        int32_t value;
        int32_t count;
        int32_t expected;
    };
    // Bits pushed past the top are lost, counts of 32 and more give 0, and a negative count leaves
    // the value alone. The C++ shift operator defines no result for such counts, so the function
    // must handle them itself.
    const Case cases[] = {
        {0x0B, 4, 0xB0},  // a line state becomes its saved copy
        {0x1234, 0, 0x1234},
        {1, 31, static_cast<int32_t>(0x80000000u)},
        {static_cast<int32_t>(0xF0000001u), 4, 0x10},
        {-1, 32, 0},
        {7, 40, 0},
        {7, -1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " << " << c.count);
        int32_t value = c.value;
        EXPECT_EQ(SHIFTBITSLEFT(&value, c.count), c.expected);
        EXPECT_EQ(value, c.expected);
    }
}

}  // namespace
