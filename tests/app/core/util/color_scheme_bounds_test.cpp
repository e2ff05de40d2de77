#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/util/color_schemes.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;

// 3.5 records round to 4, but the half record is never taken for one: its
// name can be there, the rest of it cannot.
TEST(ColorSchemeBounds, AHalfRecordAtTheEndIsNeverSearched) {
    qv::test::TempFolder folder;
    const auto file = folder.file("s.dat");
    std::vector<SCHEMEINFO> schemes(4);
    const char* names[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < schemes.size(); ++i) {
        SetSchemeName(schemes[i], names[i]);
        SetSchemeCheckValue(schemes[i]);
    }
    ASSERT_EQ(WriteColorSchemesFile(file, schemes), 0);
    std::filesystem::resize_file(file, 896);
    EXPECT_EQ(FindColorScheme(file, "c"), 3);
    EXPECT_EQ(FindColorScheme(file, "D"), 0);
    SCHEMEINFO read{};
    EXPECT_EQ(ReadColorScheme(file, 4, read), -1);
}
