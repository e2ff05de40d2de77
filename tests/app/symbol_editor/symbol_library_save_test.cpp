// Saving a symbol from the editor into its library: a new name is appended,
// an existing name is replaced in one step that leaves the old or the new
// library whatever happens, after a backup of the old one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "app/symbol_editor/symbol_library_save.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_append.h"
#include "app/symbols/library/symbol_record.h"
#include "app/symbols/library/user_folder_problem.h"
#include "app/core/util/messages.h"
#include "platform/host/message_box.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/files/file_lock.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::readBytes;
using qv::test::recordOf;
using qv::test::TempFolder;
using qv::test::writeBytes;

namespace {

// A symbol of class 7 (a standard relay coil) with n lines in frame 1.
SymbolToSave coil(const std::string& name, int n) {
    SymbolToSave symbol;
    symbol.Name = name;
    symbol.Class = 7;
    symbol.ClassType = 7;
    for (int i = 0; i < n; ++i) symbol.Objects.push_back(qv::test::lineObject(1, 0, static_cast<int16_t>(i)));
    return symbol;
}

struct Library {
    std::vector<LibraryIndexEntry> entries;
    int32_t count = -1;
};

Library readLibrary(const std::filesystem::path& path) {
    Library library;
    std::unique_ptr<LibrarySession> session;
    if (LibrarySession::OpenForReading(path, session) != LibraryOpenStatus::Ok) return library;
    int32_t error = 0;
    ReadLibraryIndex(session->file(), library.entries, library.count, error);
    return library;
}

class SymbolLibrarySave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(LOADDLLDATAFILE((qv::dataFolder() / "TQXXYDLL.DAT").c_str()), 1);
        lib = folder.file("LIB.SLB");
        backups = folder.file("ModifiedLibrary");
        qv::test::writeLibrary(lib, "Saving", {{"ONE", 7, 7, recordOf(2)}, {"TWO", 7, 7, recordOf(3)},
                                               {"THREE", 7, 7, recordOf(1)}});
    }
    SymbolSaveOutcome save(const SymbolToSave& symbol) {
        return WriteSymbolToLibrary(lib, symbol, "Saving", backups);
    }
    qv::test::ScriptedHost host;
    TempFolder folder;
    std::filesystem::path lib, backups;
};

TEST_F(SymbolLibrarySave, ANewNameBecomesTheLastSymbol) {
    const auto before = std::filesystem::file_size(lib);
    const SymbolSaveOutcome outcome = save(coil("FOUR", 5));
    EXPECT_EQ(outcome.Result, 0);
    EXPECT_EQ(outcome.Number, 4);
    EXPECT_FALSE(outcome.Replaced);
    // The record (149 + 36 x 5 bytes) and one index entry.
    EXPECT_EQ(std::filesystem::file_size(lib), before + 149 + 36 * 5 + 37);
    const Library after = readLibrary(lib);
    ASSERT_EQ(after.count, 4);
    EXPECT_EQ(after.entries[4].Name, "FOUR                     ");
    EXPECT_EQ(after.entries[4].Length, 148 + 36 * 5);
    EXPECT_FALSE(std::filesystem::exists(backups / "Library Before Delete.Slb"));
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(SymbolLibrarySave, AnExistingNameKeepsItsNumberAfterABackup) {
    const std::string old = readBytes(lib);
    const Library before = readLibrary(lib);
    const SymbolSaveOutcome outcome = save(coil(" two ", 4));
    EXPECT_EQ(outcome.Result, 0);
    EXPECT_EQ(outcome.Number, 2);
    EXPECT_TRUE(outcome.Replaced);
    EXPECT_EQ(readBytes(backups / "Library Before Delete.Slb"), old);
    const Library after = readLibrary(lib);
    ASSERT_EQ(after.count, 3);
    std::set<std::string> names;
    for (int n = 1; n <= 3; ++n) names.insert(SymbolNameKey(after.entries[static_cast<size_t>(n)].Name));
    EXPECT_EQ(names.size(), 3u) << "no name twice";
    // The new record went behind the others and the old one went whole
    // (its Length + 1 bytes).
    const int32_t oldLength = before.entries[2].Length;
    EXPECT_EQ(std::filesystem::file_size(lib), old.size() + (149 + 36 * 4) - (oldLength + 1));
    EXPECT_EQ(after.entries[2].Position, before.entries[3].Position + 148 + 36 * 1 + 1 - (oldLength + 1));
    std::unique_ptr<LibrarySession> session;
    ASSERT_EQ(LibrarySession::OpenForReading(lib, session), LibraryOpenStatus::Ok);
    SymbolRecord record;
    ASSERT_TRUE(ReadSymbolRecord(session->file(), after.entries[2], record));
    EXPECT_EQ(record.objectCount(), 4);
    EXPECT_EQ(record.MapValue, 0) << "a coil's map byte is its class's";
    ASSERT_TRUE(ReadSymbolRecord(session->file(), after.entries[3], record));
    EXPECT_EQ(record.objectCount(), 1);
}

TEST_F(SymbolLibrarySave, AFailedBackupChangesNothingAndLeavesNoSecondRecord) {
    // The backup folder cannot be made: a file stands in its place.
    writeBytes(backups, "in the way");
    const std::string old = readBytes(lib);
    const SymbolSaveOutcome outcome = save(coil("TWO", 4));
    EXPECT_NE(outcome.Result, 0);
    EXPECT_EQ(readBytes(lib), old);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "An unknown error has occured while deleting a symbol from the library [Saving].");
    EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty());
}

