/*
 * Checks that custom display settings survive a trip through INI text and that the stored sum
 * exposes hand edits. A layout table is summed, written to an IniFile, and its text is edited and
 * read into a fresh table. The sum has to be taken after the last change to a summed member and
 * before writing, since the flag of -1 survives a read only while the two agree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/files/custom_display_settings.h"
#include "app/files/ini_file.h"

using namespace qv::app;

namespace {

// Everything not set here stays zero, so the sum is easy to follow: 31 + 10 + 10 + 15 = 66, plus
// the three font sizes.
DisplayLayoutTable exampleLayout(float fontSize) {
    DisplayLayoutTable t{};
    t.Layouts[0].SymbolSize = {31, 10, 10, 15};
    t.Layouts[0].Description.FontSize = fontSize;
    t.Layouts[0].WireId.FontSize = fontSize;
    t.Layouts[0].TerminalId.FontSize = fontSize;
    return t;
}

}  // namespace

TEST(CustomDisplaySettings, CheckValueOfTheWorkedExample) {
    EXPECT_EQ(TextFormatSum(exampleLayout(8.25f)), 90);
    // 8.25 and 8.5 each count as 8, so both sums are 66 + 3 * 8 = 90.
    EXPECT_EQ(TextFormatSum(exampleLayout(8.5f)), 90);
    DisplayLayoutTable t = exampleLayout(8.25f);
    t.Layouts[0].Description.BoxWidth[0] = 40;
    t.Layouts[0].Description.BoxWidth[2] = 1000;  // not stored, not summed
    t.Layouts[0].WireId.BoxLCofs[3] = -5;
    t.Layouts[0].TerminalId.FontColor = 3;
    EXPECT_EQ(TextFormatSum(t), 90 + 40 - 5 + 3);
    // The other members already give 125, and 2147483600 leaves room for only 47 more in an
    // int32_t.
    t.Layouts[0].TerminalId.FontColor = 2147483600;
    bool overflow = false;
    TextFormatSum(t, &overflow);
    EXPECT_TRUE(overflow);
}

TEST(CustomDisplaySettings, WrittenKeysReadBackAndHandEditsClearTheFlag) {
    DisplayLayoutTable t = exampleLayout(8.25f);
    t.Layouts[0].Description.BoxWidth[0] = 40;
    t.Layouts[0].DescriptionFont = "Arial";
    t.CustomSet = -1;
    t.CustomChecksum = TextFormatSum(t);
    IniFile ini;
    WriteCustomDisplaySettings(ini, t);
    const std::string text = ini.text();
    EXPECT_EQ(text.rfind("[Custom Display]\r\nCustom Values Set=-1\r\nCustom Values CRC= 130\r\n"
                         "Horizontal Space= 10\r\nVertical Space= 10\r\nDescription FontName=Arial\r\n"
                         "Desc Font Color= 0\r\nDesc Font Size= 8.25\r\nDesc Font Options= 0\r\n"
                         "Desc Box Height 0= 0\r\nDesc Box Width 0= 40\r\n",
                         0),
              0u);
    EXPECT_NE(text.find("Wire ID Box URofs 3= 0\r\nTerminal ID FontName=\r\n"), std::string::npos);
    // Counting '=' counts keys only as long as no written value contains that character.
    size_t keys = 0;
    for (char ch : text) keys += ch == '=';
    EXPECT_EQ(keys, 56u);

    struct Case {
        const char* name;
        std::function<void(IniFile&)> edit;
        int32_t flag;
    };
    const Case cases[] = {
        {"as written", [](IniFile&) {}, -1},
        {"a box member changed", [](IniFile& i) { i.setValue("Custom Display", "Desc Box Width 0", " 41"); }, 0},
        {"member and check changed together",
         [](IniFile& i) {
             // 130 - 40 + 41 = 131: the sum agrees again, so the edit passes unnoticed. Font names
             // are not summed, which is why the next case keeps -1 too.
             i.setValue("Custom Display", "Desc Box Width 0", " 41");
             i.setValue("Custom Display", "Custom Values CRC", " 131");
         },
         -1},
        {"a font name changed", [](IniFile& i) { i.setValue("Custom Display", "Description FontName", "Times"); }, -1},
        {"a key emptied", [](IniFile& i) { i.setValue("Custom Display", "Terminal ID Box URofs 3", ""); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile edited;
        edited.setText(text);
        c.edit(edited);
        DisplayLayoutTable read{};
        // A cleared flag is no failure: the read still returns true and fills in the values.
        EXPECT_TRUE(ReadCustomDisplaySettings(edited, read));
        EXPECT_EQ(read.CustomSet, c.flag);
        EXPECT_EQ(read.Layouts[0].SymbolSize.Size, 31);
        EXPECT_EQ(read.Layouts[0].SymbolSize.CenterOfs, 15);
        EXPECT_EQ(read.Layouts[0].Description.FontSize, 8.25f);
    }
}

TEST(CustomDisplaySettings, AFlagOfZeroReadsNothingElse) {
    IniFile ini;
    ini.setText("[Custom Display]\nCustom Values Set= 0\nCustom Values CRC= 66\nHorizontal Space= 10\n");
    DisplayLayoutTable t{};
    t.Layouts[0].SymbolSize.HorizLine = 4;
    EXPECT_TRUE(ReadCustomDisplaySettings(ini, t));
    EXPECT_EQ(t.CustomSet, 0);
    EXPECT_EQ(t.Layouts[0].SymbolSize.HorizLine, 4);
    // 1E40 is beyond the largest float, about 3.4E38, so this read fails and the -1 in the text
    // must not reach CustomSet.
    ini.setText("[Custom Display]\nCustom Values Set=-1\nDesc Font Size= 1E40\n");
    EXPECT_FALSE(ReadCustomDisplaySettings(ini, t));
    EXPECT_EQ(t.CustomSet, 0);
}
