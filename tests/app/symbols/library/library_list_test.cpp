#include <gtest/gtest.h>

#include <algorithm>

#include "app/symbols/library/library_list.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::TempFolder;

namespace {

TEST(LibraryList, FindsLibrariesByHeaderAndWarnsOfTwinDescriptions) {
    qv::test::ScriptedHost host;
    TempFolder folder;
    qv::test::writeLibrary(folder.file("ONE.SLB"), "Motors", {});
    qv::test::writeLibrary(folder.file("two.slb"), "Motors", {});
    qv::test::writeLibrary(folder.file("THREE.SLB"), "Relays", {});
    qv::test::writeLibrary(folder.file("FOUR.DAT"), "Not listed", {});
    qv::test::writeBytes(folder.file("BAD.SLB"), "not a library");

    auto items = ListLibraryFiles(folder.path(), true);
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("the same name of MOTORS. Having"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.FileName);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ONE.SLB", "THREE.SLB", "two.slb"}));

    EXPECT_EQ(FindLibraryFileByDescription("Relays  ", folder.path()), "THREE.SLB");
    EXPECT_EQ(FindLibraryFileByDescription("relays", folder.path()), "");
}

TEST(LibraryList, ItemsAreFormattedByMode) {
    const LibraryListItem item{"A_VERY_LONG_FILE_NAME.SLB", "A Long Description"};
    const TextWidth width = [](const std::string& text) { return static_cast<int32_t>(text.size()) * 100; };
    EXPECT_EQ(FormatLibraryListItem(item, 1, 4000, width), "A_VERY_LONG_FILE_NAME.SLB");
    EXPECT_EQ(FormatLibraryListItem(item, 2, 4000, width), "A Long Description");
    // Halves of 4000 twips: 1760 for the name, 1850 for the description.
    EXPECT_EQ(FormatLibraryListItem(item, 3, 4000, width), "A_VERY_LONG_FI... [A Long Description]");
    // Of 3000: 1260 and 1350.
    EXPECT_EQ(FormatLibraryListItem(item, 3, 3000, width), "A_VERY_LO... [A Long Des...]");
    EXPECT_EQ(FitTextWithEllipsis("short", 1000, width), "short");
}

// Descriptions are 8-bit as stored ("für" is f, 0xFC, r); the list shows
// them in letters, shortened by whole letters.
TEST(LibraryList, StoredDescriptionsAreListedInLetters) {
    qv::test::ScriptedHost host;
    TempFolder folder;
    qv::test::writeLibrary(folder.file("PUMPEN.SLB"), "K\xFChl\xF6lpumpen f\xFCr \xD6l", {});
    EXPECT_EQ(FindLibraryFileByDescription("K\xFChl\xF6lpumpen f\xFCr \xD6l", folder.path()), "PUMPEN.SLB");
    // A hundred twips a letter.
    const TextWidth width = [](const std::string& text) {
        int32_t letters = 0;
        for (char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return letters * 100;
    };
    const struct Case {
        int32_t mode;
        int32_t twips;
        const char* shown;
    } cases[] = {
        {2, 0, "Kühlölpumpen für Öl"},
        {3, 6000, "PUMPEN.SLB [Kühlölpumpen für Öl]"},
        // Of 2000: 760 for the name, 850 for the description.
        {3, 2000, "PUMP... [Kühlö...]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillLibraryList(folder.path(), c.mode, false, c.twips, width), std::vector<std::string>{c.shown})
            << c.mode << " " << c.twips;
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST(LibraryList, SystemSymbolsCannotBeEdited) {
    qv::test::ScriptedHost host;
    EXPECT_EQ(CheckSymbolEditable(12), 0);
    EXPECT_EQ(CheckSymbolEditable(13), 0);
    EXPECT_EQ(CheckSymbolEditable(7), 1);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text, "This is a system symbol and cannot be edited.");
}

}  // namespace