// The backup folder, the work folder's "ModifiedLibrary", is a link of the
// user's own: the program writes no backup through it, so the symbol is not
// replaced, and the message says why, with the link's name.
TEST_F(SymbolLibrarySave, ABackupFolderThatIsALinkIsToldWhyAndChangesNothing) {
    qv::keepOwnFilesIn(folder.path());
    const TempFolder elsewhere;
    std::filesystem::create_directory_symlink(elsewhere.path(), backups);
    const std::string old = readBytes(lib);
    EXPECT_NE(save(coil("TWO", 4)).Result, 0);
    EXPECT_EQ(readBytes(lib), old);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An unknown error has occured while deleting a symbol from the library [Saving].\r\r'" +
                  backups.string() + "' is a symbolic link, not a folder. Remove it and try again.");
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

// The description is the library's 8-bit text; the messages show its letters.
TEST_F(SymbolLibrarySave, MessagesNameTheLibraryInLetters) {
    writeBytes(backups, "in the way");
    EXPECT_NE(WriteSymbolToLibrary(lib, coil("TWO", 4), "S\xE4gen", backups).Result, 0);
    std::unique_ptr<LibrarySession> holder;
    ASSERT_EQ(LibrarySession::OpenForEditing(lib, holder), LibraryOpenStatus::Ok);
    EXPECT_EQ(WriteSymbolToLibrary(lib, coil("FOUR", 1), "S\xE4gen", backups).Result, -1);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An unknown error has occured while deleting a symbol from the library [S\xC3\xA4gen].");
    EXPECT_EQ(host.messageBoxes()[1].text, "The library [S\xC3\xA4gen] is currently in use by another user or is "
                                           "locked. Unable to access it at this time.");
    const UserFolderProblem problem{"/home/me/Symbol Libraries", EEXIST, true, {}};
    EXPECT_NE(UserFolderProblemText(problem, "S\xE4gen   ").find("[S\xC3\xA4gen]."), std::string::npos);
}

