/*
 * Checks how the text of a number box becomes a number, and the wording of the message that states
 * a range. BoxNumber reads the leading number and gives it as an integer scaled by the field's
 * decimals, or nullopt when 64 bits can't hold it. BoxWholeNumber holds an out-of-range number to
 * the nearer end of the range, while ReadWrittenWhole takes a text that is one whole number and
 * tells whether it is absent, inside or outside. The tests of these three are tables run through a
 * loop, so a new rule is one more row.
 */
#include "app/core/widgets/box_number.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <optional>

namespace {

using qv::app::BoxNumber;
using qv::app::BoxWholeNumber;
using qv::app::NumberRangeRefusal;
using qv::app::ReadWrittenWhole;
using qv::app::WrittenNumber;

// Expected values are the number times ten to the power of the decimals: "12.3456" with 4 decimals
// gives 123456, and "-12.65kg" gives -126500 with the unit dropped. A text without digits, even a
// lone "-" or ".", reads as 0; nullopt is kept for overflow.
TEST(BoxNumber, TheLeadingNumberIsReadExactlyToTheFieldsDecimals) {
    struct Case {
        const char* text;  // UTF-8
        int32_t decimals;
        // Range is judged after rounding: 922337203685477.58074 rounds down to INT64_MAX and fits,
        // while 922337203685477.58075 is a tie whose even neighbour lies one past it. For the ties
        // themselves, 1.23455 scales to 12345.5 and 1.23465 to 12346.5, and both give 12346.
        std::optional<int64_t> value;
    } const cases[] = {
        {"", 4, 0},
        {"-", 4, 0},
        {".", 4, 0},
        {"kg", 4, 0},
        {"12.3456", 4, 123456},
        {"12.", 4, 120000},
        {".5", 4, 5000},
        {"-12.6", 4, -126000},
        {"-12.65kg", 4, -126500},
        {"  7", 0, 7},
        {"-0", 0, 0},
        // Decimals past the field's are rounded half to even.
        {"1.23456", 4, 12346},
        {"1.23455", 4, 12346},
        {"1.23465", 4, 12346},
        {"1.234650001", 4, 12347},
        {"0.00005", 4, 0},
        {"0.00015", 4, 2},
        {"12.5", 0, 12},
        {"13.5", 0, 14},
        {"-2.5", 0, -2},
        {"-2.51", 0, -3},
        // The ends of 64 bits, and past them.
        {"922337203685477.5807", 4, INT64_MAX},
        {"922337203685477.58074", 4, INT64_MAX},
        {"922337203685477.58075", 4, std::nullopt},
        {"922337203685477.5808", 4, std::nullopt},
        {"-922337203685477.5808", 4, INT64_MIN},
        {"-922337203685477.5809", 4, std::nullopt},
        {"999999999999999", 4, std::nullopt},
        {"99999999999999999999", 4, std::nullopt},
        {"-99999999999999999999", 4, std::nullopt},
        {"18446744073709551615", 0, std::nullopt},
        {"18446744073709551615.5", 0, std::nullopt},
        {"1844674407370955161600000000", 0, std::nullopt},
        // Digits of other scripts, as a digits-only box takes them.
        {"\xD9\xA1\xD9\xA2", 0, 12},
    };
    for (const auto& c : cases) {
        // Decoded as UTF-8 because the last row holds Arabic-Indic digits, which a Latin-1 reading
        // would turn into other characters.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(BoxNumber(text, c.decimals), c.value) << c.text << " to " << c.decimals << " decimals";
    }
}

// A number too long for 64 bits, for which BoxNumber has no value, still lands on the end its sign
// points to: the long rows of nines give 32767 or -32768. A fraction is rounded, so 7.5 gives 8.
TEST(BoxNumber, AWholeNumberIsHeldToItsFieldsRange) {
    struct Case {
        const char* text;
        int64_t value;
    } const cases[] = {
        {"", 0},
        {"-55", -55},
        {"32767", 32767},
        {"32768", 32767},
        {"-32768", -32768},
        {"-32769", -32768},
        {"9999999999999999", 32767},
        {"-5999999999999999", -32768},
        {"99999999999999999999999", 32767},
        {"-99999999999999999999999", -32768},
        {"7.5", 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxWholeNumber(QString::fromLatin1(c.text), INT16_MIN, INT16_MAX), c.value) << c.text;
}

// A whole number is read as the user wrote it, however many leading zeros
// or blanks around it: never cut, wrapped or held at an end into another
// number. Anything else than one whole number is outside every range.
TEST(BoxNumber, AWholeNumberIsReadAsWrittenOrIsOutsideItsRange) {
    struct Case {
        const char* text;
        int64_t lowest, highest;
        WrittenNumber reading;
        // Stays 0 unless the reading is Within, so a 0 means nothing by itself: "-0" is a real
        // zero inside its range, while "" and "50" give 0 as well.
        int64_t value;
    } const cases[] = {
        {"", 1, 49, WrittenNumber::Nothing, 0},
        {"   ", 1, 49, WrittenNumber::Nothing, 0},
        {"12", 1, 49, WrittenNumber::Within, 12},
        {"00012", 1, 49, WrittenNumber::Within, 12},
        {"0000000000000000000000000000012", 1, 49, WrittenNumber::Within, 12},
        {" 12", 1, 49, WrittenNumber::Within, 12},
        {"12 ", 1, 49, WrittenNumber::Within, 12},
        {"\t12\n", 1, 49, WrittenNumber::Within, 12},
        {"1", 1, 49, WrittenNumber::Within, 1},
        {"49", 1, 49, WrittenNumber::Within, 49},
        {"0", 1, 49, WrittenNumber::Outside, 0},
        {"000", 1, 49, WrittenNumber::Outside, 0},
        {"50", 1, 49, WrittenNumber::Outside, 0},
        {"1005", 1, 49, WrittenNumber::Outside, 0},
        {"99999999999999999999999", 1, 49, WrittenNumber::Outside, 0},
        {"18446744073709551628", 1, 49, WrittenNumber::Outside, 0},  // 12 past 64 bits
        {"-", 1, 49, WrittenNumber::Outside, 0},
        {"12x", 1, 49, WrittenNumber::Outside, 0},
        {"1 2", 1, 49, WrittenNumber::Outside, 0},
        {"1.0", 1, 49, WrittenNumber::Outside, 0},
        {"-12", 1, 49, WrittenNumber::Outside, 0},
        {"32767", INT16_MIN, INT16_MAX, WrittenNumber::Within, 32767},
        {"32768", INT16_MIN, INT16_MAX, WrittenNumber::Outside, 0},
        {"12345678901234567890", INT16_MIN, INT16_MAX, WrittenNumber::Outside, 0},
        {"-55", INT16_MIN, INT16_MAX, WrittenNumber::Within, -55},
        {"-32768", INT16_MIN, INT16_MAX, WrittenNumber::Within, -32768},
        {"-32769", INT16_MIN, INT16_MAX, WrittenNumber::Outside, 0},
        {"-599999999999999", INT16_MIN, INT16_MAX, WrittenNumber::Outside, 0},
        {"-0", INT16_MIN, INT16_MAX, WrittenNumber::Within, 0},
    };
    for (const auto& c : cases) {
        const auto written = ReadWrittenWhole(QString::fromLatin1(c.text), c.lowest, c.highest);
        EXPECT_EQ(written.reading, c.reading) << c.text;
        EXPECT_EQ(written.value, c.value) << c.text;
    }
}

// An empty name leaves "a number"; a given one goes before the word, as in "a rung number". Both
// ends named in the message are themselves accepted.
TEST(BoxNumber, ARefusalNamesTheRange) {
    EXPECT_EQ(NumberRangeRefusal("", INT16_MIN, INT16_MAX), "Please enter a number from -32768 to 32767.");
    EXPECT_EQ(NumberRangeRefusal("rung", 1, 49), "Please enter a rung number from 1 to 49.");
    EXPECT_EQ(NumberRangeRefusal("column", 1, 5), "Please enter a column number from 1 to 5.");
}

}  // namespace
