#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct HighByte {
    unsigned char byte;
    const char* utf8;
};

// Every byte 0x80..0x9F with its UTF-8 form, written out by hand.
constexpr HighByte kHighBytes[] = {
    {0x80, "\xE2\x82\xAC"}, {0x81, "\xC2\x81"},     {0x82, "\xE2\x80\x9A"}, {0x83, "\xC6\x92"},
    {0x84, "\xE2\x80\x9E"}, {0x85, "\xE2\x80\xA6"}, {0x86, "\xE2\x80\xA0"}, {0x87, "\xE2\x80\xA1"},
    {0x88, "\xCB\x86"},     {0x89, "\xE2\x80\xB0"}, {0x8A, "\xC5\xA0"},     {0x8B, "\xE2\x80\xB9"},
    {0x8C, "\xC5\x92"},     {0x8D, "\xC2\x8D"},     {0x8E, "\xC5\xBD"},     {0x8F, "\xC2\x8F"},
    {0x90, "\xC2\x90"},     {0x91, "\xE2\x80\x98"}, {0x92, "\xE2\x80\x99"}, {0x93, "\xE2\x80\x9C"},
    {0x94, "\xE2\x80\x9D"}, {0x95, "\xE2\x80\xA2"}, {0x96, "\xE2\x80\x93"}, {0x97, "\xE2\x80\x94"},
    {0x98, "\xCB\x9C"},     {0x99, "\xE2\x84\xA2"}, {0x9A, "\xC5\xA1"},     {0x9B, "\xE2\x80\xBA"},
    {0x9C, "\xC5\x93"},     {0x9D, "\xC2\x9D"},     {0x9E, "\xC5\xBE"},     {0x9F, "\xC5\xB8"},
};

TEST(Cp1252, EveryHighControlByteBothWays) {
    for (const HighByte& entry : kHighBytes) {
        const std::string byte(1, static_cast<char>(entry.byte));
        EXPECT_EQ(qv::cp1252ToUtf8(byte), entry.utf8) << std::hex << int(entry.byte);
        EXPECT_EQ(qv::utf8ToCp1252(entry.utf8), byte) << std::hex << int(entry.byte);
    }
}

TEST(Cp1252, AsciiAndLatin1Ranges) {
    EXPECT_EQ(qv::cp1252ToUtf8("Motor M1"), "Motor M1");
    EXPECT_EQ(qv::cp1252ToUtf8("\xA0\xB0\xE9\xFF"), "\xC2\xA0\xC2\xB0\xC3\xA9\xC3\xBF");
    EXPECT_EQ(qv::utf8ToCp1252("\xC2\xA0\xC2\xB0\xC3\xA9\xC3\xBF"), "\xA0\xB0\xE9\xFF");
    EXPECT_EQ(qv::cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1252, AnyByteStringRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(qv::utf8ToCp1252(qv::cp1252ToUtf8(all)), all);
}

struct Unmappable {
    const char* utf8;
    const char* expected;
};

void PrintTo(const Unmappable& c, std::ostream* os) {
    for (const char* p = c.utf8; *p; ++p)
        *os << std::hex << int(static_cast<unsigned char>(*p)) << ' ';
}

class Utf8WithoutByte : public ::testing::TestWithParam<Unmappable> {};

TEST_P(Utf8WithoutByte, BecomesQuestionMarks) {
    EXPECT_EQ(qv::utf8ToCp1252(GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8WithoutByte,
                         ::testing::Values(Unmappable{"\xE2\x82\xBD", "?"},  // rouble sign U+20BD
                                           Unmappable{"\xC2\x80",
                                                      "?"},  // C1 U+0080 is the euro's byte
                                           Unmappable{"\xF0\x9F\x94\x8C", "?"},  // plug emoji
                                           Unmappable{"\xC0\xAF", "??"},         // overlong '/'
                                           Unmappable{"\xED\xA0\x80", "???"},    // surrogate half
                                           Unmappable{"a\xE2\x82", "a??"},       // cut short
                                           Unmappable{"\x80x", "?x"},  // stray continuation
                                           Unmappable{"\xFF", "?"}));

// The characters that would become '?', each named once, in the order they
// first appear; everything the 8-bit form has is left out.
TEST(Cp1252, CharactersWithoutAByteAreNamedOnce) {
    struct Case {
        const char* utf8;
        std::u32string expected;
    } cases[] = {
        {"Motor M1", U""},
        {"\xC3\xA9\xE2\x82\xAC? \xC2\xB0 \xE2\x80\x93", U""},                   // é € ? ° –
        {"\xD0\x9C\xD0\xBE\xD1\x82\xD0\xBE\xD1\x80 M1", U"\u041C\u043E\u0442\u0440"},  // Мотор: о once
        {"\xCE\xA9" "a\xCE\xA9\xE6\x97\xA5", U"\u03A9\u65E5"},                 // ΩaΩ日
        {"\xF0\x9F\x94\x8C", U"\U0001F50C"},                                    // plug emoji
        {"\xC2\x80", U"\u0080"},  // C1 U+0080: the euro sign has its byte
        {"a\xFF" "b\xFF", U"\uFFFD"},  // not UTF-8 at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::charactersWithoutCp1252(c.utf8), c.expected) << c.utf8;
        // Exactly those become question marks.
        const std::string bytes = qv::utf8ToCp1252(c.utf8);
        const size_t marks = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '?'));
        const std::string plain = c.utf8;
        EXPECT_EQ(marks > static_cast<size_t>(std::count(plain.begin(), plain.end(), '?')), !c.expected.empty())
            << c.utf8;
    }
}

}  // namespace

// A letter that arrives as a base and a combining mark (pasted from many
// files and web pages so) is stored as the one byte of its composed form;
// a mark that composes into nothing the 8-bit form has stays a '?'.
TEST(Cp1252, LettersWithCombiningMarksAreComposedFirst) {
    struct Case {
        const char* utf8;
        const char* expected;
        std::u32string unkept;
    } cases[] = {
        {"Mu\xCC\x88hle A\xCC\x8A", "M\xFChle \xC5", U""},  // Mühle Å
        {"e\xCC\x81", "\xE9", U""},                          // é
        {"S\xCC\x8C" "z\xCC\x8C", "\x8A\x9E", U""},          // Š ž: bytes of the 0x80 row
        {"Y\xCC\x88", "\x9F", U""},                          // Ÿ
        {"\xE2\x84\xAB", "\xC5", U""},                       // the Ångström sign is Å
        {"e\xCC\x81\xCC\x81", "\xE9?", U"\u0301"},           // é with a second acute left over
        {"q\xCC\x81", "q?", U"\u0301"},                      // no q with an acute anywhere
        {"a\xCC\x8C", "?", U"\u01CE"},                       // ǎ exists, not in 8 bits
        {"\xCC\x81" "e", "?e", U"\u0301"},                   // a mark before its letter
        {"e\xFF\xCC\x81", "e??", U"\uFFFD\u0301"},           // a bad byte parts them
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::utf8ToCp1252(c.utf8), c.expected) << c.utf8;
        EXPECT_EQ(qv::charactersWithoutCp1252(c.utf8), c.unkept) << c.utf8;
    }
}
