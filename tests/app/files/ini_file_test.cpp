/*
 * Tests a settings file kept as text in memory: finding values by section and key, changing them,
 * and loading and saving. Tests of pure lookup use setText; those about line ends and encoding
 * compare raw bytes on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/files/ini_file.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;

TEST(IniFile, FindsSectionsAndKeysWithoutRegardToCaseFirstOneWins) {
    IniFile ini;
    ini.setText("; comment\n[New Diagram]\nRungs= 80\nrungs= 90\n[new diagram]\nColumns=7\n[Empty]\nKey=\n");
    // The blank after the equals sign belongs to the value, and the later 90 stays hidden.
    EXPECT_EQ(ini.value("NEW DIAGRAM", "RUNGS"), " 80");
    EXPECT_EQ(ini.value("New Diagram", "Columns"), std::nullopt);  // in the second section of that name
    EXPECT_EQ(ini.value("Empty", "Key"), "");
    // value tells an empty key from an absent one; nonEmptyValue gives nullopt for the empty one
    // too.
    EXPECT_EQ(ini.nonEmptyValue("Empty", "Key"), std::nullopt);
    EXPECT_EQ(ini.value("Missing", "Key"), std::nullopt);
    EXPECT_EQ(ini.value("Empty", "Other"), std::nullopt);
}

TEST(IniFile, WritingReplacesInPlaceAndAddsAtTheEndOfTheSection) {
    IniFile ini;
    ini.setText("[A]\r\nOne=1\r\nunknown line\r\n\r\n[B]\r\nTwo=2\r\n");
    ini.setValue("a", "ONE", " 11");
    ini.setValue("A", "Three", " 3");
    ini.setValue("C", "Four", "4");
    // A new key goes behind the section's last line that is not blank, and a replaced key keeps
    // the file's spelling.
    EXPECT_EQ(ini.text(), "[A]\r\nOne= 11\r\nunknown line\r\nThree= 3\r\n\r\n[B]\r\nTwo=2\r\n[C]\r\nFour=4\r\n");
}

TEST(IniFile, ReadsLfOrCrLfWritesCrLfAndKeepsValuesOnOneLine) {
    TempFolder folder;
    writeBytes(folder.file("q.ini"), "[S]\nK=v\r\nL=w");
    IniFile ini;
    ASSERT_EQ(ini.load(folder.file("q.ini")), 0);
    EXPECT_EQ(ini.value("S", "K"), "v");
    EXPECT_EQ(ini.value("S", "L"), "w");
    // CR and LF each become a blank; otherwise "lines=x" would read back as a key of its own.
    ini.setValue("S", "M", "two\r\nlines=x");
    ASSERT_EQ(ini.save(folder.file("q.ini")), 0);
    EXPECT_EQ(readBytes(folder.file("q.ini")), "[S]\r\nK=v\r\nL=w\r\nM=two  lines=x\r\n");
}

TEST(IniFile, AReadSeesAtMost254CharactersOfAValue) {
    IniFile ini;
    ini.setText("[S]\nK=" + std::string(254, 'a') + std::string(46, 'b') + "\n");
    EXPECT_EQ(ini.value("S", "K"), std::string(254, 'a'));
}

TEST(IniFile, AMissingFileIsEmptyAndAFailedSaveKeepsTheOldFile) {
    TempFolder folder;
    IniFile ini;
    EXPECT_EQ(ini.load(folder.file("none.ini")), 0);
    EXPECT_EQ(ini.text(), "");
    ini.setValue("S", "K", "v");
    EXPECT_NE(ini.save(folder.path() / "no folder" / "q.ini"), 0);
    std::filesystem::create_directory(folder.file("dir.ini"));
    EXPECT_NE(ini.load(folder.file("dir.ini")), 0);
}

TEST(IniFile, TheFileIsWindows1252AndReadsLimitCharacters) {
    TempFolder folder;
    writeBytes(folder.file("q.ini"), "[S]\r\nName=Caf\xE9 \x80\r\nLong=" + std::string(260, '\xE9') + "\r\n");
    IniFile ini;
    ASSERT_EQ(ini.load(folder.file("q.ini")), 0);
    EXPECT_EQ(ini.value("S", "Name"), "Caf\u00e9 \u20ac");
    std::string limited;
    for (int i = 0; i < 254; ++i) limited += "\u00e9";
    // 254 characters are 508 bytes of UTF-8 here. The cut applies to reading alone: the save below
    // still writes all 260.
    EXPECT_EQ(ini.value("S", "Long"), limited);
    ini.setValue("S", "Other", "\u00fc\u4e2d");
    ASSERT_EQ(ini.save(folder.file("q.ini")), 0);
    EXPECT_EQ(readBytes(folder.file("q.ini")),
              "[S]\r\nName=Caf\xE9 \x80\r\nLong=" + std::string(260, '\xE9') + "\r\nOther=\xFC?\r\n");
}
