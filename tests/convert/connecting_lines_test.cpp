#include <gtest/gtest.h>

#include <cstdint>

#include "convert/rungcoreconvert.h"

namespace {

TEST(convertConnectingLine, SetsTheStateFromTheFlags) {
    struct Case {
        uint8_t line;
        int32_t b0, b1, b2, b3, keep;
        uint8_t expected;
    };
    const Case cases[] = {
        {0x00, 1, 0, 0, 0, 1, 0x01},
        {0xA6, 1, 1, 0, 1, 1, 0xAB},   // saved copy kept, state replaced
        {0xA6, 1, 1, 0, 1, 0, 0x0B},   // saved copy cleared
        {0xFF, 0, 0, 0, 0, 1, 0xF0},
        {0x00, -1, 2, 0, 0, 0, 0x03},  // any non-zero flag sets its bit
        {0x50, 0, 0, 1, 0, -1, 0x54},  // any non-zero keep keeps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << int(c.line) << " keep " << c.keep);
        uint8_t line = c.line;
        EXPECT_EQ(SETCONNECTINGLINE(&line, c.b0, c.b1, c.b2, c.b3, c.keep), c.expected);
        EXPECT_EQ(line, c.expected);

        int32_t wide = c.line;
        EXPECT_EQ(SETCONNECTINGLINELONG(&wide, c.b0, c.b1, c.b2, c.b3, c.keep), c.expected);
        EXPECT_EQ(wide, c.expected);
    }
}

TEST(convertConnectingLine, ByteFormWritesOneByteOnly) {
    uint8_t bytes[3] = {0x11, 0xF9, 0x22};
    SETCONNECTINGLINE(&bytes[1], 0, 1, 0, 0, 0);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[2], 0x22);
}

TEST(convertConnectingLine, LongFormLeavesTheHighBits) {
    int32_t line = 0x12345678;
    SETCONNECTINGLINELONG(&line, 1, 0, 0, 0, 0);
    EXPECT_EQ(line, 0x12345601);
    line = 0x12345678;
    SETCONNECTINGLINELONG(&line, 1, 0, 0, 0, 1);
    EXPECT_EQ(line, 0x12345671);
}

TEST(convertConnectingLine, ClearBufferDropsOnlyTheSavedCopy) {
    uint8_t line = 0xB9;
    EXPECT_EQ(CLEARCONNECTINGLINEBUFFER(&line), 0x09);
    EXPECT_EQ(line, 0x09);
    // The low byte of a 32-bit interface field, as the program passes it.
    int32_t field = 0xF5;
    CLEARCONNECTINGLINEBUFFER(reinterpret_cast<uint8_t*>(&field));
    EXPECT_EQ(field, 0x05);
}

TEST(convertDashedLineEnds, ExchangedWhenTheRotationExchangesTheEnds) {
    // Bits 4 and 5 are the left/top and right/bottom line ends.
    struct Case {
        int32_t layer, rotated;
        bool exchanged;
    };
    const Case cases[] = {
        {0, 0, false}, {1, 0, false},  // unturned
        {0, 1, true},  {1, 1, true},   // half turn
        {0, 4, true},  {1, 4, false},  // vertical flip
        {0, 8, false}, {1, 8, true},   // horizontal flip
        {0, 2, false}, {1, 3, false},  // bit 1: drawn as designed
        {0, 5, true},  {1, 5, true},   // bit 0 wins over bit 2
        {1, 12, false}, {0, 12, true}, // bit 2 wins over bit 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " rotated " << c.rotated);
        const int32_t dashed = 0x4F | (1 << 4);  // left/top end dashed, other bits set
        const int32_t expected = c.exchanged ? (0x4F | (1 << 5)) : dashed;
        const int32_t turned = ROTATEEXTRALINESTYLEBITS(c.layer, c.rotated, dashed);
        EXPECT_EQ(turned, expected);
        // Applying it again undoes it, as the symbol menu relies on.
        EXPECT_EQ(ROTATEEXTRALINESTYLEBITS(c.layer, c.rotated, turned), dashed);
    }
}

TEST(convertDashedLineEnds, BothOrNeitherEndStaysAsItIs) {
    EXPECT_EQ(ROTATEEXTRALINESTYLEBITS(1, 1, 0x30), 0x30);
    EXPECT_EQ(ROTATEEXTRALINESTYLEBITS(1, 1, 0x0F), 0x0F);
}

}  // namespace
