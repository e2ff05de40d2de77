#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/symbols/library/library_edit_problem.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_removal.h"
#include "app/symbols/library/symbol_transfer.h"
#include "platform/files/file_lock.h"
#include "platform/host/message_box.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::recordOf;
using qv::test::TempFolder;

namespace {

class LibrarySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.file("GOOD.SLB");
        qv::test::writeLibrary(path, "Good", {{"A", 10, 23, recordOf(2)}, {"B", 7, 7, recordOf(1)}});
        good = qv::test::readBytes(path);
    }
    // The good library with `change` applied to its bytes.
    void writeDamaged(const std::function<void(std::string&)>& change) {
        std::string bytes = good;
        change(bytes);
        qv::test::writeBytes(path, bytes);
    }
    static void putI16(std::string& bytes, size_t at, int16_t v) { std::memcpy(&bytes[at], &v, 2); }
    static void putI32(std::string& bytes, size_t at, int32_t v) { std::memcpy(&bytes[at], &v, 4); }
    // Offset of entry n (1-based) in the good library of two symbols.
    size_t entryAt(int n) const { return good.size() - 2 - 37 * 2 + 37 * static_cast<size_t>(n - 1); }

    qv::test::ScriptedHost host;
    TempFolder folder;
    std::filesystem::path path;
    std::string good;
};

TEST_F(LibrarySessionTest, AGoodLibraryOpensForReadingAndEditing) {
    std::unique_ptr<LibrarySession> session;
    EXPECT_EQ(LibrarySession::OpenForReading(path, session), LibraryOpenStatus::Ok);
    session.reset();
    EXPECT_EQ(LibrarySession::OpenForEditing(path, session), LibraryOpenStatus::Ok);
}

TEST_F(LibrarySessionTest, DamagedLibrariesAreRefusedAndNeverWritten) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> change;
    };
    const Case cases[] = {
        {"kind 4", [](std::string& b) { putI16(b, 73, 4); }},
        {"check value", [](std::string& b) { b[129] = 0; }},
        {"signature", [](std::string& b) { b[4] = 'X'; }},
        {"negative count", [](std::string& b) { putI16(b, b.size() - 2, -1); }},
        {"count too large", [](std::string& b) { putI16(b, b.size() - 2, 30); }},
        {"index header line", [this](std::string& b) { b[entryAt(1) - 37] = '#'; }},
        {"position before the data", [this](std::string& b) { putI32(b, entryAt(1) + 29, 100); }},
        {"record past the index", [this](std::string& b) { putI32(b, entryAt(2) + 29, static_cast<int32_t>(entryAt(1) - 100)); }},
        {"length against objects", [this](std::string& b) { putI32(b, entryAt(1) + 33, 148 + 36 * 3); }},
        {"negative objects", [](std::string& b) { putI16(b, 183 + 5, -2); }},
        {"class out of range", [this](std::string& b) { putI16(b, entryAt(2) + 27, 62); }},
        {"class type out of range", [this](std::string& b) { putI16(b, entryAt(2) + 25, 0); }},
        {"cut short", [](std::string& b) { b.resize(221); }},
        {"two entries share a record", [this](std::string& b) {
             b.replace(entryAt(2) + 25, 12, b.substr(entryAt(1) + 25, 12));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeDamaged(c.change);
        const std::string damaged = qv::test::readBytes(path);
        std::unique_ptr<LibrarySession> session;
        EXPECT_EQ(LibrarySession::OpenForReading(path, session), LibraryOpenStatus::Invalid);
        EXPECT_EQ(LibrarySession::OpenForEditing(path, session), LibraryOpenStatus::Invalid);
        host.clearRecords();
        int32_t current = 1;
        EXPECT_NE(DeleteSymbols(path, {0, 1}, -1, 0, current, "Good", folder.file("backup")), 0);
        ASSERT_FALSE(host.messageBoxes().empty());
        EXPECT_EQ(host.messageBoxes().front().text,
                  "The file '" + path.string() + "' is either not a valid library file or the file is corrupted.");
        EXPECT_EQ(SetLibraryDescription(folder.path().string(), "GOOD", "New", "Good"), -1);
        EXPECT_EQ(qv::test::readBytes(path), damaged);
    }
}

TEST_F(LibrarySessionTest, AnEmptyLibraryIsSaidToBeEmpty) {
    qv::test::writeBytes(path, "");
    host.clearRecords();
    int32_t current = 1;
    EXPECT_NE(DeleteSymbols(path, {0, 1}, -1, 0, current, "Good", folder.file("backup")), 0);
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().front().text, "The file '" + path.string() + "' is empty and cannot be loaded.");
}

