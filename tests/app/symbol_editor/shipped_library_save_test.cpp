// Saving a symbol into a library of the shipped data folder: the change goes
// into the user's own copy in "Symbol Libraries", made at the first change,
// and the shipped file stays as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "app/symbol_editor/symbol_library_save.h"
#include "app/symbols/library/library_index.h"
#include "engine/rungcore.h"
#include "app/core/util/messages.h"
#include "platform/files/app_folders.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/privileges.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::readBytes;
using qv::test::recordOf;

namespace {

namespace fs = std::filesystem;

// A standard relay coil of two lines.
SymbolToSave coil(const std::string& name) {
    SymbolToSave symbol;
    symbol.Name = name;
    symbol.Class = 7;
    symbol.ClassType = 7;
    for (int16_t x : {3, 9}) symbol.Objects.push_back(qv::test::lineObject(1, 0, x));
    return symbol;
}

std::string folderProblem(const std::string& what, const fs::path& folder, const std::string& reason) {
    return "An error has occured while trying to " + what + " the folder " + folder.string() + ". " + reason +
           ". The Quellorvane keeps your own copies of the shipped symbol libraries there. Unable to change the "
           "library [Standard].";
}

std::set<std::string> symbolNames(const fs::path& library) {
    std::set<std::string> names;
    std::unique_ptr<LibrarySession> session;
    if (LibrarySession::OpenForReading(library, session) != LibraryOpenStatus::Ok) return names;
    std::vector<LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    ReadLibraryIndex(session->file(), entries, count, error);
    for (int32_t n = 1; n <= count; ++n) names.insert(SymbolNameKey(entries[static_cast<size_t>(n)].Name));
    return names;
}

class ShippedLibrarySave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(LOADDLLDATAFILE((qv::dataFolder() / "TQXXYDLL.DAT").c_str()), 1);
        fs::create_directories(shipped);
        qv::test::writeLibrary(shipped / "STANDARD.SLB", "Standard", {{"ONE", 7, 7, recordOf(2)}, {"TWO", 7, 7, recordOf(3)}});
        shippedBytes = readBytes(shipped / "STANDARD.SLB");
        data.emplace("QUELLORVANE_DATA", shipped.string());
        work.emplace("QUELLORVANE_HOME", home.string());
    }

    SymbolSaveOutcome save(const std::string& name) {
        return WriteSymbolToLibrary(shipped / "STANDARD.SLB", coil(name), "Standard", home / "ModifiedLibrary");
    }

    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    const fs::path shipped = folder.path() / "share";
    const fs::path home = folder.path() / "home";
    const fs::path own = home / "Symbol Libraries";
    std::string shippedBytes;
    std::optional<qv::test::ScopedEnv> data, work;
};

// Two programs save a symbol each into the shipped library at the same
// moment, its first change; a program that finds the library in use tries
// again, as the user would. The two meet in about one round of ten.
TEST_F(ShippedLibrarySave, TwoProgramsMakingTheFirstChangeAtOnceKeepBothSymbols) {
    for (int round = 0; round < 150; ++round) {
        fs::remove_all(own);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        const auto saveWhenStarted = [&](const std::string& name) {
            return [&, name] {
                ::close(start[1]);
                char none = 0;
                if (::read(start[0], &none, 1) < 0) return 254;
                for (int attempt = 0; attempt < 100000; ++attempt) {
                    const SymbolSaveOutcome outcome = save(name);
                    if (outcome.Result == 0) return outcome.Number;
                    std::this_thread::yield();
                }
                return 255;
            };
        };
        const int a = qv::test::startChild(saveWhenStarted("A"));
        const int b = qv::test::startChild(saveWhenStarted("B"));
        ::close(start[0]);
        ::close(start[1]);  // both go
        std::vector<int> numbers{qv::test::waitChild(a), qv::test::waitChild(b)};
        std::sort(numbers.begin(), numbers.end());
        ASSERT_EQ(numbers, (std::vector<int>{3, 4})) << "round " << round << ": the numbers the saves reported";
        ASSERT_EQ(symbolNames(own / "STANDARD.SLB"), (std::set<std::string>{"A", "B", "ONE", "TWO"}))
            << "round " << round;
        ASSERT_EQ(readBytes(shipped / "STANDARD.SLB"), shippedBytes) << "round " << round;
    }
}

