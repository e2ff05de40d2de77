// Root's program run with a plain user's work folder (sudo keeping HOME),
// whose "Symbol Libraries" is a link the user made: the libraries are
// listed, read and removed through it only where it leads to a folder of
// that user's, as a save there goes; a link to a folder of root's is told
// as a save tells it, and root's libraries there are neither listed, read
// nor removed, nor anything made beside them.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/symbols/library/library_create.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_list.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_reads.h"
#include "app/symbols/library/library_removal.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_transfer.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;

namespace {

namespace fs = std::filesystem;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;

std::string plantedLinkMessage(const fs::path& link) {
    return "The file '" + link.string() + "' is a symbolic link that another user made: it is not followed.";
}

std::vector<std::string> listed(const LibraryFolderListing& listing) {
    std::vector<std::string> items;
    for (const LibraryListItem& item : listing.Items) items.push_back(item.FileName + "=" + item.Description);
    std::sort(items.begin(), items.end());
    return items;
}

class LibraryReads : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
        ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
        // Made elsewhere and put in place, as an installation does: made
        // in the shipped folder, it would go into the user's place.
        fs::create_directory(top.path() / "made");
        qv::test::writeLibrary(top.path() / "made" / "STANDARD.SLB", "Standard Library", {});
        fs::create_directory(shipped);
        fs::copy_file(top.path() / "made" / "STANDARD.SLB", shipped / "STANDARD.SLB");
        home = qv::test::makePlainUsersFolder(top.path(), "home");
        ASSERT_FALSE(home.empty());
    }

    // A folder of `owner`'s holding two libraries, one of the shipped one's
    // name, that the user's "Symbol Libraries" is a link of theirs to.
    fs::path linkToLibrariesOf(uid_t owner) {
        const fs::path folder = top.path() / (owner == 0 ? "roots" : "users");
        fs::create_directory(folder);
        qv::test::writeLibrary(folder / "STANDARD.SLB", "Their Standard", {});
        qv::test::writeLibrary(folder / "OWN.SLB", "Own Library", {});
        for (const fs::path& file : {folder, folder / "STANDARD.SLB", folder / "OWN.SLB"})
            EXPECT_TRUE(qv::test::giveRights(file, {owner, owner, static_cast<mode_t>(file == folder ? 0755 : 0644)}));
        EXPECT_TRUE(qv::test::plantLink(folder.string(), own, kPlainUser));
        return folder;
    }

    qv::test::ScriptedHost host;
    qv::test::TempFolder top;
    const fs::path shipped = top.path() / "share";
    fs::path home;
    const fs::path own = top.path() / "home" / "Symbol Libraries";
    qv::test::ScopedEnv data{"QUELLORVANE_DATA", shipped.string()};
    qv::test::ScopedEnv work{"QUELLORVANE_HOME", (top.path() / "home").string()};
};