// A folder for the user's copies that finds no room is told by what left
// none, as every writer tells it: a full disk, the user's quota.
TEST_F(SymbolLibrarySave, AFolderWithoutRoomIsToldByWhatLeftNone) {
    struct Case {
        int error;
        const char* reason;
    } const cases[] = {{ENOSPC, "Disk full"}, {EDQUOT, "Your disk quota is used up"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const UserFolderProblem problem{"/home/me/Symbol Libraries", c.error, true, {}};
        EXPECT_EQ(UserFolderProblemText(problem, "Relays"),
                  std::string("An error has occured while trying to create the folder /home/me/Symbol Libraries. ") +
                      c.reason +
                      ". The Quellorvane keeps your own copies of the shipped symbol libraries there. Unable to "
                      "change the library [Relays].");
    }
}

TEST_F(SymbolLibrarySave, ALibraryInUseIsLeftAsItIs) {
    std::unique_ptr<LibrarySession> holder;
    ASSERT_EQ(LibrarySession::OpenForEditing(lib, holder), LibraryOpenStatus::Ok);
    const std::string old = readBytes(lib);
    EXPECT_EQ(save(coil("FOUR", 1)).Result, -1);
    EXPECT_EQ(readBytes(lib), old);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The library [Saving] is currently in use by another user or is locked. Unable to access it at this time.");
}

// A symbol saved into a library marked read-only, or in a folder that may
// not be written, is refused as any other save is, naming the file and the
// system's reason, whether the program could ignore file rights or not.
TEST_F(SymbolLibrarySave, ALibraryThatMayNotBeWrittenIsRefusedWithTheFilesNameAndReason) {
    const std::string old = readBytes(lib);
    const std::string message = "The file '" + lib.string() +
                                "' cannot be written: Permission denied. Unable to change the library [Saving].";
    for (const bool readOnlyFolder : {false, true}) {
        for (const bool asRoot : {true, false}) {
            SCOPED_TRACE(std::string(readOnlyFolder ? "a read-only folder" : "a read-only file") +
                         (asRoot ? ", every right the program has" : ", as a plain user"));
            host.clearRecords();
            ::chmod((readOnlyFolder ? folder.path() : lib).c_str(), readOnlyFolder ? 0555 : 0444);
            SymbolSaveOutcome outcome;
            {
                std::optional<qv::test::WithoutFileOverride> plainUser;
                if (!asRoot) plainUser.emplace();
                if (!plainUser || plainUser->ok()) outcome = save(coil("FOUR", 1));
            }
            ::chmod(folder.path().c_str(), 0700);
            ::chmod(lib.c_str(), 0644);
            if (outcome.Result == -1 && host.messageBoxes().empty()) continue;  // could not give up the right
            EXPECT_EQ(outcome.Result, -1);
            EXPECT_TRUE(readBytes(lib) == old) << "the library changed";
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            EXPECT_EQ(host.messageBoxes()[0].text, message);
            EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);
            EXPECT_EQ(host.messageBoxes()[0].caption, kProgramErrorCaption);
        }
    }
    EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty());
}

// One program's change of the library is under way when its lock file is
// removed (by hand, by a cleaner). Before it puts its change in place it
// finds its lock file gone, takes the lock again and looks at the library
// again: where another program (a second process) came in meanwhile and
// saved a symbol, or holds the new lock, its change is refused as a
// library in use and the other's symbol stays; where nobody came, its
// change goes in.
TEST_F(SymbolLibrarySave, AChangeWhoseLockFileWasRemovedDoesNotLoseAnothersSymbol) {
    enum class Meanwhile { OtherSaves, OtherHoldsTheLock, Nobody };
    struct Case {
        const char* what;
        Meanwhile meanwhile;
        std::set<std::string> names;
    } const cases[] = {
        {"another program saved", Meanwhile::OtherSaves, {"ONE", "TWO", "THREE", "OTHERS"}},
        {"another program holds the new lock", Meanwhile::OtherHoldsTheLock, {"ONE", "TWO", "THREE"}},
        {"nobody came", Meanwhile::Nobody, {"ONE", "TWO", "THREE", "OURS"}},
    };
    const std::string base = readBytes(lib);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(lib, base);
        const SymbolToSave ours = coil("OURS", 2);
        std::unique_ptr<LibrarySession> session;
        ASSERT_EQ(LibrarySession::OpenForEditing(lib, session), LibraryOpenStatus::Ok);
        ASSERT_EQ(AppendSymbolToLibrary(session->file(), ours.Name, ours.Objects, ours.Class, ours.ClassType,
                                        ours.Properties, ours.Version),
                  0);
        ASSERT_TRUE(std::filesystem::remove(LibraryLockPath(lib)));
        qv::FileLock other;
        if (c.meanwhile == Meanwhile::OtherSaves) {
            const int pid = qv::test::startChild([&] { return save(coil("OTHERS", 3)).Result == 0 ? 0 : 1; });
            ASSERT_EQ(qv::test::waitChild(pid), 0) << "the other program's save went through at once";
        } else if (c.meanwhile == Meanwhile::OtherHoldsTheLock) {
            ASSERT_EQ(other.tryLock(lib, true), 0);
        }
        const int32_t committed = session->Commit();
        session.reset();
        other.release();
        EXPECT_EQ(committed == 0, c.meanwhile == Meanwhile::Nobody) << committed;
        std::set<std::string> names;
        const Library after = readLibrary(lib);
        for (int32_t n = 1; n <= after.count; ++n) names.insert(SymbolNameKey(after.entries[static_cast<size_t>(n)].Name));
        EXPECT_EQ(names, c.names);
        EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty());
    }
}

