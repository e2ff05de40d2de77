// Every reader of a library file that meets a file it cannot read (one the
// user may not read, a folder, a loop of symbolic links, a link to a file
// that does not exist) tells what it met, in the words every reader shares,
// after its own sentence: never as a library in use or locked. Retry is
// offered only where the file may become readable as it stands.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/files/dos_support_files.h"
#include "app/symbol_editor/editor_symbol_file.h"
#include "app/symbol_editor/save_as_dialog.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/symbol_extract.h"
#include "app/symbols/library/symbol_transfer.h"
#include "app/symbols/library/system_library.h"
#include "app/symbols/window/library_pictures.h"
#include "platform/host/message_box.h"
#include "tests/app/symbol_editor/editor_test_support.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/no_room.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreadable_file.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::app;
using qv::test::Unreadable;
namespace mb = qv::mb;

constexpr Unreadable kKinds[] = {Unreadable::NoReadPermission, Unreadable::Folder, Unreadable::LinkLoop,
                                 Unreadable::DanglingLink};

constexpr char kSystemEnd[] =
    "Error loading the system library. The system library file 'SYS_LIB._SL' may be missing or corrupted. Unable "
    "to continue without this data.";

class UnreadableLibraryReaders : public ::testing::Test {
protected:
    void SetUp() override { qv::test::ensureLibraryWidgetApplication(); }

    struct Reader {
        const char* what;
        // The file it reads.
        fs::path file;
        std::function<void()> read;
        // The boxes it shows for `why` (the shared words), Retry offered or
        // not, the open refused for the rights or not.
        std::function<std::vector<std::string>(const std::string& why, bool retry, bool denied)> told;
        // It asks Retry or Cancel where asking again can help (it has a
        // question for a library it cannot open).
        bool asks = false;
    };

    // The reader's own sentence with the shared words, in one box.
    static std::function<std::vector<std::string>(const std::string&, bool, bool)> withSentence(
        const std::string& sentence) {
        return [sentence](const std::string& why, bool, bool) {
            return std::vector<std::string>{sentence + "\r\r" + why};
        };
    }

    // The readers of the libraries in `top`; the shipped library's first
    // change with them where `withShipped`.
    std::vector<Reader> readers(const fs::path& top, bool withShipped = true) {
        std::vector<Reader> all = {
            {"the symbol editor's read of a symbol", top / "R.SLB",
             [top] {
                 OpenedSymbol symbol;
                 ReadEditorSymbol(top / "R.SLB", "Coil", "Relays", symbol);
             },
             withSentence("An unknown error has occured while accessing the library [R.SLB]."), true},
            {"the DOS format conversion library", top / kDosLibraryFileName,
             [top] {
                 DosSymbolLibrary library(top);
                 library.Open();
             },
             withSentence(
                 "An unknown error has occured while accessing the symbol library 'DOS FORMAT CONVERSION LIBRARY'."),
             true},
            // The end follows the question, or, where asking again cannot
            // help, says why itself.
            {"the system library", top / "SYS_LIB._SL",
             [top] {
                 std::vector<LibraryIndexEntry> entries;
                 int32_t count = 0;
                 LoadSystemLibraryIndex(top / "SYS_LIB._SL", entries, count);
             },
             [](const std::string& why, bool retry, bool) {
                 return retry ? std::vector<std::string>{why, kSystemEnd}
                              : std::vector<std::string>{std::string(kSystemEnd) + "\r\r" + why};
             },
             true},
            {"the symbol editor's Save Symbol As list", top / "R.SLB",
             [top] {
                 SymbolSaveAsDialog dialog(top / "R.SLB", "Relays", "Coil", {});
                 dialog.Setup();
             },
             withSentence("Error reading the library [Relays].")},
            {"a symbol taken into the diagram", top / "R.SLB",
             [top] {
                 int32_t slot = 0;
                 ExtractLibrarySymbol(top / "R.SLB", 1, slot, "Relays");
             },
             withSentence("An unknown error has occured while extracting a symbol from the library [Relays].")},
            {"symbols copied out of it", top / "R.SLB",
             [top] {
                 int32_t result = 0;
                 CopySymbolsToCopyFile(top / "R.SLB", top / "copy.tmp", {0, 1}, -1, 0, result, "Relays");
             },
             withSentence("Error reading the library [Relays].")},
            {"the frames of a symbol's tool tip", top / "R.SLB",
             [top] {
                 SymbolFrames frames;
                 LoadSymbolFramesInAnimationArray(top / "R.SLB", 1, frames);
             },
             // "error " and the run-time error's description.
             [](const std::string& why, bool, bool denied) {
                 return std::vector<std::string>{std::string("error ") + (denied ? "Permission denied" : "") + "\r\r" +
                                                 why};
             }},
        };
        // The first change of a shipped library reads the shipped file.
        const fs::path shipped = folder.path() / "share" / "STANDARD.SLB";
        if (withShipped)
            all.push_back({"the first change of a shipped library", shipped,
                           [shipped] { SetLibraryDescriptionAt(shipped, "Renamed", "Standard Library"); },
                           [](const std::string& why, bool, bool) {
                               return std::vector<std::string>{why + " Unable to change the library [Standard Library]."};
                           }});
        return all;
    }

    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    qv::test::ScopedEnv data{"QUELLORVANE_DATA", (folder.path() / "share").string()};
    qv::test::ScopedEnv work{"QUELLORVANE_HOME", (folder.path() / "home").string()};
};