TEST_F(LibrarySessionTest, AnEditorKeepsOthersOut) {
    std::unique_ptr<LibrarySession> first, second, reader;
    ASSERT_EQ(LibrarySession::OpenForEditing(path, first), LibraryOpenStatus::Ok);
    EXPECT_EQ(LibrarySession::OpenForEditing(path, second), LibraryOpenStatus::InUse);
    EXPECT_EQ(LibrarySession::OpenForReading(path, reader), LibraryOpenStatus::InUse);
    first.reset();
    EXPECT_EQ(LibrarySession::OpenForReading(path, reader), LibraryOpenStatus::Ok);
    std::unique_ptr<LibrarySession> reader2;
    EXPECT_EQ(LibrarySession::OpenForReading(path, reader2), LibraryOpenStatus::Ok);
    EXPECT_EQ(LibrarySession::OpenForEditing(path, second), LibraryOpenStatus::InUse);
}

// A library of the longest name the folder takes (255 bytes) locks, keeps
// a second editor out and commits an edit like any other.
TEST_F(LibrarySessionTest, ALibraryOfTheLongestLegalNameIsEditedLikeAnyOther) {
    const std::filesystem::path longest = folder.file(std::string(251, 'S') + ".SLB");
    std::filesystem::copy_file(path, longest);
    std::unique_ptr<LibrarySession> session, second;
    ASSERT_EQ(LibrarySession::OpenForEditing(longest, session), LibraryOpenStatus::Ok);
    EXPECT_EQ(LibrarySession::OpenForEditing(longest, second), LibraryOpenStatus::InUse);
    int32_t error = 0;
    DeleteSymbolEntry(session->file(), 1, error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(session->Commit(), 0);
    session.reset();
    EXPECT_NE(qv::test::readBytes(longest), good);
    EXPECT_EQ(LibraryLockPath(longest).filename().string(), "." + std::string(240, 'S') + "~9c424bad.lock");
    EXPECT_FALSE(std::filesystem::exists(LibraryLockPath(longest))) << "the ended session left its lock file";
}

// Two libraries whose names share their first 249 bytes: editing one keeps
// nobody from the other, and deleting the other leaves the first one's
// lock, so a second editor of the first is still kept out.
TEST_F(LibrarySessionTest, LibrariesAlikeInTheirFirstBytesLockApart) {
    const std::filesystem::path one = folder.file(std::string(251, 'S') + ".SLB");
    const std::filesystem::path two = folder.file(std::string(251, 'S') + ".slb");
    std::filesystem::copy_file(path, one);
    std::filesystem::copy_file(path, two);
    std::unique_ptr<LibrarySession> editing, other, second;
    ASSERT_EQ(LibrarySession::OpenForEditing(one, editing), LibraryOpenStatus::Ok);
    EXPECT_EQ(LibrarySession::OpenForEditing(two, other), LibraryOpenStatus::Ok);
    other.reset();
    EXPECT_TRUE(RemoveLibraryFile(two, "Two"));
    EXPECT_FALSE(std::filesystem::exists(two));
    EXPECT_FALSE(std::filesystem::exists(LibraryLockPath(two)));
    EXPECT_TRUE(std::filesystem::exists(LibraryLockPath(one)));
    EXPECT_EQ(LibrarySession::OpenForEditing(one, second), LibraryOpenStatus::InUse);
}

// A delete removes the lock file only when nobody holds it: a reader of the
// library elsewhere keeps it, and an editor that comes later is still kept
// out by that reader.
TEST_F(LibrarySessionTest, ADeleteLeavesALockThatAnotherHolds) {
    std::unique_ptr<LibrarySession> reader, editor;
    ASSERT_EQ(LibrarySession::OpenForReading(path, reader), LibraryOpenStatus::Ok);
    EXPECT_TRUE(RemoveLibraryFile(path, "Good"));
    EXPECT_TRUE(std::filesystem::exists(LibraryLockPath(path)));
    qv::test::writeBytes(path, good);  // the library made anew meanwhile
    EXPECT_EQ(LibrarySession::OpenForEditing(path, editor), LibraryOpenStatus::InUse);
}

TEST_F(LibrarySessionTest, AnAbandonedEditLeavesTheLibraryAndNoTemporaryFile) {
    {
        std::unique_ptr<LibrarySession> session;
        ASSERT_EQ(LibrarySession::OpenForEditing(path, session), LibraryOpenStatus::Ok);
        int32_t error = 0;
        DeleteSymbolEntry(session->file(), 1, error);
        ASSERT_EQ(error, 0);
    }
    EXPECT_EQ(qv::test::readBytes(path), good);
    // The library, nothing else: neither the copy nor the lock file.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"GOOD.SLB"}));
}

// The lock file is the sessions' own: the last session to end, a change's
// or a reader's, takes it along; while another session (or another
// program) holds it, it stays and keeps an editor out.
TEST_F(LibrarySessionTest, TheLastSessionToEndTakesTheLockFileAlong) {
    const std::filesystem::path lockFile = LibraryLockPath(path);
    {
        std::unique_ptr<LibrarySession> editor;
        ASSERT_EQ(LibrarySession::OpenForEditing(path, editor), LibraryOpenStatus::Ok);
        int32_t error = 0;
        DeleteSymbolEntry(editor->file(), 1, error);
        ASSERT_EQ(error, 0);
        ASSERT_EQ(editor->Commit(), 0);
        EXPECT_TRUE(std::filesystem::exists(lockFile));
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "a change left its lock file";
    EXPECT_EQ(SetLibraryDescriptionAt(path, "Renamed", "Good"), 0);
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "a change of the description left its lock file";

    std::unique_ptr<LibrarySession> reader, second, editor;
    ASSERT_EQ(LibrarySession::OpenForReading(path, reader), LibraryOpenStatus::Ok);
    ASSERT_EQ(LibrarySession::OpenForReading(path, second), LibraryOpenStatus::Ok);
    reader.reset();
    EXPECT_TRUE(std::filesystem::exists(lockFile)) << "the lock file went from under a reader";
    EXPECT_EQ(LibrarySession::OpenForEditing(path, editor), LibraryOpenStatus::InUse);
    second.reset();
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "the last reader left its lock file";

    // Another program reads the library: its lock file stays.
    qv::FileLock otherProgram;
    ASSERT_EQ(otherProgram.tryLock(path, false), 0);
    ASSERT_EQ(LibrarySession::OpenForReading(path, reader), LibraryOpenStatus::Ok);
    reader.reset();
    EXPECT_TRUE(otherProgram.stillHeld());
    EXPECT_EQ(LibrarySession::OpenForEditing(path, editor), LibraryOpenStatus::InUse);
}

TEST_F(LibrarySessionTest, AMissingLibraryIsMissing) {
    std::unique_ptr<LibrarySession> session;
    EXPECT_EQ(LibrarySession::OpenForReading(folder.file("none.slb"), session), LibraryOpenStatus::Missing);
    EXPECT_FALSE(std::filesystem::exists(folder.file("none.slb")));
}

}  // namespace

namespace {

// The shipped libraries lie in a folder the user cannot write: they open
// for reading without a lock file, and refuse editing.
TEST_F(LibrarySessionTest, ALibraryInAReadOnlyFolderOpensForReadingOnly) {
    const auto shipped = folder.file("shipped");
    std::filesystem::create_directory(shipped);
    std::filesystem::copy_file(path, shipped / "GOOD.SLB");
    ::chmod(shipped.c_str(), 0555);
    LibraryOpenStatus reading = LibraryOpenStatus::Failed, editing = LibraryOpenStatus::Failed;
    {
        qv::test::WithoutFileOverride plainUser;
        if (!plainUser.ok()) {
            ::chmod(shipped.c_str(), 0755);
            GTEST_SKIP() << "cannot give up the right to ignore file rights";
        }
        std::unique_ptr<LibrarySession> session;
        reading = LibrarySession::OpenForReading(shipped / "GOOD.SLB", session);
        session.reset();
        editing = LibrarySession::OpenForEditing(shipped / "GOOD.SLB", session);
    }
    ::chmod(shipped.c_str(), 0755);
    EXPECT_EQ(reading, LibraryOpenStatus::Ok);
    EXPECT_EQ(editing, LibraryOpenStatus::NotWritable);
    EXPECT_FALSE(std::filesystem::exists(LibraryLockPath(shipped / "GOOD.SLB")));
}

// A library marked read-only, or in a folder that may not be written, is
// refused for a change with the file and the system's reason, by root as by
// any other user, where an ordinary user was told it was in use and root
// replaced it; it stays as it was, and nothing is made beside it.
TEST_F(LibrarySessionTest, ALibraryThatMayNotBeWrittenIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        mode_t fileMode, folderMode;
    } const cases[] = {
        {"a library marked read-only", 0444, 0755},
        {"a library read-only for its owner", 0466, 0755},
        {"a library in a folder that may not be written", 0644, 0555},
    };
    for (const Case& c : cases) {
        for (const bool asRoot : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (asRoot ? ", with every right the program has" : ", as a plain user"));
            const auto inner = folder.file("inner");
            std::filesystem::create_directory(inner);
            const auto library = inner / "GOOD.SLB";
            std::filesystem::copy_file(path, library, std::filesystem::copy_options::overwrite_existing);
            ::chmod(library.c_str(), c.fileMode);
            ::chmod(inner.c_str(), c.folderMode);
            LibraryEditProblem problem;
            LibraryOpenStatus status = LibraryOpenStatus::Ok;
            {
                std::optional<qv::test::WithoutFileOverride> plainUser;
                if (!asRoot) plainUser.emplace();
                if (plainUser && !plainUser->ok()) {
                    ::chmod(inner.c_str(), 0755);
                    continue;  // the right to ignore file rights cannot be given up here
                }
                std::unique_ptr<LibrarySession> session;
                status = LibrarySession::OpenForEditing(library, session, &problem);
                if (session) session->Commit();
            }
            ::chmod(inner.c_str(), 0755);
            EXPECT_EQ(status, LibraryOpenStatus::NotWritable);
            EXPECT_EQ(problem.File, library);
            EXPECT_EQ(problem.FileError, EACCES);
            EXPECT_EQ(LibraryNotWritableText(problem, "Good  "),
                      "The file '" + library.string() + "' cannot be written: Permission denied. Unable to change the "
                      "library [Good].");
            EXPECT_TRUE(qv::test::readBytes(library) == good) << "the library changed";
            EXPECT_EQ(std::filesystem::status(library).permissions(), static_cast<std::filesystem::perms>(c.fileMode));
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(inner)) names.push_back(entry.path().filename());
            EXPECT_EQ(names, std::vector<std::string>{"GOOD.SLB"}) << "no lock or temporary file";
            std::filesystem::remove_all(inner);
        }
    }
}