TEST_F(SymbolLibrarySave, ASymbolThatWouldPassTheLibrarysCapacityIsRefused) {
    // 32767 objects at most: one symbol holds nearly all of them already.
    qv::test::writeLibrary(lib, "Saving", {{"BIG", 1, 1, recordOf(32760)}});
    EXPECT_NE(save(coil("MORE", 8)).Result, 0);
    EXPECT_EQ(readLibrary(lib).count, 1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("does not have enough free space"), std::string::npos);
    // Replacing the big symbol itself frees its objects first.
    EXPECT_EQ(save(coil("BIG", 8)).Result, 0);
}

// The child replaces symbol TWO again and again until it is killed at a
// random moment; the library is always one of the states the saves pass
// through, and the backup always a whole library.
TEST_F(SymbolLibrarySave, AKilledSaveLeavesTheOldOrTheNewLibrary) {
    std::vector<qv::test::TestSymbol> symbols;
    for (int i = 1; i <= 60; ++i) symbols.push_back({"S" + std::to_string(i), 7, 7, recordOf(1 + i % 5)});
    qv::test::writeLibrary(lib, "Saving", symbols);
    const std::string base = readBytes(lib);
    constexpr int kStates = 200;
    std::map<std::string, int> states;
    {
        TempFolder referenceFolder;
        const auto reference = referenceFolder.file("LIB.SLB");
        writeBytes(reference, base);
        for (int k = 0; k <= kStates; ++k) {
            states[readBytes(reference)] = k;
            ASSERT_EQ(WriteSymbolToLibrary(reference, coil("S30", 6), "Saving", referenceFolder.file("M")).Result, 0);
        }
    }
    std::mt19937 random{35};
    std::uniform_int_distribution<int> delay(0, 20000);
    const auto backup = backups / "Library Before Delete.Slb";
    int kills = 0, leftovers = 0;
    for (int round = 0; round < 60; ++round) {
        writeBytes(lib, base);
        std::filesystem::remove(backup);
        kills += qv::test::killChildAfter(
                     [&] {
                         if (states.at(readBytes(lib)) >= kStates) ::pause();
                         if (WriteSymbolToLibrary(lib, coil("S30", 6), "Saving", backups).Result != 0) ::_exit(3);
                     },
                     std::chrono::microseconds(delay(random)))
                     ? 1
                     : 0;
        leftovers += static_cast<int>(qv::test::saveTempFilesIn(folder.path()).size() +
                                      qv::test::saveTempFilesIn(backups).size());
        const auto now = states.find(readBytes(lib));
        ASSERT_NE(now, states.end()) << "round " << round << ": the library is no state of the saves";
        const Library library = readLibrary(lib);
        ASSERT_EQ(library.count, 60) << "round " << round;
        if (std::filesystem::exists(backup)) {
            ASSERT_NE(states.find(readBytes(backup)), states.end()) << "round " << round << ": a broken backup";
        }
        // The next save works and cleans up after the killed one.
        ASSERT_EQ(WriteSymbolToLibrary(lib, coil("S30", 6), "Saving", backups).Result, 0);
        EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty()) << "round " << round;
    }
    EXPECT_GE(kills, 50);
    RecordProperty("temporary files left by the kills", leftovers);
}

}  // namespace