TEST_F(UnreadableLibraryReaders, EachTellsWhatItMetAfterItsOwnSentence) {
    fs::create_directories(folder.path() / "share");
    for (const Reader& reader : readers(folder.path())) {
        for (const Unreadable kind : kKinds) {
            SCOPED_TRACE(std::string(reader.what) + ", " + qv::test::nameOf(kind));
            host.clearRecords();
            std::vector<std::string> told;
            {
                qv::test::UnreadableFile file(reader.file, kind);
                ASSERT_TRUE(file.made());
                reader.read();
            }
            fs::remove_all(reader.file);
            for (const auto& box : host.messageBoxes()) told.push_back(box.text);
            const bool retry = kind == Unreadable::NoReadPermission;
            const std::string why = "The file '" + reader.file.string() +
                                    "' cannot be read: " + qv::test::reasonOf(kind, "symbol library") + ".";
            EXPECT_EQ(told, reader.told(why, retry, retry));
            // Retry where the file may become readable as it stands.
            if (reader.asks && !host.messageBoxes().empty()) {
                EXPECT_EQ(host.messageBoxes()[0].style & 0x0f, retry ? mb::kRetryCancel : mb::kOk);
            }
        }
    }
}

}  // namespace

namespace {

// A library whose lock file finds no room (no file is left to make on its
// file system) is told as a full disk that names the library: the lock is
// only a side file of it, which the user never made, and the library names
// the folder, and the disk, to make room on. Retry, as room can be made.
TEST_F(UnreadableLibraryReaders, ALockFileWithoutRoomIsAFullDiskThatNamesTheLibrary) {
    const fs::path small = folder.path() / "small";
    fs::create_directory(small);
    const auto prepare = [&] {
        for (const char* name : {"R.SLB", "DOS.SLB"})
            qv::test::writeLibrary(small / name, "Relays", {{"Coil", 7, 7, qv::test::recordOf(1)}});
        qv::test::writeBytes(small / "SYS_LIB._SL", qv::test::readBytes(small / "R.SLB"));
    };
    const auto readAll = [&]() -> std::string {
        qv::test::ChildChecks checks;
        for (const Reader& reader : readers(small, false)) {
            host.clearRecords();
            reader.read();
            std::vector<std::string> told;
            for (const auto& box : host.messageBoxes()) told.push_back(box.text);
            const std::vector<std::string> expected = reader.told(qv::test::diskFullMessage(reader.file), true, false);
            checks.expect(told == expected,
                          std::string(reader.what) + " told \"" + (told.empty() ? "" : told[0]) + "\"");
            if (reader.asks && !host.messageBoxes().empty())
                checks.expect((host.messageBoxes()[0].style & 0x0f) == mb::kRetryCancel,
                              std::string(reader.what) + " offers no Retry");
        }
        return checks.text();
    };
    const std::optional<std::string> report =
        qv::test::reportWithoutRoom(qv::test::NoRoom::NoFilesLeft, small, prepare, readAll);
    if (!report) GTEST_SKIP() << qv::test::kNoPrivateMount;
    EXPECT_EQ(*report, "");
}

}  // namespace