// A lock file someone else made, which we may not write, still locks.
TEST_F(LibrarySessionTest, ALockFileWeCannotWriteStillLocks) {
    qv::test::writeBytes(LibraryLockPath(path), "");
    ::chmod(LibraryLockPath(path).c_str(), 0444);
    qv::test::WithoutFileOverride plainUser;
    if (!plainUser.ok()) GTEST_SKIP() << "cannot give up the right to ignore file rights";
    std::unique_ptr<LibrarySession> first, second;
    ASSERT_EQ(LibrarySession::OpenForEditing(path, first), LibraryOpenStatus::Ok);
    EXPECT_EQ(LibrarySession::OpenForEditing(path, second), LibraryOpenStatus::InUse);
    EXPECT_EQ(LibrarySession::OpenForReading(path, second), LibraryOpenStatus::InUse);
}

}  // namespace

namespace {

using qv::test::FileRights;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;

std::string descriptionOf(const std::filesystem::path& library) {
    return qv::test::readBytes(library).substr(static_cast<size_t>(kLibraryDescriptionOffset), 5);
}

// Root's change of a user's library, in a folder of theirs, leaves it theirs
// (owner, group, mode), and the user's own next change, in a second program
// run as that user, goes through and keeps them too.
TEST_F(LibrarySessionTest, RootsChangeOfAUsersLibraryLeavesItTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the power to give files away";
    constexpr gid_t kTheirTeam = 4242;
    for (const FileRights& theirs : {FileRights{kPlainUser, kPlainGroup, 0640}, FileRights{kPlainUser, kTheirTeam, 0664}}) {
        SCOPED_TRACE(::testing::PrintToString(theirs));
        TempFolder users;
        const auto inner = qv::test::makePlainUsersFolder(users.path(), "theirs");
        ASSERT_FALSE(inner.empty());
        const auto library = inner / "GOOD.SLB";
        std::filesystem::copy_file(path, library);
        ASSERT_TRUE(qv::test::giveRights(library, theirs));

        ASSERT_EQ(SetLibraryDescriptionAt(library, "Roots", "Good"), 0);
        EXPECT_EQ(descriptionOf(library), "Roots");
        EXPECT_EQ(qv::test::rightsOf(library), theirs);

        const int usersChange = qv::test::runAsUser(kPlainUser, kPlainGroup, {kPlainGroup, kTheirTeam}, [&] {
            return SetLibraryDescriptionAt(library, "Users", "Roots") == 0 ? 0 : 1;
        });
        if (usersChange == qv::test::kChildCannotRun) GTEST_SKIP() << "cannot become another user";
        EXPECT_EQ(usersChange, 0);
        EXPECT_EQ(descriptionOf(library), "Users");
        EXPECT_EQ(qv::test::rightsOf(library), theirs);
        EXPECT_TRUE(qv::test::saveTempFilesIn(inner).empty());
    }
}

// A library reached through a link of the user's own is changed where the
// link points, through a copy in that library's folder; the link stays.
TEST_F(LibrarySessionTest, AChangeThroughTheUsersLinkChangesTheLibraryItPointsTo) {
    const std::filesystem::path linked = folder.file("Linked.SLB");
    ASSERT_EQ(::symlink("GOOD.SLB", linked.c_str()), 0);
    ASSERT_EQ(SetLibraryDescriptionAt(linked, "Links", "Good"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
    EXPECT_EQ(std::filesystem::read_symlink(linked), "GOOD.SLB");
    EXPECT_EQ(descriptionOf(path), "Links");
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty());
}

// A link or a folder at the name of a library's lock file: the change is
// refused with what stands there, not as a library in use; nothing is
// written, nor made through the link.
TEST_F(LibrarySessionTest, APlantAtTheLockFilesNameIsToldAsItIs) {
    struct Plant {
        const char* what;
        std::function<bool(const std::filesystem::path&)> make;
        const char* told;
    } const plants[] = {
        {"a symbolic link",
         [this](const std::filesystem::path& lockFile) {
             return ::symlink(folder.file("elsewhere").c_str(), lockFile.c_str()) == 0;
         },
         "is a symbolic link, not a lock file. Remove it and try again."},
        {"a folder", [](const std::filesystem::path& lockFile) { return std::filesystem::create_directory(lockFile); },
         "is a folder, not a lock file. Remove it and try again."},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.what);
        const std::filesystem::path lockFile = LibraryLockPath(path);
        std::filesystem::remove(lockFile);  // a lock file of earlier changes
        ASSERT_TRUE(plant.make(lockFile));
        host.clearRecords();
        EXPECT_EQ(SetLibraryDescriptionAt(path, "Plant", "Good"), -1);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "The library [Good] cannot be changed: '" + lockFile.string() + "' " + plant.told);
        EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);
        EXPECT_EQ(qv::test::readBytes(path), good);
        EXPECT_FALSE(std::filesystem::exists(folder.file("elsewhere")));
        std::filesystem::remove(lockFile);
    }
}

