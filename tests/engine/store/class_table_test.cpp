/*
 * Feeds the engine data files built in memory and checks the tables that LOADDLLDATAFILE fills
 * from them. dataFile lays out a whole file, load writes it to a temporary folder and returns the
 * engine's result, and the class getters then show what was taken over. A result of 1 means loaded
 * and 2 a wrong check value; the other codes tell of a file that is missing or damaged. The tests
 * for refused files first load a good one, since what they check is that its contents remain.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/rungcore.h"
#include "tests/support/byte_builder.h"
#include "tests/support/temp_folder.h"

using qv::test::ByteBuilder;

namespace {

// A data file in the global layout: version, test spots (W, L, S), classes
// 0..C, the int16 table 0..K, line codes 0..N, check value.
ByteBuilder dataFile(int32_t classBound, float check) {
    ByteBuilder file;
    file.addF32(1.0f).addI32(1).addI32(1).addI32(2);
    // Bounds 1, 1 and 2 stand for 2 * 2 * 2 spots of two int16 each. These 32 bytes after the 16
    // before them put the class bound at offset 48, which the damage tests rely on.
    for (int i = 0; i < 2 * 2 * 2; ++i) file.addI16(static_cast<int16_t>(10 + i)).addI16(20);
    file.addI32(classBound);
    for (int32_t c = 0; c <= classBound; ++c) {
        // Values follow from the class number: class 24 gets type 24 % 21 = 3, line style 24 % 4 =
        // 0 and menu info 72.
        ByteBuilder record(49);
        record.u8(0, static_cast<uint8_t>(c % 21)).text(1, "Class " + std::to_string(c))
            .u8(41, 2).u8(42, 1).u8(43, static_cast<uint8_t>(c % 4)).u8(44, 0x1F).i32(45, c * 3);
        file.addText(record.str());
    }
    file.addI32(1).addI16(5).addI16(6);
    // Three line codes of six numbers: code 2 holds 20 to 25.
    file.addI32(2);
    for (int32_t n = 0; n <= 2; ++n)
        for (int32_t p = 0; p < 6; ++p) file.addI32(n * 10 + p);
    file.addF32(check);
    return file;
}

class ClassTable : public ::testing::Test {
protected:
    void SetUp() override { LIBMAIN(0, 1, 0); }
    // Writes to the same name each time, so a later load replaces the file of the earlier one.
    int32_t load(const ByteBuilder& file) {
        qv::test::writeBytes(folder.file("TQXXYDLL.DAT"), file.str());
        return LOADDLLDATAFILE(folder.file("TQXXYDLL.DAT").c_str());
    }
    qv::test::TempFolder folder;
};

TEST_F(ClassTable, CheckValueIsRoundedHalvesToEven) {
    struct Case {
        float check;
        int32_t result;
    };
    // A value passes when it rounds to 12346. Both 12345.5 and 12346.5 do, as halves go to the
    // even neighbour, while 12346.51 gives 12347 and 12345.4 gives 12345.
    const Case cases[] = {{12345.5f, 1}, {12346.5f, 1}, {12345.54296875f, 1},
                          {12346.51f, 2}, {12345.4f, 2}, {0.0f, 2},
                          // Equal to 12346 only in the low 16 bits.
                          {12346.0f + 65536.0f, 2}};
    for (const Case& c : cases) EXPECT_EQ(load(dataFile(61, c.check)), c.result) << c.check;
}

TEST_F(ClassTable, ReadsEveryTable) {
    ASSERT_EQ(load(dataFile(61, 12345.54321f)), 1);
    EXPECT_EQ(GETCLASSTYPE(24), 3);
    EXPECT_EQ(GETCLASSMAXFRAMES(24), 2);
    EXPECT_EQ(GETCLASSMAPVALUE(24), 1);
    // Class 23 here, because 24 % 4 is 0 and could not be told from an unset field.
    EXPECT_EQ(GETCLASSLINESTYLE(23), 3);
    EXPECT_EQ(GETCLASSTEXTBOXUSAGE(24), 0x1F);
    EXPECT_EQ(GETCLASSMENUINFO(24), 72);
    SYMBOLCLASSINFO info{};
    GETCLASSSTRUCTURE(7, &info);
    EXPECT_EQ(std::string(info.Name, 7), "Class 7");
    // One past the bound of 61 reads as 0.
    EXPECT_EQ(GETCLASSTYPE(62), 0);

    SYMBOLLINECODE code{};
    GETSYMBOLLINECODESTRUCTURE(&code, 2);
    EXPECT_EQ(code.Point[0], 20);
    EXPECT_EQ(code.Point[5], 25);
    code.Point[5] = 99;
    SETSYMBOLLINECODESTRUCTURE(&code, 2);
    SYMBOLLINECODE back{};
    GETSYMBOLLINECODESTRUCTURE(&back, 2);
    EXPECT_EQ(back.Point[5], 99);
}

TEST_F(ClassTable, ALargerClassBoundExtendsTheTable) {
    // Bound 70 exceeds the 61 of the other files, so the last class must be readable too: 70 * 3 =
    // 210.
    ASSERT_EQ(load(dataFile(70, 12346.0f)), 1);
    EXPECT_EQ(GETCLASSTYPE(70), 70 % 21);
    EXPECT_EQ(GETCLASSMENUINFO(70), 210);
}

TEST_F(ClassTable, MissingFileLeavesTheTablesAsTheyWere) {
    ASSERT_EQ(load(dataFile(61, 12346.0f)), 1);
    const int32_t result = LOADDLLDATAFILE(folder.file("absent.dat").c_str());
    EXPECT_NE(result, 1);
    EXPECT_NE(result, 2);
    EXPECT_EQ(result, 53);
    EXPECT_EQ(GETCLASSTYPE(24), 3);
    SYMBOLLINECODE code{};
    GETSYMBOLLINECODESTRUCTURE(&code, 1);
    EXPECT_EQ(code.Point[0], 10);
}

TEST_F(ClassTable, DamagedFilesAreRefusedWithoutReadingPastTheEnd) {
    ASSERT_EQ(load(dataFile(61, 12346.0f)), 1);
    const std::string good = dataFile(61, 12346.0f).str();

    // Cut short inside the class table: the earlier tables were read, the
    // class table keeps its previous contents.
    EXPECT_EQ(load(ByteBuilder().addText(good.substr(0, 60 + 49 * 10))), 62);
    // Class 24 lies beyond the ten whole records of the cut file, so a table replaced halfway
    // would show here.
    EXPECT_EQ(GETCLASSTYPE(24), 3);

    // A class bound far beyond the bytes there.
    ByteBuilder huge = dataFile(61, 12346.0f);
    // Offset 48 holds the class bound.
    huge.i32(48, 0x7FFFFFF0);
    EXPECT_EQ(load(huge), 62);

    // Negative counts.
    ByteBuilder negative = dataFile(61, 12346.0f);
    // Offset 12 is the third test-spot bound. A negative bound has its own code, 9, apart from the
    // 62 of a file too short.
    negative.i32(12, -3);
    EXPECT_EQ(load(negative), 9);

    // Test-spot dimensions whose product overflows 32 bits.
    ByteBuilder spots = dataFile(61, 12346.0f);
    // In 32 bits the number of spots, 0x10001 * 0x10001 * 0x10000, would wrap to 65536 and look
    // far smaller than it is.
    spots.i32(4, 0x10000).i32(8, 0x10000).i32(12, 0x10000);
    EXPECT_EQ(load(spots), 62);

    // Dimensions whose product overflows 64 bits: 1.0, then three times
    // 0x7FFFFFFF, sixteen bytes in all.
    EXPECT_EQ(load(ByteBuilder().addF32(1.0f).addI32(0x7FFFFFFF).addI32(0x7FFFFFFF).addI32(0x7FFFFFFF)),
              62);

    EXPECT_EQ(load(ByteBuilder()), 62);
    EXPECT_EQ(GETCLASSTYPE(24), 3);
}

}  // namespace
