/*
 * Pins how settings text becomes numbers and truth values and how values are turned back into
 * text. Two reading styles are contrasted: a lenient one that takes the number a text starts with,
 * and strict ones that yield nullopt when the whole text does not fit. The writing cases fix the
 * exact spelling, including the leading space.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/files/settings_values.h"

using namespace qv::app;

TEST(SettingsValues, LeadingNumberRule) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks, tabs and line breaks between digits are skipped, so "5 0" gives 50. Four hex digits
    // wrap as a signed 16-bit value: &HFFFF is -1, while &H10000 stays 65536.
    const Case cases[] = {
        {" 50", 50},     {"50 abc", 50},   {"1,5", 1},     {"abc", 0},      {"", 0},
        {" .5", 0.5},    {"-1", -1},       {"5 0", 50},    {"\t1\n2", 12},  {"1E3", 1000},
        {"2D2", 200},    {"1E", 1},        {"&HFF", 255},  {"&hFFFF", -1},  {"&O17", 15},
        {"&H10000", 65536}, {"+7x", 7},    {"-.25", -0.25}, {"..5", 0},     {"3.5.1", 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value);
    }
}

TEST(SettingsValues, NumberKeysRoundHalvesToEvenAndRefuseOverflow) {
    EXPECT_EQ(ReadNumberValue("2.5"), 2);
    EXPECT_EQ(ReadNumberValue("3.5"), 4);
    EXPECT_EQ(ReadNumberValue("-2.5"), -2);
    EXPECT_EQ(ReadNumberValue("2147483647"), 2147483647);
    EXPECT_EQ(ReadNumberValue("-2147483648"), -2147483647 - 1);
    // One past the int32_t maximum gives no value instead of wrapping.
    EXPECT_EQ(ReadNumberValue("2147483648"), std::nullopt);
    EXPECT_EQ(ReadNumberValue("1E20"), std::nullopt);
    EXPECT_EQ(ReadRealValue(" .05"), 0.05f);
    EXPECT_EQ(ReadRealValue("1E39"), std::nullopt);
}

TEST(SettingsValues, TruthAndPlainNumbers) {
    EXPECT_EQ(ReadTruthValue("True"), true);
    EXPECT_EQ(ReadTruthValue("true"), true);
    EXPECT_EQ(ReadTruthValue("FALSE"), false);
    EXPECT_EQ(ReadTruthValue(" 0"), false);
    EXPECT_EQ(ReadTruthValue("-1"), true);
    EXPECT_EQ(ReadTruthValue("yes"), std::nullopt);
    // Unlike in LeadingNumber, digits parted by a blank are not joined here.
    EXPECT_EQ(ReadTruthValue("1 2"), std::nullopt);
    EXPECT_EQ(ReadPlainNumberValue(" 1 "), 1);
    EXPECT_EQ(ReadPlainNumberValue("2.5"), 2);
    EXPECT_EQ(ReadPlainNumberValue("1x"), std::nullopt);
    EXPECT_EQ(ReadPlainNumberValue(""), std::nullopt);
}

TEST(SettingsValues, WrittenForms) {
    EXPECT_EQ(NumberText(50), " 50");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(-1), "-1");
    struct Case {
        float value;
        const char* text;
    };
    // A non-negative value gets a blank where the minus would stand, and a zero before the point
    // is dropped.
    const Case cases[] = {{0.5f, " .5"},     {8.25f, " 8.25"}, {1.0f, " 1"},       {-0.5f, "-.5"},
                          {0.2f, " .2"},     {0.0f, " 0"},     {1234567.0f, " 1234567"},
                          {1e10f, " 1E+10"}, {-1.5f, "-1.5"},  {0.1f, " .1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RealText(c.value), c.text);
    }
    EXPECT_EQ(TruthText(true), "True");
    EXPECT_EQ(TruthText(false), "False");
}