// The user's folder cannot be made or written: the save says why and where,
// and leaves the shipped library, the user's copy and what stands in the
// folder's place as they were.
TEST_F(ShippedLibrarySave, AUserFolderThatCannotBeMadeOrWrittenIsNamedWithItsReason) {
    fs::create_directories(home);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool needsPlainUser;
        std::string message;
    };
    const std::vector<Case> cases{
        {"a file in the folder's place", [&] { qv::test::writeBytes(own, "not a folder"); }, false,
         folderProblem("create", own, "A file of that name stands in its place")},
        {"a file in the place of the work folder", [&] {
             fs::remove_all(home);
             qv::test::writeBytes(home, "not a folder");
         }, false, folderProblem("create", home, "A file of that name stands in its place")},
        {"a read-only home", [&] { ::chmod(home.c_str(), 0555); }, true,
         folderProblem("create", own, "Permission denied")},
        {"a read-only folder", [&] {
             fs::create_directories(own);
             ::chmod(own.c_str(), 0555);
         }, true, folderProblem("write into", own, "Permission denied")},
        {"a read-only folder with the user's copy", [&] {
             ASSERT_EQ(save("EARLIER").Result, 0);
             ::chmod(own.c_str(), 0555);
         }, true, folderProblem("write into", own, "Permission denied")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home);
        fs::create_directories(home);
        c.prepare();
        host.clearRecords();
        const auto contents = [&] {
            std::map<std::string, std::string> files;
            if (fs::is_regular_file(home)) files[""] = readBytes(home);
            std::error_code error;
            for (auto it = fs::recursive_directory_iterator(home, error); !error && it != fs::end(it); it.increment(error))
                if (it->is_regular_file()) files[it->path().string()] = readBytes(it->path());
            return files;
        };
        const auto before = contents();
        SymbolSaveOutcome outcome;
        {
            qv::test::WithoutFileOverride plainUser;
            if (c.needsPlainUser && !plainUser.ok()) {
                ::chmod(home.c_str(), 0755);
                ::chmod(own.c_str(), 0755);
                continue;  // the right to ignore file rights cannot be given up here
            }
            outcome = save("NEW");
        }
        ::chmod(home.c_str(), 0755);
        ::chmod(own.c_str(), 0755);
        EXPECT_NE(outcome.Result, 0);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, c.message);
        EXPECT_EQ(host.messageBoxes()[0].caption, kProgramErrorCaption);
        EXPECT_EQ(readBytes(shipped / "STANDARD.SLB"), shippedBytes);
        EXPECT_EQ(contents(), before) << "the user's files";
    }
}

}  // namespace

namespace {

// The user's own copy of a shipped library marked read-only is refused as
// any other save is, by root too, naming the copy and the system's reason;
// neither the copy nor the shipped library changes.
TEST_F(ShippedLibrarySave, AUsersCopyMarkedReadOnlyIsRefusedWithItsNameAndReason) {
    ASSERT_EQ(save("EARLIER").Result, 0);
    const fs::path copy = own / "STANDARD.SLB";
    ::chmod(copy.c_str(), 0444);
    const std::string copyBytes = readBytes(copy);
    host.clearRecords();
    EXPECT_NE(save("NEW").Result, 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The file '" + copy.string() +
                                               "' cannot be written: Permission denied. Unable to change the library "
                                               "[Standard].");
    EXPECT_EQ(readBytes(copy), copyBytes);
    EXPECT_EQ(readBytes(shipped / "STANDARD.SLB"), shippedBytes);
    EXPECT_TRUE(qv::test::saveTempFilesIn(own).empty());
}

}  // namespace
