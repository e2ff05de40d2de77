#include "app/core/widgets/unkept_characters.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/util/messages.h"
#include "tests/support/scripted_host.h"

namespace {

using namespace qv::app;

std::string messageNaming(const std::string& list) {
    return "These characters cannot be kept in the text: " + list +
           "\n\nTexts keep only the letters and signs of Western European languages; each of these characters is "
           "stored as \"?\".";
}

TEST(UnkeptCharacters, TheMessageNamesEachCharacterOnce) {
    struct Case {
        const char* text;
        std::string expected;
    } cases[] = {
        {"Start motor M1", ""},
        {"Caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\x93 ok?", ""},                   // é € – and '?' are kept
        {"\xD0\x9C\xD0\xBE\xD1\x82\xD0\xBE\xD1\x80 M1", messageNaming("\xD0\x9C, \xD0\xBE, \xD1\x82, \xD1\x80")},
        {"\xCE\xA9 \xE6\x97\xA5\xCE\xA9", messageNaming("\xCE\xA9, \xE6\x97\xA5")},  // Ω 日 Ω
        // What shows nothing on its own goes by its code.
        {"a\xE2\x80\x8B" "b", messageNaming("U+200B")},         // zero-width space
        {"q\xCC\x81", messageNaming("U+0301")},                 // an accent no q has
        // A letter and its combining mark are the one letter they compose.
        {"Mu\xCC\x88hle A\xCC\x8A", ""},                        // Mühle Å
        {"S\xCC\x8C" "e\xCC\x81", ""},                           // Šé
    };
    for (const Case& c : cases) EXPECT_EQ(UnkeptCharactersMessage(c.text), c.expected) << c.text;
}

TEST(UnkeptCharacters, ALongListIsCutAfterTwentyNames) {
    // The Greek capitals Α..Ω: 24 letters (U+0391..U+03A9 without U+03A2).
    std::string greek, first20;
    int named = 0;
    for (char32_t c = 0x391; c <= 0x3A9; ++c) {
        if (c == 0x3A2) continue;
        const std::string letter = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        greek += letter;
        if (named++ < 20) first20 += (first20.empty() ? "" : ", ") + letter;
    }
    EXPECT_EQ(UnkeptCharactersMessage(greek), messageNaming(first20 + " and 4 more"));
}

TEST(UnkeptCharacters, ToldInOneWarningOnlyWhenThereAreAny) {
    qv::test::ScriptedHost host;
    EXPECT_FALSE(TellUnkeptCharacters("W12"));
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_TRUE(TellUnkeptCharacters("\xCE\xA9\xCE\xA9"));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, messageNaming("\xCE\xA9"));
    EXPECT_EQ(host.messageBoxes()[0].caption, kProgramCaption);
    EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);
}

}  // namespace
