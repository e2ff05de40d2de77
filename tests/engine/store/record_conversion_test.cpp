/*
 * Checks the converters that move engine records between a packed byte layout and a wider
 * interface layout. A table holds, for each record family, packed bytes, expected interface values
 * and both converters behind one untyped signature; a parameterised test widens the bytes,
 * compares the values, narrows them and expects the starting bytes again. The separate tests cover
 * what such a round trip cannot show, such as values or texts too big for the packed field, and an
 * older cell layout converted into a packed cell that already holds data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/rungcore.h"
#include "tests/support/byte_builder.h"

using qv::test::ByteBuilder;
using qv::test::bytesOf;

namespace {

// One record family: packed bytes laid out by hand from the field tables,
// and the interface values (offset, 32-bit value) they must widen to.
struct FamilyCase {
    std::string name;
    size_t packedSize;
    // Sizes the buffer that widen writes into, so a number below the real interface record would
    // let it write past the end.
    size_t ifaceSize;
    std::function<void(const void*, void*)> widen;
    std::function<void(const void*, void*)> narrow;
    ByteBuilder packed;
    // A sample, not a full field list: a packed byte left out here is still compared when the
    // whole record is narrowed.
    std::vector<std::pair<size_t, int32_t>> expected;
    std::vector<std::pair<size_t, std::string>> expectedTexts;
};

// Hides the record types so that converters with different signatures fit one field of FamilyCase.
// The types are deduced from the function pointer, which keeps the casts in step with the
// converter.
template <class P, class I>
std::function<void(const void*, void*)> widenFn(void (*f)(const P*, I*)) {
    return [f](const void* s, void* d) { f(static_cast<const P*>(s), static_cast<I*>(d)); };
}
template <class I, class P>
std::function<void(const void*, void*)> narrowFn(void (*f)(const I*, P*)) {
    return [f](const void* s, void* d) { f(static_cast<const I*>(s), static_cast<P*>(d)); };
}

// Copies the bytes out because an offset in a byte vector promises no alignment. The caller must
// keep at + 4 within the vector.
int32_t i32At(const std::vector<uint8_t>& bytes, size_t at) {
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Sizes and offsets are plain numbers, not taken from the structs, so a field that shifts in a
// struct fails the test instead of moving the expectation with it.
std::vector<FamilyCase> families() {
    std::vector<FamilyCase> cases;

    {   // A cell: every width of the packed form, and the four fields kept narrow.
        FamilyCase c{"LADINDEX", 57, 128, widenFn(&SHORTTOLONGLADINDEX),
                     narrowFn(&LONGTOSHORTLADINDEX), ByteBuilder(57), {}, {}};
        // High values separate the two kinds of widening: byte 200 must arrive as 200, while the
        // 16-bit -25536 must stay negative. Bytes 7 to 12 are a run of six with its first and last
        // set, landing at 24 and 24 + 5 * 4 = 44.
        c.packed.i16(0, -4).u8(2, 0x2C).u8(3, 0x09).u8(4, 7).u8(5, 0x30).u8(6, 0x55)
            .u8(7, 1).u8(12, 200).i16(13, 12).i16(21, -3).i16(23, -25536).i16(25, 9)
            .u8(27, 255).u8(28, 2).i32(29, 171).u8(33, 7).u8(34, 3).u8(35, 1).i16(36, 300)
            .u8(38, 254).i16(39, 4).f32(41, 2.5f).f32(45, 7.0f).u8(49, 5).u8(50, 0xAA)
            .i16(51, -2).i32(53, 0x12345678);
        // The floats at packed 41 and 45 and the four bytes from 49 have no entry here; the
        // comparison after narrowing covers them.
        c.expected = {{0, -4},   {4, 44},  {8, 9},      {12, 7},    {16, 0x30}, {20, 0x55},
                      {24, 1},   {44, 200}, {48, 12},   {64, -3},   {68, -25536}, {72, 9},
                      {76, 255}, {80, 2},  {84, 171},   {88, 7},    {92, 3},    {96, 1},
                      {100, 300}, {104, 254}, {108, 4}, {124, 0x12345678}};
        cases.push_back(c);
    }
    {   // A symbol: names widen with blanks, the part data block moves to 100.
        FamilyCase c{"LADSYMBOL", 186, 220, widenFn(&SHORTTOLONGLADSYMBOL),
                     narrowFn(&LONGTOSHORTLADSYMBOL), ByteBuilder(186), {}, {}};
        // Letters fill both names completely, so the blanks expected after them must come from the
        // conversion: 50 + 6 makes 56 and 25 + 7 makes 32. The two 40-byte blocks gain none.
        c.packed.fill(0, 50, 'L').fill(50, 25, 'S').u8(75, 10).u8(76, 24).i16(77, 31)
            .fill(79, 40, 'O').fill(119, 40, 'C').i32(159, 15000).i32(163, 0)
            .i16(167, -1).i16(169, 2).i16(175, 5).i32(177, 70000).i32(181, -9).u8(185, 1);
        c.expected = {{88, 10}, {92, 24}, {96, 31}, {180, 15000}, {188, -1}, {192, 2},
                      {204, 5}, {208, 70000}, {212, -9}, {216, 1}};
        c.expectedTexts = {{0, std::string(50, 'L') + std::string(6, ' ')},
                           {56, std::string(25, 'S') + std::string(7, ' ')},
                           {100, std::string(40, 'O')},
                           {140, std::string(40, 'C')}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"SYMBOLDRAW", 26, 48, widenFn(&SHORTTOLONGSYMBOLDRAW),
                     narrowFn(&LONGTOSHORTSYMBOLDRAW), ByteBuilder(26), {}, {}};
        // The four text bytes cross unchanged and are checked below as one number: 'R' is 0x52 and
        // '1' is 0x31, which reads as 0x3152 with the low byte first.
        c.packed.u8(0, 3).u8(1, 0x0A).i16(2, 30).i16(4, -1).i16(16, 15).i32(18, 0x00FF00)
            .text(22, "R1\0\0");
        c.expected = {{0, 3}, {4, 10}, {8, 30}, {12, -1}, {36, 15}, {40, 0x00FF00},
                      {44, 0x3152}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"SYMBOLDRAWEDIT", 36, 68, widenFn(&SHORTTOLONGSYMBOLDRAWEDIT),
                     narrowFn(&LONGTOSHORTSYMBOLDRAWEDIT), ByteBuilder(36), {}, {}};
        c.packed.i16(0, 2).i16(2, -1).i16(4, 16).u8(6, 10).u8(7, 4).i16(8, 100).i16(14, -5)
            .i16(16, 3).i16(22, 9).i16(26, 1).i32(28, 0xFF).i32(32, 0x808080);
        c.expected = {{0, 2},  {4, -1}, {8, 16}, {12, 10}, {16, 4},   {20, 100},
                      {32, -5}, {36, 3}, {48, 9}, {56, 1}, {60, 0xFF}, {64, 0x808080}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"POWERPOINT", 19, 56, widenFn(&SHORTTOLONGPOWERPOINT),
                     narrowFn(&LONGTOSHORTPOWERPOINT), ByteBuilder(19), {}, {}};
        c.packed.u8(0, 3).i16(1, 2).u8(3, 1).u8(4, 3).u8(5, 4).u8(6, 7).u8(7, 1).u8(8, 1)
            .u8(9, 12).i16(10, 5).u8(12, 1).i16(13, 2).i16(15, 9).i16(17, 33);
        c.expected = {{0, 3},  {4, 2},  {8, 1},  {12, 3}, {16, 4},  {20, 7},  {24, 1},
                      {28, 1}, {32, 12}, {36, 5}, {40, 1}, {44, 2}, {48, 9}, {52, 33}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"XFMR", 24, 60, widenFn(&SHORTTOLONGXFMR), narrowFn(&LONGTOSHORTXFMR),
                     ByteBuilder(24), {}, {}};
        // Seven two-letter labels fill 14 packed bytes. Each gains two blanks, so the wide text
        // runs from 32 to 32 + 28 = 60, the record's end.
        c.packed.i16(0, 8).u8(2, 1).i16(3, 4).u8(5, 6).u8(6, 2).u8(7, 1).u8(8, 1).u8(9, 7)
            .text(10, "H1H2X1X2X3X4X5");
        c.expected = {{0, 8}, {4, 1}, {8, 4}, {12, 6}, {16, 2}, {20, 1}, {24, 1}, {28, 7}};
        c.expectedTexts = {{32, "H1  H2  X1  X2  X3  X4  X5  "}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"PBASSIGNMENT", 153, 320, widenFn(&SHORTTOLONGPBASSIGNMENT),
                     narrowFn(&LONGTOSHORTPBASSIGNMENT), ByteBuilder(153), {}, {}};
        // The 16-bit slots from 0 to 20 are a run of eleven that becomes 0 to 40, and the bytes
        // from 22 to 32 become 44 to 84. Values at the ends of a run expose a loop that stops
        // early.
        c.packed.i16(0, 3).i16(20, 99).u8(22, 1).u8(32, 0).i16(33, 4).i16(53, 77).u8(55, 14)
            .u8(66, 2).u8(76, 1).fill(77, 60, 'P').i16(137, -7).i16(149, 6).u8(151, 9)
            .u8(152, 2);
        c.expected = {{0, 3},   {40, 99}, {44, 1},  {88, 4},   {128, 77}, {132, 14},
                      {176, 2}, {216, 1}, {284, -7}, {308, 6}, {312, 9},  {316, 2}};
        c.expectedTexts = {{220, std::string(60, 'P') + "    "}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"COMMONPOINT", 5, 12, widenFn(&SHORTTOLONGCOMMONPOINT),
                     narrowFn(&LONGTOSHORTCOMMONPOINT), ByteBuilder(5), {}, {}};
        c.packed.i16(0, 1000).u8(2, 1).i16(3, -2);
        c.expected = {{0, 1000}, {4, 1}, {8, -2}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"LADASSIGNMENT", 20, 48, widenFn(&SHORTTOLONGLADASSIGNMENT),
                     narrowFn(&LONGTOSHORTLADASSIGNMENT), ByteBuilder(20), {}, {}};
        c.packed.i16(0, 7).u8(2, 1).i16(3, 12).u8(5, 24).u8(6, 1).u8(7, 0x81).u8(8, 5)
            .u8(11, 6).f32(12, 1.25f).i32(16, -1);
        float quarter = 1.25f;
        // The float must cross as bits, not as a converted number, so the expected integer is the
        // bit pattern of 1.25, 0x3FA00000.
        int32_t quarterBits;
        std::memcpy(&quarterBits, &quarter, 4);
        c.expected = {{0, 7},  {4, 1},  {8, 12}, {12, 24},          {16, 1},
                      {20, 0x81}, {24, 5}, {36, 6}, {40, quarterBits}, {44, -1}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"DISPLAY", 18, 36, widenFn(&SHORTTOLONGDISPLAY),
                     narrowFn(&LONGTOSHORTDISPLAY), ByteBuilder(18), {}, {}};
        c.packed.i16(0, 80).i16(2, 60).i16(16, -95);
        c.expected = {{0, 80}, {4, 60}, {32, -95}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"SYMBOLSIZE", 8, 16, widenFn(&SHORTTOLONGSYMBOLSIZE),
                     narrowFn(&LONGTOSHORTSYMBOLSIZE), ByteBuilder(8), {}, {}};
        c.packed.i16(0, 31).i16(2, 20).i16(4, 15).i16(6, -1);
        c.expected = {{0, 31}, {4, 20}, {8, 15}, {12, -1}};
        cases.push_back(c);
    }
    {
        FamilyCase c{"FONTOPTIONS", 48, 92, widenFn(&SHORTTOLONGFONTOPTIONS),
                     narrowFn(&LONGTOSHORTFONTOPTIONS), ByteBuilder(48), {}, {}};
        // The float at 2 already has four bytes and does not grow. From packed 6 on, the interface
        // offset is therefore twice the packed one minus 4: 6 becomes 8 and 46 becomes 88.
        c.packed.i16(0, 2).f32(2, 8.5f).i16(6, 12).i16(8, 0x31).i16(10, -3).i16(16, 4)
            .i16(18, 5).i16(26, 40).i16(34, 14).i16(40, 15).i16(42, 6).i16(44, 11).i16(46, 13);
        c.expected = {{0, 2},  {8, 12},  {12, 0x31}, {16, -3}, {28, 4}, {32, 5},
                      {48, 40}, {64, 14}, {76, 15}, {80, 6},  {84, 11}, {88, 13}};
        cases.push_back(c);
    }
    return cases;
}

// googletest finds this through the argument's namespace, so it must stay beside FamilyCase;
// otherwise a failure prints the case as raw bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class RecordFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(RecordFamily, HandLaidBytesWidenAndPackBackUnchanged) {
    const FamilyCase& c = GetParam();
    // Stops here on a mismatch, because widen would read past the end of a short buffer.
    ASSERT_EQ(c.packed.size(), c.packedSize);
    // The filler makes a skipped field visible, as it would read back as 0xEEEEEEEE.
    std::vector<uint8_t> iface(c.ifaceSize, 0xEE);
    c.widen(c.packed.bytes().data(), iface.data());
    for (const auto& [offset, value] : c.expected)
        EXPECT_EQ(i32At(iface, offset), value) << c.name << " interface offset " << offset;
    for (const auto& [offset, text] : c.expectedTexts)
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(iface.data() + offset), text.size()),
                  text)
            << c.name << " text at " << offset;

    // Filled again, so that a packed byte narrow fails to write differs from the source.
    std::vector<uint8_t> back(c.packedSize, 0xEE);
    c.narrow(iface.data(), back.data());
    EXPECT_EQ(back, c.packed.bytes()) << c.name;

    // Interface to packed and back again is also the identity.
    std::vector<uint8_t> iface2(c.ifaceSize, 0xEE);
    // Both interface buffers start from the same filler, so bytes that widen leaves alone compare
    // equal.
    c.widen(back.data(), iface2.data());
    EXPECT_EQ(iface2, iface) << c.name;
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, RecordFamily, ::testing::ValuesIn(families()),
                         [](const auto& param) { return param.param.name; });

// Values beyond the packed width are cut, not clamped: 300 is 0x12C and leaves 0x2C, and 40000 is
// 0x9C40, stored as 0x40 and then 0x9C.
TEST(RecordConversion, NarrowingKeepsTheLowBits) {
    LADINDEX cell{};
    cell.LtLine = 300;
    cell.Enabled = -1;
    cell.GroupNumber = 40000;
    LADINDEX_PACKED packed{};
    LONGTOSHORTLADINDEX(&cell, &packed);
    const auto bytes = bytesOf(packed);
    EXPECT_EQ(bytes[2], 0x2C);
    EXPECT_EQ(bytes[27], 0xFF);
    EXPECT_EQ(bytes[36], 0x40);
    EXPECT_EQ(bytes[37], 0x9C);

    LADINDEX back{};
    // The lost bits do not return: 0x2C reads as 44, 0xFF as 255 because the byte is unsigned, and
    // 0x9C40 as 40000 - 65536 = -25536.
    SHORTTOLONGLADINDEX(&packed, &back);
    EXPECT_EQ(back.LtLine, 44);
    EXPECT_EQ(back.Enabled, 255);
    EXPECT_EQ(back.GroupNumber, -25536);
}

TEST(RecordConversion, LongLibraryNameLosesItsTailAndShortTextsKeepZeroBytes) {
    LADSYMBOL symbol{};
    std::memset(symbol.LibraryName, 'A', 50);
    std::memcpy(symbol.LibraryName + 50, "TAIL!!", 6);
    // The X behind two zero bytes proves a copy by count; a string copy would stop after CR and
    // lose it.
    std::memcpy(symbol.SymbolName, "CR\0\0X", 5);
    std::memset(symbol.SymbolName + 5, ' ', 27);
    LADSYMBOL_PACKED packed{};
    LONGTOSHORTLADSYMBOL(&symbol, &packed);
    EXPECT_EQ(std::string(packed.LibraryName, 50), std::string(50, 'A'));

    LADSYMBOL back{};
    SHORTTOLONGLADSYMBOL(&packed, &back);
    EXPECT_EQ(std::string(back.LibraryName, 56), std::string(50, 'A') + "      ");
    EXPECT_EQ(std::string(back.SymbolName, 5), std::string("CR\0\0X", 5));
}

TEST(RecordConversion, CellSoundAndSpareFieldsSurviveByteForByte) {
    LADINDEX cell{};
    cell.SoundEffectIndex = 20;
    cell.Spare1 = 0xFE;
    cell.Spare2 = -12345;
    cell.Spare3 = -1;
    LADINDEX_PACKED packed{};
    LONGTOSHORTLADINDEX(&cell, &packed);
    LADINDEX back{};
    SHORTTOLONGLADINDEX(&packed, &back);
    EXPECT_EQ(back.SoundEffectIndex, 20);
    EXPECT_EQ(back.Spare1, 0xFE);
    EXPECT_EQ(back.Spare2, -12345);
    EXPECT_EQ(back.Spare3, -1);
}

TEST(RecordConversion, ClassInfoAndCrossoverSettingsWiden) {
    const ByteBuilder packed = ByteBuilder(49).u8(0, 10).text(1, "Contact N.O.").u8(41, 2)
                                   .u8(42, 1).u8(43, 3).u8(44, 0x1F).i32(45, 0x00010203);
    SYMBOLCLASSINFO info{};
    const auto packedInfo = packed.as<SYMBOLCLASSINFO_PACKED>();
    SHORTTOLONGSYMBOLCLASSINFO(&packedInfo, &info);
    EXPECT_EQ(info.Type, 10);
    EXPECT_EQ(std::string(info.Name, 12), "Contact N.O.");
    EXPECT_EQ(info.MaxFrames, 2);
    EXPECT_EQ(info.MapValue, 1);
    EXPECT_EQ(info.LineStyle, 3);
    EXPECT_EQ(info.TextBoxUsage, 0x1F);
    EXPECT_EQ(info.MenuInfo, 0x00010203);

    // Initialised by position, so the order must follow the members: BoxSize, MaxSelections,
    // Connection, NoConnection, Selection.
    const XOVER_STORE store{{15, 12}, 3, 1, 2, {0, 4, 5}};
    XOVER wide{};
    SHORTTOLONGXOVER(&store, &wide);
    EXPECT_EQ(wide.BoxSize[0], 15);
    EXPECT_EQ(wide.BoxSize[1], 12);
    EXPECT_EQ(wide.MaxSelections, 3);
    EXPECT_EQ(wide.Connection, 1);
    EXPECT_EQ(wide.NoConnection, 2);
    EXPECT_EQ(wide.Selection[0], 0);
    EXPECT_EQ(wide.Selection[1], 4);
}

// The 16-bit status at old byte 26 holds -1 and must not arrive as 65535. Neighbouring pointers
// get different values, 4 to 8, so a swap shows.
TEST(OldCellConversion, MovesEveryFieldAndSignExtendsStatus) {
    const ByteBuilder old = ByteBuilder(42).i16(0, 12).u8(2, 1).u8(3, 9).u8(4, 2).u8(5, 0x05)
                                .u8(6, 3).u8(11, 8).i16(12, 4).i16(14, 5).i16(16, 6).i16(18, 7)
                                .i16(20, 8).i16(22, -2).u8(24, 1).u8(25, 2).i16(26, -1).u8(28, 6)
                                .u8(29, 1).u8(30, 1).i16(31, 77).u8(33, 1).f32(34, 1.5f)
                                .f32(38, -3.0f);
    // Starts with nonzero values in fields that the old bytes do not supply, so the last checks
    // can tell a field the converter clears from one it leaves alone.
    LADINDEX_PACKED cell{};
    cell.DashedLines = 0x30;
    cell.Assignment2Ptr = 4;
    cell.BitProperty = 99;
    cell.SoundEffectIndex = 3;
    cell.Spare3 = 9;
    const auto oldCell = old.as<LADINDEX_OLD_PACKED>();
    CONVERTOLDLADINDEX(&oldCell, &cell);

    LADINDEX wide{};
    SHORTTOLONGLADINDEX(&cell, &wide);
    EXPECT_EQ(wide.SymbolPtr, 12);
    EXPECT_EQ(wide.LtLine, 1);
    EXPECT_EQ(wide.RbLine, 9);
    EXPECT_EQ(wide.LineStyle, 2);
    EXPECT_EQ(wide.LineShortBits, 5);
    EXPECT_EQ(wide.TestPointPtr[0], 3);
    EXPECT_EQ(wide.TestPointPtr[5], 8);
    EXPECT_EQ(wide.LtWirePtr, 4);
    EXPECT_EQ(wide.RbWirePtr, 5);
    EXPECT_EQ(wide.LtTerminalPtr, 6);
    EXPECT_EQ(wide.RbTerminalPtr, 7);
    EXPECT_EQ(wide.DescriptionPtr, 8);
    EXPECT_EQ(wide.AssignmentPtr, -2);
    EXPECT_EQ(wide.Enabled, 1);
    EXPECT_EQ(wide.Rotated, 2);
    EXPECT_EQ(wide.Status, -1);
    EXPECT_EQ(wide.Defective, 6);
    EXPECT_EQ(wide.GroupNumber, 77);
    EXPECT_EQ(wide.MapValue, 1);
    EXPECT_FLOAT_EQ(wide.Property1, 1.5f);
    EXPECT_FLOAT_EQ(wide.Property2, -3.0f);
    // Fields the old form lacks: cleared, or kept where the loader relies on
    // the fresh array's zeros.
    EXPECT_EQ(wide.BitProperty, 0);
    EXPECT_EQ(wide.SoundEffectIndex, 0);
    EXPECT_EQ(wide.Spare3, 0);
    EXPECT_EQ(wide.DashedLines, 0x30);
    EXPECT_EQ(wide.Assignment2Ptr, 4);
}

}  // namespace
