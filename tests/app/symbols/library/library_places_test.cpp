// The shipped data folder is only read: a shipped library the user changes
// is changed in a copy of the user's own, which then stands in front of it.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/core/util/others_files.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_list.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_removal.h"
#include "app/symbols/library/symbol_transfer.h"
#include "platform/host/message_box.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/privileges.h"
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

namespace {

// The plain user's home in the fixture's folder, which all may pass, and
// the shipped folder readable to them.
fs::path plainUsersHome(const fs::path& top, const fs::path& shipped) {
    ::chmod(top.c_str(), 0755);
    ::chmod(shipped.c_str(), 0755);
    return qv::test::makePlainUsersFolder(top, "user");
}

std::string plainUsersName() {
    const passwd* entry = ::getpwuid(qv::test::kPlainUser);
    return entry ? entry->pw_name : "user " + std::to_string(qv::test::kPlainUser);
}

}  // namespace

// Root's program with a plain user's work folder, new or theirs already,
// changes a shipped library, makes a new one and backs one up: the work
// folder, its folders and the files made there are the user's, and the
// user's own program then changes the library and backs it up, told of
// nothing.
TEST_F(LibraryPlaces, RootsChangeInAPlainUsersWorkFolderLeavesTheirProgramChangingIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    for (const bool workThere : {false, true}) {
        SCOPED_TRACE(workThere ? "the user's work folder" : "a new work folder");
        const fs::path userHome = plainUsersHome(folder.path(), shipped);
        ASSERT_FALSE(userHome.empty());
        const fs::path usersWork = userHome / "qvhome", standard = shipped / "STANDARD.SLB";
        qv::test::ScopedEnv named("QUELLORVANE_HOME", usersWork.string());
        const auto backUp = [&] {
            std::unique_ptr<LibrarySession> session;
            return LibrarySession::OpenForReading(standard, session) == LibraryOpenStatus::Ok &&
                   BackUpLibrary(session->file(), usersWork / "ModifiedLibrary", "Library Before Delete.Slb");
        };
        if (workThere) {
            ASSERT_EQ(qv::test::runAsUser(qv::test::kPlainUser, qv::test::kPlainGroup, {},
                                          [&] { return ::mkdir(usersWork.c_str(), 0700); }),
                      0);
        }

        ASSERT_EQ(SetLibraryDescriptionAt(standard, "Root's", "Standard Library"), 0);
        ASSERT_EQ(CreateLibraryFile(shipped.string(), "EXTRA", ".SLB", "Extra", 0, {}, usersWork / "Temp"), 0);
        ASSERT_TRUE(backUp());
        for (const auto& entry : fs::recursive_directory_iterator(userHome)) {
            struct stat info {};
            ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, qv::test::kPlainUser) << entry.path();
        }
        EXPECT_TRUE(fs::is_regular_file(usersWork / "Symbol Libraries" / "EXTRA.SLB"));

        const int usersProgram = qv::test::runAsUser(qv::test::kPlainUser, qv::test::kPlainGroup, {}, [&] {
            if (SetLibraryDescriptionAt(standard, "User's", "Root's") != 0) return 1;
            if (SetLibraryDescriptionAt(shipped / "EXTRA.SLB", "Their Extra", "Extra") != 0) return 2;
            if (!backUp()) return 3;
            return host.messageBoxes().empty() ? 0 : 4;
        });
        EXPECT_EQ(usersProgram, 0);
        EXPECT_EQ(descriptionOf(usersWork / "Symbol Libraries" / "STANDARD.SLB"), padded("User's"));
        EXPECT_EQ(contents(shipped), before);
        fs::remove_all(userHome);
    }
}

// What root's program of an older version left root's in the user's work
// folder, the library copies' folder or a copy in it: the user's change
// of the library is told whose it is and how to have it back, where it was
// told "Permission denied", and changes nothing.
TEST_F(LibraryPlaces, AUsersChangeIsToldWhoseTheLibraryFolderOrCopyIs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    for (const bool folderRoots : {true, false}) {
        SCOPED_TRACE(folderRoots ? "the library copies' folder root's" : "a copy root's");
        const fs::path userHome = plainUsersHome(folder.path(), shipped);
        ASSERT_FALSE(userHome.empty());
        const fs::path usersWork = userHome / "qvhome", libraries = usersWork / "Symbol Libraries",
                       copy = libraries / "STANDARD.SLB";
        qv::test::ScopedEnv named("QUELLORVANE_HOME", usersWork.string());
        fs::create_directories(libraries);
        fs::copy_file(shipped / "STANDARD.SLB", copy);
        ASSERT_TRUE(qv::test::giveRights(usersWork, {qv::test::kPlainUser, qv::test::kPlainGroup, 0700}));
        if (!folderRoots) {
            ASSERT_TRUE(qv::test::giveRights(libraries, {qv::test::kPlainUser, qv::test::kPlainGroup, 0755}));
        }
        const fs::path out = userHome / "told.txt";

        const int usersProgram = qv::test::runAsUser(qv::test::kPlainUser, qv::test::kPlainGroup, {}, [&] {
            const int32_t result = SetLibraryDescriptionAt(shipped / "STANDARD.SLB", "User's", "Standard Library");
            std::string told;
            for (const auto& box : host.messageBoxes()) told += box.text + "\n";
            qv::test::writeBytes(out, told);
            // The command as the user's program gives it, now.
            qv::test::writeBytes(userHome / "command.txt", GiveBackCommand({folderRoots ? libraries : copy}));
            return result == 0 ? 1 : 0;
        });
        ASSERT_EQ(usersProgram, 0);
        const std::string told = qv::test::readBytes(out), command = readBytes(userHome / "command.txt");
        const fs::path found = folderRoots ? libraries : copy;
        EXPECT_NE(told.find("belongs to root, not to you"), std::string::npos) << told;
        ASSERT_NE(command.find(" chown -" + std::string(folderRoots ? "R --from=0 " : "h ") + plainUsersName() + ": "),
                  std::string::npos)
            << command;
        // The command in a paragraph of its own, last, for a triple click.
        EXPECT_NE(told.find("run as root:\r\r" + command + "\n"), std::string::npos) << told;
        EXPECT_EQ(told.find("Permission denied"), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << "told once";
        EXPECT_EQ(readBytes(copy), readBytes(shipped / "STANDARD.SLB"));
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(qv::test::rightsOf(found).owner, qv::test::kPlainUser);
        fs::remove_all(userHome);
    }
}