// The user's link to a folder of root's: root's program lists the shipped
// libraries and tells the link once among the files left out; it reads
// the shipped library where the user's copy would stand, reads nothing
// through the link (no plain open in its place), and a removal there
// removes nothing and tells the link.
TEST_F(LibraryReads, RootsProgramTakesNothingThroughAUsersLinkToAFolderOfRoots) {
    const fs::path roots = linkToLibrariesOf(0);
    const qv::test::FolderState before = qv::test::stateOf(roots);

    const LibraryFolderListing listing = ReadLibraryFolder(shipped, true);
    EXPECT_EQ(listed(listing), (std::vector<std::string>{"STANDARD.SLB=Standard Library"}));
    ASSERT_EQ(listing.LeftOut.size(), 1u);
    EXPECT_EQ(listing.LeftOut[0].File, own);
    EXPECT_EQ(listing.LeftOut[0].Reason, plantedLinkMessage(own));
    const LibraryFolderListing there = ReadLibraryFolder(own, false);
    EXPECT_TRUE(there.Items.empty());
    ASSERT_EQ(there.LeftOut.size(), 1u);
    EXPECT_EQ(there.LeftOut[0].Reason, plantedLinkMessage(own));
    EXPECT_EQ(FindLibraryFileByDescription("Own Library", own), "");

    EXPECT_EQ(LibraryInUse(shipped / "STANDARD.SLB"), shipped / "STANDARD.SLB");
    EXPECT_TRUE(IsShippedLibrary(shipped / "STANDARD.SLB"));
    std::unique_ptr<LibrarySession> session;
    EXPECT_EQ(LibrarySession::OpenForReading(own / "OWN.SLB", session), LibraryOpenStatus::Failed);
    EXPECT_EQ(session, nullptr);
    std::string why;
    EXPECT_EQ(LibraryReadProblem(own / "OWN.SLB", why), 70);
    EXPECT_EQ(why, plantedLinkMessage(own));
    std::string description;
    EXPECT_EQ(ReadLibraryHeader(own / "OWN.SLB", description, why), 0);
    EXPECT_EQ(description, "");
    EXPECT_EQ(why, plantedLinkMessage(own));
    EXPECT_FALSE(LibraryFileStands(own / "OWN.SLB"));
    EXPECT_FALSE(FindInLibraryFolder(own, "own.slb").has_value());
    EXPECT_TRUE(host.messageBoxes().empty());

    // A copy of its symbols (a delete's first step) is told why, not that
    // the library is in use.
    int32_t copied = 0;
    CopySymbolsToCopyFile(own / "OWN.SLB", top.path() / "copy.tmp", {0}, -1, 0, copied, "Own Library");
    EXPECT_EQ(copied, -1);
    EXPECT_FALSE(fs::exists(top.path() / "copy.tmp"));
    EXPECT_FALSE(RemoveLibraryFile(own / "OWN.SLB", "Own Library"));
    std::vector<std::string> told;
    for (const auto& box : host.messageBoxes()) told.push_back(box.text);
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Error reading the library [Own Library].\r\r" + plantedLinkMessage(own),
                        "An error has occured while trying to delete the library [Own Library].\r\r" +
                            plantedLinkMessage(own)}));
    EXPECT_EQ(qv::test::stateOf(roots), before) << "root's folder as it was";
    EXPECT_TRUE(fs::is_symlink(own));
}

// The user's link to a folder of their own leads root's program there, as
// it leads the user's own: the user's libraries are listed, the copy of
// the shipped one's name in front of it, read, and removed.
TEST_F(LibraryReads, TheUsersLinkToTheirOwnFolderLeadsRootsProgramAndTheirs) {
    const fs::path users = linkToLibrariesOf(kPlainUser);
    const auto takeThrough = [&]() -> std::string {
        if (listed(ReadLibraryFolder(shipped, false)) !=
            std::vector<std::string>{"OWN.SLB=Own Library", "STANDARD.SLB=Their Standard"})
            return "not listed";
        if (LibraryInUse(shipped / "STANDARD.SLB") != own / "STANDARD.SLB") return "not in front";
        std::unique_ptr<LibrarySession> session;
        if (LibrarySession::OpenForReading(own / "OWN.SLB", session) != LibraryOpenStatus::Ok) return "not read";
        session.reset();
        if (!RemoveLibraryFile(own / "OWN.SLB", "Own Library") || fs::exists(users / "OWN.SLB")) return "not removed";
        if (!host.messageBoxes().empty()) return "told: " + host.messageBoxes()[0].text;
        return {};
    };
    const int usersProgram = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
        return takeThrough().empty() ? 0 : 1;
    });
    EXPECT_EQ(usersProgram, 0) << "in the user's own program";
    qv::test::writeLibrary(users / "OWN.SLB", "Own Library", {});
    EXPECT_EQ(takeThrough(), "") << "in root's program";
    EXPECT_TRUE(fs::is_symlink(own));
}

// A link of the user's at a library's name, in their own "Symbol
// Libraries", to a library of root's: left out and told, not read, and it
// hides the shipped library of its name as any file there does.
TEST_F(LibraryReads, AUsersLinkAtALibrarysNameToOneOfRootsIsLeftOutAndTold) {
    const fs::path roots = linkToLibrariesOf(0);
    fs::remove(own);
    ASSERT_TRUE(fs::create_directory(own));
    ASSERT_TRUE(qv::test::giveRights(own, {kPlainUser, kPlainGroup, 0755}));
    ASSERT_TRUE(qv::test::plantLink((roots / "STANDARD.SLB").string(), own / "STANDARD.SLB", kPlainUser));

    const LibraryFolderListing listing = ReadLibraryFolder(shipped, false);
    EXPECT_TRUE(listing.Items.empty());
    ASSERT_EQ(listing.LeftOut.size(), 1u);
    EXPECT_EQ(listing.LeftOut[0].File, own / "STANDARD.SLB");
    EXPECT_EQ(listing.LeftOut[0].Reason, plantedLinkMessage(own / "STANDARD.SLB"));
    std::unique_ptr<LibrarySession> session;
    EXPECT_EQ(LibrarySession::OpenForReading(own / "STANDARD.SLB", session), LibraryOpenStatus::Failed);
    EXPECT_TRUE(host.messageBoxes().empty());
}

