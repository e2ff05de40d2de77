#include "app/core/widgets/box_number.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <optional>

namespace {

using qv::app::BoxNumber;
using qv::app::BoxWholeNumber;

TEST(BoxNumber, TheLeadingNumberIsReadExactlyToTheFieldsDecimals) {
    struct Case {
        const char* text;  // UTF-8
        int32_t decimals;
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
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(BoxNumber(text, c.decimals), c.value) << c.text << " to " << c.decimals << " decimals";
    }
}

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

}  // namespace
