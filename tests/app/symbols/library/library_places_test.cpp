// The shipped data folder is only read: a shipped library the user changes
// is changed in a copy of the user's own, which then stands in front of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_list.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_removal.h"
#include "platform/host/message_box.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::readBytes;
using qv::test::recordOf;

namespace {

namespace fs = std::filesystem;

class LibraryPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        // Made elsewhere and put in place, as an installation does.
        const fs::path made = folder.path() / "made" / "STANDARD.SLB";
        fs::create_directories(made.parent_path());
        fs::create_directories(shipped);
        qv::test::writeLibrary(made, "Standard Library", {{"ONE", 7, 7, recordOf(2)}, {"TWO", 7, 7, recordOf(3)}});
        fs::copy_file(made, shipped / "STANDARD.SLB");
        before = contents(shipped);
    }

    // Every file of a folder (hidden ones too) with its bytes.
    static std::map<std::string, std::string> contents(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = readBytes(entry.path());
        return files;
    }
    static std::string descriptionOf(const fs::path& library) { return readBytes(library).substr(133, 50); }
    static std::string padded(const std::string& text) { return text + std::string(50 - text.size(), ' '); }
    std::vector<std::string> listed() {
        std::vector<std::string> texts;
        for (const LibraryListItem& item : ListLibraryFiles(shipped, false))
            texts.push_back(item.FileName + "=" + item.Description);
        return texts;
    }

    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    const fs::path shipped = folder.path() / "share";
    const fs::path home = folder.path() / "home";
    const fs::path own = home / "Symbol Libraries";
    qv::test::ScopedEnv data{"QUELLORVANE_DATA", shipped.string()};
    qv::test::ScopedEnv work{"QUELLORVANE_HOME", home.string()};
    std::map<std::string, std::string> before;
};

TEST_F(LibraryPlaces, TheUsersChangesGoIntoTheirOwnCopyAndTheShippedFolderStaysAsItWas) {
    const fs::path standard = shipped / "STANDARD.SLB";
    // Read as shipped: no lock file, nothing else either.
    {
        std::unique_ptr<LibrarySession> session;
        ASSERT_EQ(LibrarySession::OpenForReading(standard, session), LibraryOpenStatus::Ok);
        EXPECT_EQ(session->path(), standard);
    }
    EXPECT_EQ(contents(shipped), before);
    EXPECT_TRUE(IsShippedLibrary(standard));

    // The first change makes the user's copy, and is made there.
    ASSERT_EQ(SetLibraryDescriptionAt(standard, "My Standard", "Standard Library"), 0);
    EXPECT_EQ(contents(shipped), before);
    ASSERT_TRUE(fs::is_regular_file(own / "STANDARD.SLB"));
    EXPECT_EQ(descriptionOf(own / "STANDARD.SLB"), padded("My Standard"));
    EXPECT_EQ(descriptionOf(standard), padded("Standard Library"));
    // The symbols came along.
    EXPECT_EQ(readBytes(own / "STANDARD.SLB").substr(183), readBytes(standard).substr(183));
    EXPECT_FALSE(IsShippedLibrary(standard));

    // From now on the copy is what is read, listed and changed.
    {
        std::unique_ptr<LibrarySession> session;
        ASSERT_EQ(LibrarySession::OpenForReading(standard, session), LibraryOpenStatus::Ok);
        EXPECT_EQ(session->path(), own / "STANDARD.SLB");
    }
    EXPECT_EQ(listed(), (std::vector<std::string>{"STANDARD.SLB=My Standard"}));
    EXPECT_EQ(FindLibraryFileByDescription("My Standard", shipped), "STANDARD.SLB");
    ASSERT_EQ(SetLibraryDescriptionAt(standard, "Mine", "My Standard"), 0);
    EXPECT_EQ(descriptionOf(own / "STANDARD.SLB"), padded("Mine"));

    // A new library of the shipped folder is made in the user's place too.
    ASSERT_EQ(CreateLibraryFile(shipped.string(), "EXTRA", ".SLB", "Extra", 0, {}, home / "Temp"), 0);
    EXPECT_TRUE(fs::is_regular_file(own / "EXTRA.SLB"));
    EXPECT_EQ(LibraryInUse(shipped / "EXTRA.SLB"), own / "EXTRA.SLB");
    auto names = listed();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"EXTRA.SLB=Extra", "STANDARD.SLB=Mine"}));

    // Deleting takes the user's copy; the shipped library is never deleted.
    EXPECT_TRUE(RemoveLibraryFile(standard, "Mine"));
    EXPECT_FALSE(fs::exists(own / "STANDARD.SLB"));
    EXPECT_TRUE(IsShippedLibrary(standard));
    EXPECT_FALSE(RemoveLibraryFile(standard, "Standard Library"));
    EXPECT_EQ(host.messageBoxes().size(), 1u) << "the refusal is told";
    EXPECT_EQ(contents(shipped), before);
}

// The user's copy of a shipped library turned into a loop of symbolic
// links: a change is told what stands at the copy's name, OK alone, where
// it was told that the library was in use by another user or locked, with
// a Retry that could not help. The shipped file stays as it was.
TEST_F(LibraryPlaces, AUsersCopyThatIsALoopOfLinksIsToldSoOnAChange) {
    const fs::path standard = shipped / "STANDARD.SLB";
    ASSERT_EQ(SetLibraryDescriptionAt(standard, "My Standard", "Standard Library"), 0);
    ASSERT_TRUE(fs::remove(own / "STANDARD.SLB"));
    fs::create_symlink("STANDARD.SLB", own / "STANDARD.SLB");
    host.clearRecords();
    EXPECT_EQ(SetLibraryDescriptionAt(standard, "Looped", "My Standard"), -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The file '" + (own / "STANDARD.SLB").string() +
                                               "' cannot be read: it is a loop of symbolic links. Unable to change "
                                               "the library [My Standard].");
    EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);
    EXPECT_TRUE(fs::is_symlink(own / "STANDARD.SLB"));
    EXPECT_EQ(contents(shipped), before);
}

// Outside the shipped folder a library is changed where it is.
TEST_F(LibraryPlaces, ALibraryOfAnyOtherFolderIsChangedInPlace) {
    const fs::path elsewhere = folder.path() / "mine" / "OWN.SLB";
    fs::create_directories(elsewhere.parent_path());
    qv::test::writeLibrary(elsewhere, "Own", {{"ONE", 7, 7, recordOf(1)}});
    ASSERT_EQ(SetLibraryDescriptionAt(elsewhere, "Renamed", "Own"), 0);
    EXPECT_EQ(descriptionOf(elsewhere), padded("Renamed"));
    EXPECT_FALSE(fs::exists(own));
    EXPECT_EQ(LibraryFoldersOf(elsewhere.parent_path()), (std::vector<fs::path>{elsewhere.parent_path()}));
    EXPECT_EQ(LibraryFoldersOf(shipped), (std::vector<fs::path>{own, shipped}));
}

}  // namespace