// Root's program does not follow a link to a library that another user
// planted: the change is refused with that reason and the library it
// points to keeps its bytes.
TEST_F(LibrarySessionTest, RootRefusesALibraryLinkAnotherUserPlanted) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and another user";
    const std::filesystem::path linked = folder.file("Planted.SLB");
    ASSERT_EQ(::symlink("GOOD.SLB", linked.c_str()), 0);
    ASSERT_EQ(::lchown(linked.c_str(), kPlainUser, kPlainGroup), 0);
    EXPECT_EQ(SetLibraryDescriptionAt(linked, "Roots", "Good"), -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The file '" + linked.string() +
                                               "' is a symbolic link that another user made: it is not followed. "
                                               "Unable to change the library [Good].");
    EXPECT_EQ(qv::test::readBytes(path), good);
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
}

// Root's program changing a library that a user reaches through a link of
// theirs, in a folder of theirs: at the library's name, or at a folder on
// the way. The link leads root's change only to the user's own library; one
// to root's library is refused, told with the link's name, and root's
// library keeps its bytes, owner and mode.
TEST_F(LibrarySessionTest, RootChangesALibraryThroughAUsersLinkOnlyWhereItIsTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    struct Case {
        const char* what;
        bool folderLink;
        uid_t libraryOwner;
        bool changed;
    } const cases[] = {
        {"a link to root's library", false, 0, false},
        {"a folder link to root's folder", true, 0, false},
        {"a link to the user's own library", false, kPlainUser, true},
        {"a folder link to the user's own folder", true, kPlainUser, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        const std::filesystem::path theirs = qv::test::makePlainUsersFolder(top.path(), "theirs");
        ASSERT_FALSE(theirs.empty());
        const std::filesystem::path libraries = top.path() / "libraries";
        std::filesystem::create_directory(libraries);
        ASSERT_TRUE(qv::test::giveRights(libraries, {c.libraryOwner, c.libraryOwner, 0755}));
        const std::filesystem::path library = libraries / "GOOD.SLB";
        qv::test::writeBytes(library, good);
        const qv::test::FileRights rights{c.libraryOwner, c.libraryOwner, 0600};
        ASSERT_TRUE(qv::test::giveRights(library, rights));
        const std::filesystem::path link = c.folderLink ? theirs / "libs" : theirs / "GOOD.SLB";
        ASSERT_TRUE(qv::test::plantLink(c.folderLink ? libraries.string() : library.string(), link, kPlainUser));
        const std::filesystem::path named = c.folderLink ? link / "GOOD.SLB" : link;

        EXPECT_EQ(SetLibraryDescriptionAt(named, "Roots", "Good"), c.changed ? 0 : -1);
        if (c.changed) {
            EXPECT_NE(qv::test::readBytes(library), good);
        } else {
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            EXPECT_EQ(host.messageBoxes()[0].text,
                      "The file '" + link.string() +
                          "' is a symbolic link that another user made: it is not followed. "
                          "Unable to change the library [Good].");
            EXPECT_EQ(qv::test::readBytes(library), good);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(libraries), {}), 1) << "nothing made beside it";
        }
        EXPECT_EQ(qv::test::rightsOf(library), rights);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        host.clearRecords();
    }
}

}  // namespace
