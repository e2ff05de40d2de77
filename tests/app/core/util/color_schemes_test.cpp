/*
 * These tests check the 256-byte colour scheme record and the lookup of schemes in a file of such
 * records. The helper builds a valid record in memory, WriteColorSchemesFile stores a list of
 * them, and the search and read functions work on the file. Record numbers count from 1; the
 * search gives 0 for a name not found and -1 for a missing file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/core/util/color_schemes.h"
#include "tests/support/byte_builder.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;

namespace {

SCHEMEINFO scheme(const std::string& name, int32_t background) {
    SCHEMEINFO s{};
    SetSchemeName(s, name);
    SetSchemeScale(s, 1.0f);
    s.Slot[kSchemeBackgroundWord] = background;
    // Without the check value the record would not count as listed.
    SetSchemeCheckValue(s);
    return s;
}

TEST(ColorSchemes, TheRecordLayout) {
    const SCHEMEINFO s = scheme("Original Colors", 0xC0C0C0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&s);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 48), "Original Colors" + std::string(33, ' '));
    float scale = 0;
    std::memcpy(&scale, bytes + 48, 4);
    EXPECT_EQ(scale, 1.0f);
    // Byte 116 is the low byte of slot 29, 29 x 4, where the background lies.
    EXPECT_EQ(bytes[116], 0xC0);
    EXPECT_EQ(std::vector<uint8_t>(bytes + 252, bytes + 256), (std::vector<uint8_t>{0x2C, 0xE6, 0x40, 0x46}));
    EXPECT_TRUE(IsListedScheme(s));
    EXPECT_FALSE(IsListedScheme(scheme("   ", 0)));
    SCHEMEINFO wrong = s;
    wrong.Slot[kSchemeCheckWord] = 0;
    EXPECT_FALSE(IsListedScheme(wrong));
}

TEST(ColorSchemes, FindsByTrimmedNameWithoutCaseAndReadsRecords) {
    qv::test::TempFolder folder;
    const auto file = folder.file("Quellorvane Schemes.dat");
    SCHEMEINFO bad = scheme("Night", 5);
    bad.Slot[kSchemeCheckWord] = 0;
    ASSERT_EQ(WriteColorSchemesFile(file, {scheme("Original Colors", 1), bad, scheme("NIGHT", 7)}), 0);
    EXPECT_EQ(std::filesystem::file_size(file), 768u);
    // Record 2 is found although its check value is wrong: the search goes by name alone and takes
    // the first match, ahead of the valid "NIGHT" in record 3.
    EXPECT_EQ(FindColorScheme(file, " night "), 2);
    EXPECT_EQ(FindColorScheme(file, "original colors"), 1);
    EXPECT_EQ(FindColorScheme(file, "Day"), 0);
    EXPECT_EQ(FindColorScheme(folder.file("missing"), "Day"), -1);
    SCHEMEINFO read{};
    ASSERT_EQ(ReadColorScheme(file, 3, read), 0);
    EXPECT_EQ(read.Slot[kSchemeBackgroundWord], 7);
    EXPECT_EQ(ReadColorScheme(file, 0, read), -1);
    EXPECT_EQ(ReadColorScheme(file, 4, read), -1);
}

TEST(ColorSchemes, AFileOf640BytesCountsAsTwoRecords) {
    qv::test::TempFolder folder;
    const auto file = folder.file("s.dat");
    ASSERT_EQ(WriteColorSchemesFile(file, {scheme("A", 1), scheme("B", 2), scheme("C", 3)}), 0);
    // 640 / 256 is 2.5 records, which count as 2, so the search ends before the third name
    // although its bytes are still there.
    std::filesystem::resize_file(file, 640);
    EXPECT_EQ(FindColorScheme(file, "B"), 2);
    EXPECT_EQ(FindColorScheme(file, "C"), 0);
}

}  // namespace