namespace {

// A folder at the lock file's name beside the library keeps every read out
// until it is gone: told so, with Retry, not as a library in use.
TEST_F(UnreadableLibraryReaders, AFolderAtTheLockFilesNameIsTold) {
    for (const Reader& reader : readers(folder.path(), false)) {
        SCOPED_TRACE(reader.what);
        qv::test::writeLibrary(reader.file, "Relays", {{"Coil", 7, 7, qv::test::recordOf(1)}});
        const fs::path lock = LibraryLockPath(reader.file);
        fs::create_directory(lock);
        host.clearRecords();
        reader.read();
        std::vector<std::string> told;
        for (const auto& box : host.messageBoxes()) told.push_back(box.text);
        EXPECT_EQ(told, reader.told("'" + lock.string() + "' is a folder, not a lock file. Remove it and try again.",
                                    true, false));
        fs::remove(lock);
        fs::remove(reader.file);
    }
}

}  // namespace

namespace {

// A library the user may not read in a folder where no lock file can be
// made (a colleague's or a team's folder the user may not write, a
// read-only share, a read-only file system): the read goes on without a
// lock, and its failure is told by its own reason, as in a folder of the
// user's own, never by the lock's (empty: a library in use; or a file that
// cannot be written).
TEST_F(UnreadableLibraryReaders, AFileItMayNotReadWhereNoLockCanBeMadeIsToldByTheReadsReason) {
    const auto check = [&](const fs::path& team, qv::test::ChildChecks& checks) {
        for (const Reader& reader : readers(team, false)) {
            host.clearRecords();
            {
                qv::test::UnreadableFile file(reader.file, Unreadable::NoReadPermission);
                checks.expect(file.made(), std::string(reader.what) + ": no file it may not read");
                reader.read();
            }
            std::vector<std::string> told;
            for (const auto& box : host.messageBoxes()) told.push_back(box.text);
            const std::string why = "The file '" + reader.file.string() +
                                    "' cannot be read: " + qv::test::reasonOf(Unreadable::NoReadPermission,
                                                                             "symbol library") + ".";
            checks.expect(told == reader.told(why, true, true),
                          std::string(reader.what) + " told \"" + (told.empty() ? "" : told[0]) + "\"");
            if (reader.asks && !host.messageBoxes().empty())
                checks.expect((host.messageBoxes()[0].style & 0x0f) == mb::kRetryCancel,
                              std::string(reader.what) + " offers no Retry");
            checks.expect(!fs::exists(LibraryLockPath(reader.file)), std::string(reader.what) + " made a lock");
        }
    };

    // A folder the user may not write.
    const fs::path team = folder.path() / "team";
    fs::create_directory(team);
    {
        SCOPED_TRACE("a folder the user may not write");
        qv::test::ChildChecks checks;
        ::chmod(team.c_str(), 0555);
        check(team, checks);
        ::chmod(team.c_str(), 0755);
        EXPECT_EQ(checks.text(), "");
    }

    // A read-only file system: each file the user may not read is made
    // while it takes writes, the reads run once it takes none.
    SCOPED_TRACE("a read-only file system");
    const fs::path share = folder.path() / "share-ro";
    fs::create_directory(share);
    const auto prepare = [&] {
        for (const Reader& reader : readers(share, false)) {
            qv::test::writeBytes(reader.file, "not to be read");
            ::chmod(reader.file.c_str(), 0);
        }
    };
    const auto readAll = [&]() -> std::string {
        qv::test::ChildChecks checks;
        const qv::test::WithoutFileOverride plainUser;
        checks.expect(plainUser.ok(), "cannot give up the right to ignore file rights");
        for (const Reader& reader : readers(share, false)) {
            host.clearRecords();
            reader.read();
            std::vector<std::string> told;
            for (const auto& box : host.messageBoxes()) told.push_back(box.text);
            const std::string why = "The file '" + reader.file.string() +
                                    "' cannot be read: you have no permission to read it.";
            checks.expect(told == reader.told(why, true, true),
                          std::string(reader.what) + " told \"" + (told.empty() ? "" : told[0]) + "\"");
        }
        return checks.text();
    };
    const std::optional<std::string> report = qv::test::reportOnReadOnlyFileSystem(share, prepare, readAll);
    if (!report) GTEST_SKIP() << "a read-only file system: no private mount here (not root)";
    EXPECT_EQ(*report, "");
}

}  // namespace