// A shipped library in a folder of the shipped data, changed or made anew
// by root's program: its folder in the user's place is not made through
// the user's link to a folder of root's. The change tells the link once,
// as a save tells it, and root's folder stays as it was.
TEST_F(LibraryReads, NoFolderOfAShippedLibraryIsMadeThroughAUsersLinkToAFolderOfRoots) {
    const fs::path roots = linkToLibrariesOf(0);
    fs::create_directory(top.path() / "made" / "Examples");
    qv::test::writeLibrary(top.path() / "made" / "Examples" / "EXAMPLE.SLB", "Example Library", {});
    fs::create_directory(shipped / "Examples");
    fs::copy_file(top.path() / "made" / "Examples" / "EXAMPLE.SLB", shipped / "Examples" / "EXAMPLE.SLB");
    const qv::test::FolderState before = qv::test::stateOf(roots);

    EXPECT_NE(SetLibraryDescriptionAt(shipped / "Examples" / "EXAMPLE.SLB", "Renamed", "Example Library"), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              plantedLinkMessage(own) + " Unable to change the library [Example Library].");
    EXPECT_EQ(qv::test::stateOf(roots), before) << "root's folder as it was";

    host.clearRecords();
    EXPECT_NE(CreateLibraryFile(shipped.string() + "/Examples", "NEW", ".SLB", "New", 0, {}, top.path() / "backups"),
              0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, plantedLinkMessage(own));
    EXPECT_EQ(qv::test::stateOf(roots), before) << "root's folder as it was";
    EXPECT_TRUE(fs::is_symlink(own));
}

// The user's own links, at "Symbol Libraries" and at a library's name, are
// followed by the user's program for every list and read, as before; a
// removal of a library that is a link takes the link, and the file it
// leads to stays.
TEST(LibraryReadsOwnLinks, TheUsersOwnLinksAreFollowedAndARemovalTakesTheLinkItself) {
    qv::test::ScriptedHost host;
    qv::test::TempFolder top;
    const fs::path elsewhere = top.path() / "elsewhere", synced = top.path() / "synced";
    fs::create_directories(elsewhere);
    fs::create_directories(synced);
    qv::test::writeLibrary(synced / "MINE.SLB", "Mine", {});
    qv::test::writeLibrary(elsewhere / "KEPT.SLB", "Kept", {});
    const fs::path own = top.path() / "home" / "Symbol Libraries";
    fs::create_directories(own.parent_path());
    fs::create_directory_symlink(synced, own);
    fs::create_symlink(elsewhere / "KEPT.SLB", synced / "LINKED.SLB");
    qv::test::ScopedEnv work{"QUELLORVANE_HOME", own.parent_path().string()};

    const LibraryFolderListing listing = ReadLibraryFolder(own, false);
    EXPECT_EQ(listed(listing), (std::vector<std::string>{"LINKED.SLB=Kept", "MINE.SLB=Mine"}));
    EXPECT_TRUE(listing.LeftOut.empty());
    for (const char* name : {"MINE.SLB", "LINKED.SLB"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<LibrarySession> session;
        EXPECT_EQ(LibrarySession::OpenForReading(own / name, session), LibraryOpenStatus::Ok);
        std::string why;
        EXPECT_EQ(LibraryReadProblem(own / name, why), 0);
        EXPECT_EQ(why, "");
        EXPECT_TRUE(LibraryFileStands(own / name));
    }
    EXPECT_EQ(FindInLibraryFolder(own, "linked.slb"), own / "LINKED.SLB");
    EXPECT_TRUE(RemoveLibraryFile(own / "LINKED.SLB", "Kept"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(synced / "LINKED.SLB")));
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "KEPT.SLB"));
    EXPECT_TRUE(RemoveLibraryFile(own / "MINE.SLB", "Mine"));
    EXPECT_FALSE(fs::exists(synced / "MINE.SLB"));
    EXPECT_TRUE(fs::is_symlink(own));
    EXPECT_TRUE(host.messageBoxes().empty());
}

}  // namespace
