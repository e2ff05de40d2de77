#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "app/symbols/library/library_list.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/privileges.h"
#include "tests/support/scoped_env.h"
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

// A file with a library's name that holds no file to read (a loop of
// symbolic links, a link to a file that does not exist, a folder) is left
// out of the list with its reason, in the words every reader shares; a
// file that is no library is left out unsaid, as before; nothing is asked.
TEST(LibraryList, FilesThatCannotBeReadAreLeftOutWithTheirReason) {
    qv::test::ScriptedHost host;
    TempFolder folder;
    qv::test::writeLibrary(folder.file("ONE.SLB"), "Motors", {});
    qv::test::writeBytes(folder.file("BAD.SLB"), "not a library");
    std::filesystem::create_symlink("LOOP.SLB", folder.file("LOOP.SLB"));
    std::filesystem::create_symlink("nowhere/GONE.SLB", folder.file("GONE.SLB"));
    std::filesystem::create_directory(folder.file("DIR.SLB"));

    const LibraryFolderListing listing = ReadLibraryFolder(folder.path(), true);
    ASSERT_EQ(listing.Items.size(), 1u);
    EXPECT_EQ(listing.Items[0].FileName, "ONE.SLB");
    std::vector<std::string> leftOut;
    for (const LeftOutLibrary& file : listing.LeftOut) leftOut.push_back(file.Reason);
    std::sort(leftOut.begin(), leftOut.end());
    const auto told = [&](const char* name, const char* reason) {
        return "The file '" + folder.file(name).string() + "' cannot be read: " + reason + ".";
    };
    EXPECT_EQ(leftOut, (std::vector<std::string>{told("DIR.SLB", "it is a folder, not a regular file"),
                                                 told("GONE.SLB", "it is a link to a file that does not exist"),
                                                 told("LOOP.SLB", "it is a loop of symbolic links")}));
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(ListLibraryFiles(folder.path(), false).size(), 1u);
}

// A file the user may not read is left out with the other files that
// cannot be read, told "you have no permission to read it", and nothing is
// asked about it: not by the first list, nor by the next ones (the list
// filled again, a library found by its description), which give the same
// verdict. Run as this process without root's power over file rights, and,
// where the tests run as root, in a program of the plain user's.
TEST(LibraryList, AFileTheUserMayNotReadIsLeftOutWithTheOthersAndNothingIsAsked) {
    qv::test::ScriptedHost host;
    TempFolder top;
    const bool root = ::geteuid() == 0;
    const std::filesystem::path folder = root ? qv::test::makePlainUsersFolder(top.path(), "libs") : top.path();
    ASSERT_FALSE(folder.empty());
    qv::test::writeLibrary(folder / "ONE.SLB", "Motors", {});
    qv::test::writeLibrary(folder / "LOCKED.SLB", "Locked", {});
    std::filesystem::create_symlink("LOOP.SLB", folder / "LOOP.SLB");
    ASSERT_EQ(::chmod((folder / "LOCKED.SLB").c_str(), 0), 0);
    if (root) {
        for (const char* name : {"ONE.SLB", "LOCKED.SLB", "LOOP.SLB"})
            ASSERT_EQ(::lchown((folder / name).c_str(), qv::test::kPlainUser, qv::test::kPlainGroup), 0);
    }
    const auto told = [&](const char* name, const char* reason) {
        return "The file '" + (folder / name).string() + "' cannot be read: " + reason + ".";
    };
    const std::vector<std::string> leftOut = {told("LOCKED.SLB", "you have no permission to read it"),
                                              told("LOOP.SLB", "it is a loop of symbolic links")};
    // What differs from the verdict expected, in any of the lists; empty
    // where none does.
    const auto everyList = [&]() -> std::string {
        for (const bool warnDuplicates : {true, false}) {
            const LibraryFolderListing listing = ReadLibraryFolder(folder, warnDuplicates);
            std::vector<std::string> reasons;
            for (const LeftOutLibrary& file : listing.LeftOut) reasons.push_back(file.Reason);
            std::sort(reasons.begin(), reasons.end());
            if (listing.Items.size() != 1 || listing.Items[0].FileName != "ONE.SLB") return "listed otherwise";
            if (reasons != leftOut) return "left out otherwise";
        }
        if (FindLibraryFileByDescription("Motors", folder) != "ONE.SLB") return "Motors not found";
        if (FindLibraryFileByDescription("Locked", folder) != "") return "Locked found";
        if (!host.messageBoxes().empty()) return "asked: " + host.messageBoxes()[0].text;
        return {};
    };
    {
        qv::test::WithoutFileOverride plainRights;
        ASSERT_TRUE(plainRights.ok());
        EXPECT_EQ(everyList(), "");
    }
    if (root) {
        const int asUser = qv::test::runAsUser(qv::test::kPlainUser, qv::test::kPlainGroup, {},
                                               [&] { return everyList().empty() ? 0 : 1; });
        EXPECT_EQ(asUser, 0) << "in the plain user's program";
    }
}

// The user's copy of a shipped library that cannot be read is left out and
// told; as before it stands in front of the shipped library of its name,
// which is not listed either, and the other shipped libraries are.
TEST(LibraryList, AUsersCopyThatCannotBeReadIsLeftOutInFrontOfTheShippedOne) {
    qv::test::ScriptedHost host;
    TempFolder folder;
    const std::filesystem::path shipped = folder.file("share"), own = folder.file("home") / "Symbol Libraries";
    std::filesystem::create_directories(shipped);
    std::filesystem::create_directories(own);
    qv::test::writeLibrary(shipped / "STANDARD.SLB", "Standard Library", {});
    qv::test::writeLibrary(shipped / "OTHER.SLB", "Other", {});
    std::filesystem::create_symlink("STANDARD.SLB", own / "STANDARD.SLB");
    qv::test::ScopedEnv data{"QUELLORVANE_DATA", shipped.string()};
    qv::test::ScopedEnv work{"QUELLORVANE_HOME", folder.file("home").string()};

    const LibraryFolderListing listing = ReadLibraryFolder(shipped, false);
    ASSERT_EQ(listing.Items.size(), 1u);
    EXPECT_EQ(listing.Items[0].FileName, "OTHER.SLB");
    ASSERT_EQ(listing.LeftOut.size(), 1u);
    EXPECT_EQ(listing.LeftOut[0].File, own / "STANDARD.SLB");
    EXPECT_EQ(listing.LeftOut[0].Reason,
              "The file '" + (own / "STANDARD.SLB").string() + "' cannot be read: it is a loop of symbolic links.");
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
