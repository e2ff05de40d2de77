/*
 * Checks the rows built for the class chooser, headings and classes together, and the fixed table
 * that gives each row its picture.
 */
#include <gtest/gtest.h>

#include "app/symbols/window/class_chooser_rows.h"

using namespace qv::app;

namespace {

TEST(ClassChooserRows, HeadingsThenClassesOfEachNamedType) {
    std::array<std::string, 21> types{};
    types[1] = "Inactive";
    types[2] = " Switch ";
    types[12] = "System Symbol";
    std::vector<ClassRecordBrief> classes(62);
    classes[3] = {2, "NO Switch" + std::string(31, ' ')};
    classes[1] = {1, "General"};
    classes[2] = {2, "NC Switch"};
    classes[25] = {12, "Rung Number"};
    classes[40] = {6, "Unnamed type"};
    const auto rows = BuildClassChooserRows(types, classes);
    // Two headings and three classes. Class 25 is left out although type 12 has a name, and class
    // 40 because type 6 has none; blanks around names are trimmed.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].Text, " [INACTIVE CLASS] ");
    EXPECT_EQ(rows[0].Class, 0);
    EXPECT_EQ(rows[1].Text, "- General");
    EXPECT_EQ(rows[1].Class, 1);
    EXPECT_EQ(rows[2].Text, " [SWITCH CLASS] ");
    EXPECT_EQ(rows[3].Text, "- NC Switch");
    EXPECT_EQ(rows[4].Text, "- NO Switch");
    EXPECT_EQ(rows[4].Class, 3);
    EXPECT_TRUE(IsClassHeaderItem(rows[2].Text));
    EXPECT_FALSE(IsClassHeaderItem(rows[3].Text));
}

TEST(ClassChooserRows, ThePictureTableHasSixtyRows) {
    EXPECT_EQ(ClassPictureTableRows(), 60);
    EXPECT_EQ(ClassPictureOfRow(0), 0);
    EXPECT_EQ(ClassPictureOfRow(1), 13);
    EXPECT_EQ(ClassPictureOfRow(50), 3);
    EXPECT_EQ(ClassPictureOfRow(59), 35);
    // Row 60 is past the table and gives 0, as headings do, so the count below stops at row 59: 13
    // headings leave 47 class rows.
    EXPECT_EQ(ClassPictureOfRow(60), 0);
    int headings = 0;
    for (int row = 0; row < 60; ++row) headings += ClassPictureOfRow(row) == 0;
    EXPECT_EQ(headings, 13);
}

}  // namespace
