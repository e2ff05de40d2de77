/*
 * Checks how sound libraries are found and read, with files built byte by byte in temporary
 * folders. ListSoundLibraries decides which files of several folders count as libraries, and
 * ReadLibrarySounds then lists the records of one file that suit a class filter. Errors come back
 * as text, with an empty string for success, and records read before an error stay in the list.
 * The last test covers the comparing of class lists and the channel names.
 */
#include "app/sound_setup/sound_library_catalogue.h"

#include <gtest/gtest.h>

#include "app/core/util/messages.h"
#include "app/sound_setup/sound_channel_texts.h"
#include "tests/app/sound_setup/sound_setup_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using qv::app::LibrarySoundEntry;
using qv::app::ParseClassFilter;
using qv::app::ReadLibrarySounds;
using qv::test::handMadeLibrary;

// The position gives the record number, counted from 1. Relay Click has spaces around its list to
// show that they do not hinder a match.
const std::vector<qv::test::HandRecord> kRecords = {
    {"Breaker", "-1"}, {"Hum", "-2"}, {"Motor Hum", "18"}, {"Relay Click", " 7,8,9 "}, {"Buzz", "3,4"}};

// Joins name and record number, as in "Hum#2", so one comparison shows that filtering keeps the
// numbers of the file.
std::vector<std::string> names(const std::vector<LibrarySoundEntry>& sounds) {
    std::vector<std::string> out;
    for (const auto& s : sounds) out.push_back(s.Name + "#" + std::to_string(s.Record));
    return out;
}

TEST(SoundLibraryCatalogue, TheFilterKeepsRecordsWhoseClassListHoldsOneOfItsValues) {
    qv::test::TempFolder folder;
    const auto file = folder.path() / "Mine.sel";
    qv::test::writeBytes(file, handMadeLibrary(1, 5, kRecords));
    struct Case {
        const char* filter;
        std::vector<std::string> listed;
    };
    // One shared class is enough: "8" finds Relay Click through its middle value, and the long
    // filter finds Buzz through 3 and 4. An empty filter keeps everything, the negative classes
    // too.
    const Case cases[] = {
        {"-1", {"Breaker#1"}},
        {"-2", {"Hum#2"}},
        {"2,3,4,7,9,14,18,19,20", {"Motor Hum#3", "Relay Click#4", "Buzz#5"}},
        {"8", {"Relay Click#4"}},
        {"", {"Breaker#1", "Hum#2", "Motor Hum#3", "Relay Click#4", "Buzz#5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        std::vector<LibrarySoundEntry> sounds;
        EXPECT_EQ(ReadLibrarySounds(file, ParseClassFilter(c.filter), sounds), "");
        EXPECT_EQ(names(sounds), c.listed);
    }
}

TEST(SoundLibraryCatalogue, BadFilesGiveTheirErrorAndNeverReadPastTheirEnd) {
    qv::test::TempFolder folder;
    const auto full = handMadeLibrary(1, 5, kRecords);
    // The text must not be empty, since an empty error means success and the cases below would
    // then expect bad files to be read without complaint.
    const std::string pastEnd = qv::app::RunTimeErrorText(62);
    ASSERT_FALSE(pastEnd.empty());
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
        size_t listed;
    };
    // The count is read as signed, so 0xFFFFFFFF is -1 and treated like none. The cut file has 8 +
    // 404 + 100 = 512 bytes: one whole record, then 100 bytes of the second, which is not listed.
    const Case cases[] = {
        {"empty count", handMadeLibrary(1, 0, {}), "The library is empty.", 0},
        {"negative count", handMadeLibrary(1, 0xFFFFFFFFu, kRecords), "The library is empty.", 0},
        // The count promises more than the file holds: the records read
        // stay listed, the rest is an error, nothing beyond the end.
        {"count beyond the file", handMadeLibrary(1, 1000000, kRecords), pastEnd, 5},
        {"cut in a header", full.substr(0, 8 + 404 + 100), pastEnd, 1},
        {"shorter than its start", std::string("\x01\x00\x00", 3), pastEnd, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder.path() / "Bad.sel";
        qv::test::writeBytes(file, c.bytes);
        std::vector<LibrarySoundEntry> sounds;
        // The empty filter keeps every record, so the number listed is the number read in full.
        EXPECT_EQ(ReadLibrarySounds(file, {}, sounds), c.error);
        EXPECT_EQ(sounds.size(), c.listed);
    }
    std::vector<LibrarySoundEntry> sounds;
    EXPECT_EQ(ReadLibrarySounds(folder.path() / "Gone.sel", {}, sounds), "File not found");
}

TEST(SoundLibraryCatalogue, OnlyNonEmptyLibrariesOfTheSoundTypeAreListedAndTheUsersComeFirst) {
    qv::test::TempFolder user, shipped;
    // The extension counts in either case, and the listed name goes without it.
    qv::test::writeBytes(user.path() / "Zeta.SEL", handMadeLibrary(1, 1, {kRecords[0]}));
    qv::test::writeBytes(user.path() / "Shared.sel", handMadeLibrary(1, 1, {kRecords[1]}));
    // A file of no bytes is left out, unlike one that has a header with a count of zero.
    qv::test::writeBytes(user.path() / "Empty.sel", "");
    qv::test::writeBytes(user.path() / "Other Kind.sel", handMadeLibrary(2, 1, {kRecords[0]}));
    qv::test::writeBytes(user.path() / "Notes.txt", handMadeLibrary(1, 1, {kRecords[0]}));
    // The same name as the user's Shared.sel but for its case. One of the two is listed, and it is
    // the user's.
    qv::test::writeBytes(shipped.path() / "shared.sel", handMadeLibrary(1, 1, {kRecords[2]}));
    qv::test::writeBytes(shipped.path() / "Alpha.sel", handMadeLibrary(1, 1, {kRecords[2]}));

    // A folder that does not exist is passed over without an error.
    const auto libraries = qv::app::ListSoundLibraries({user.path(), shipped.path(), user.path() / "missing"});
    std::vector<std::string> listed;
    for (const auto& l : libraries) listed.push_back(l.Name + "@" + l.Path.parent_path().filename().string());
    // The list is sorted by name across the folders, so the shipped Alpha leads. The order of the
    // folders decides between equal names.
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha@" + shipped.path().filename().string(),
                                                "Shared@" + user.path().filename().string(),
                                                "Zeta@" + user.path().filename().string()}));
}

TEST(SoundChannelTexts, ClassListsCompareElementByElement) {
    using qv::app::SameClassLists;
    EXPECT_TRUE(SameClassLists("7,8,9", " 7,8,9  "));
    // The order of the values matters, and so does their number. An empty list equals nothing, not
    // even another empty one.
    EXPECT_FALSE(SameClassLists("7,8,9", "7,9,8"));
    EXPECT_FALSE(SameClassLists("7,8", "7,8,9"));
    EXPECT_FALSE(SameClassLists("", ""));
    EXPECT_TRUE(qv::app::ClassListHas("3, 18", 18));
    // Values are compared as whole numbers, so the 1 in "-1" is no match.
    EXPECT_FALSE(qv::app::ClassListHas("-1", 1));
    EXPECT_EQ(qv::app::ChannelDescription(1), "Main Breaker Sound");
    EXPECT_EQ(qv::app::ChannelDescription(2), "Background Sound");
    EXPECT_EQ(qv::app::ChannelDescription(3), "Channel # 1");
    EXPECT_EQ(qv::app::ChannelDescription(20), "Channel # 18");
}

}  // namespace
