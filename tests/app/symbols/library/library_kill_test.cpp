// Library edits killed with SIGKILL at random moments, and two processes
// appending to one library at once. A killed append or delete leaves the
// library as it stood before or after one whole edit, the backup of a
// delete is always a whole library, and the next edit leaves no temporary
// file behind. Every append that reported success is in the library.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_transfer.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::readBytes;
using qv::test::recordOf;
using qv::test::TempFolder;
using qv::test::writeBytes;

namespace {

// Gives -1 for a library that does not open, which fails the callers' checks for a least count.
int32_t symbolCount(const std::filesystem::path& path) {
    std::unique_ptr<LibrarySession> session;
    if (LibrarySession::OpenForReading(path, session) != LibraryOpenStatus::Ok) return -1;
    int32_t error = 0;
    return CountLibrarySymbols(session->file(), error);
}

// An empty set also stands for a library that does not open. Entries count from 1, and a count of
// 0 or less adds nothing.
std::set<std::string> symbolNames(const std::filesystem::path& path) {
    std::set<std::string> names;
    std::unique_ptr<LibrarySession> session;
    if (LibrarySession::OpenForReading(path, session) != LibraryOpenStatus::Ok) return names;
    std::vector<LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    ReadLibraryIndex(session->file(), entries, count, error);
    for (int32_t n = 1; n <= count; ++n) names.insert(SymbolNameKey(entries[static_cast<size_t>(n)].Name));
    return names;
}

// Appends one symbol named after the count it makes ("S4" as the fourth),
// so that the library after n symbols is always the same bytes.
// 0 appended, 1 in use, 2 failed.
int appendNext(const std::filesystem::path& path) {
    std::unique_ptr<LibrarySession> session;
    const LibraryOpenStatus status = LibrarySession::OpenForEditing(path, session);
    if (status == LibraryOpenStatus::InUse) return 1;
    if (status != LibraryOpenStatus::Ok) return 2;
    int32_t error = 0;
    const int32_t count = CountLibrarySymbols(session->file(), error);
    const std::string name = "S" + std::to_string(count + 1);
    // The number of objects depends on the count alone and runs from 1 to 3, so records differ in
    // size yet can be made again exactly.
    if (AppendSymbolRecord(session->file(), name, 1, 1, recordOf(1 + count % 3)) != 0) return 2;
    return session->Commit() == 0 ? 0 : 2;
}

class LibraryKill : public ::testing::Test {
protected:
    void SetUp() override {
        lib = folder.file("LIB.SLB");
        backups = folder.file("Temp");
    }
    qv::test::ScriptedHost host;
    TempFolder folder;
    std::filesystem::path lib, backups;
    // With a fixed seed the delays are drawn alike in each run, but where in an edit a kill lands
    // still depends on timing.
    std::mt19937 random{7};
};

TEST_F(LibraryKill, AKilledAppendLeavesTheLibraryBeforeOrAfterOneWholeAppend) {
    qv::test::writeLibrary(lib, "Kill", {{"S1", 1, 1, recordOf(1)}, {"S2", 1, 1, recordOf(2)}});
    const std::string base = readBytes(lib);
    // The library after n symbols, made by the same appends.
    TempFolder referenceFolder;
    const auto reference = referenceFolder.file("LIB.SLB");
    writeBytes(reference, base);
    std::map<int32_t, std::string> after{{2, base}};
    // Extends the reference library one append at a time until it holds n symbols, keeping the
    // bytes of each state for later rounds. If n cannot be reached it gives an empty string, which
    // equals no library.
    const auto libraryOf = [&](int32_t n) {
        while (after.count(n) == 0) {
            if (symbolCount(reference) >= n || appendNext(reference) != 0) return std::string();
            after[symbolCount(reference)] = readBytes(reference);
        }
        return after[n];
    };

    // In microseconds, so a kill comes at most 30 ms after it is set up.
    std::uniform_int_distribution<int> delay(0, 30000);
    int kills = 0, leftovers = 0;
    for (int round = 0; round < 60; ++round) {
        writeBytes(lib, base);
        kills += qv::test::killChildAfter(
                     [&] {
                         // Only a failed append ends the child with a code; finding the library in
                         // use does not. _exit skips the cleanup of objects the child shares as
                         // copies with the test process.
                         if (appendNext(lib) == 2) ::_exit(3);
                     },
                     std::chrono::microseconds(delay(random)))
                     ? 1
                     : 0;
        // A killed process cannot clean up after itself, so leftovers are counted here and not
        // held against it. The append below has to remove them.
        leftovers += static_cast<int>(qv::test::saveTempFilesIn(folder.path()).size());
        const int32_t count = symbolCount(lib);
        ASSERT_GE(count, 2) << "round " << round << ": the library does not open";
        // The count alone would not show a damaged record, so the whole file is compared with the
        // library after that many appends.
        ASSERT_EQ(readBytes(lib), libraryOf(count)) << "round " << round << ", " << count << " symbols";
        // The result 0 also rules out 1, in use: the killed process must not leave the library
        // locked.
        ASSERT_EQ(appendNext(lib), 0);
        EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty()) << "round " << round;
    }
    EXPECT_GE(kills, 50);
    RecordProperty("temporary files left by the kills", leftovers);
}

TEST_F(LibraryKill, AKilledDeleteLeavesTheLibraryAndItsBackupWhole) {
    std::vector<qv::test::TestSymbol> symbols;
    for (int i = 1; i <= 80; ++i) symbols.push_back({"D" + std::to_string(i), 1, 1, recordOf(1 + i % 4)});
    qv::test::writeLibrary(lib, "Kill", symbols);
    const std::string base = readBytes(lib);
    // The library with its first k symbols deleted, by k.
    std::map<std::string, int> deleted;
    {
        TempFolder referenceFolder;
        const auto reference = referenceFolder.file("LIB.SLB");
        writeBytes(reference, base);
        for (int k = 0; k <= 80; ++k) {
            // Keyed by the bytes, so a library found after a kill can be looked up to learn how
            // many deletes it has been through. All 81 states are kept, from the full library to
            // the empty one.
            deleted[readBytes(reference)] = k;
            int32_t current = 1;
            if (k < 80) {
                // The list's element 0 is not a symbol; the 1 behind it deletes the first symbol,
                // so the rest move up and the same call serves for the next.
                ASSERT_EQ(DeleteSymbols(reference, {0, 1}, -1, 0, current, "Kill", referenceFolder.file("Temp")), 0);
            }
        }
    }

    std::uniform_int_distribution<int> delay(0, 30000);
    const auto backup = backups / "Library Before Delete.Slb";
    int kills = 0, leftovers = 0;
    for (int round = 0; round < 60; ++round) {
        writeBytes(lib, base);
        // A backup found after the kill must come from this round.
        std::filesystem::remove(backup);
        kills += qv::test::killChildAfter(
                     [&] {
                         int32_t current = 1;
                         // With one symbol left the child waits for the kill instead of running
                         // out of symbols to delete. A library that does not open counts as -1 and
                         // also ends up here, for the checks below to find.
                         if (symbolCount(lib) <= 1) ::pause();
                         if (DeleteSymbols(lib, {0, 1}, -1, 0, current, "Kill", backups) != 0 &&
                             symbolCount(lib) > 1)
                             ::_exit(3);
                     },
                     std::chrono::microseconds(delay(random)))
                     ? 1
                     : 0;
        // A delete writes in two folders, the library's and that of the backups, so both are
        // searched.
        leftovers += static_cast<int>(qv::test::saveTempFilesIn(folder.path()).size() +
                                      qv::test::saveTempFilesIn(backups).size());
        const auto now = deleted.find(readBytes(lib));
        ASSERT_NE(now, deleted.end()) << "round " << round << ": the library is no state of the deletes";
        if (std::filesystem::exists(backup)) {
            const auto saved = deleted.find(readBytes(backup));
            ASSERT_NE(saved, deleted.end()) << "round " << round << ": the backup is not a whole library";
            // The backup holds the library as it was before a delete, so it can be a step behind
            // but not ahead. A kill between the two writes leaves both at k; one after the delete
            // leaves the backup at k and the library at k + 1.
            EXPECT_LE(saved->second, now->second);
        }
        int32_t current = 1;
        ASSERT_EQ(DeleteSymbols(lib, {0, 1}, -1, 0, current, "Kill", backups), 0);
        EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty()) << "round " << round;
        EXPECT_TRUE(qv::test::saveTempFilesIn(backups).empty()) << "round " << round;
    }
    // Too few kills would mean that the rounds hardly tested an interrupted delete.
    EXPECT_GE(kills, 50);
    RecordProperty("temporary files left by the kills", leftovers);
}

// Two processes append 300 symbols each to one library, retrying at once
// while the other holds it. Every append a process saw succeed must be there.
TEST_F(LibraryKill, TwoProcessesAppendingLoseNothing) {
    constexpr int kAppendsEach = 300;
    for (int run = 0; run < 2; ++run) {
        qv::test::writeLibrary(lib, "Shared", {{"BASE", 1, 1, recordOf(1)}});
        const auto appendAll = [&](const std::string& prefix) {
            // The prefix is copied because the returned function outlives the call that made it; a
            // reference to it would dangle.
            return [&, prefix] {
                std::ofstream done(folder.file(prefix + ".done"));
                for (int i = 1; i <= kAppendsEach; ++i) {
                    for (int attempt = 0;; ++attempt) {
                        // Declared inside the loop, so the session is given up before each retry
                        // and before the next append, which lets the other process in.
                        std::unique_ptr<LibrarySession> session;
                        const LibraryOpenStatus status = LibrarySession::OpenForEditing(lib, session);
                        // After ten million attempts InUse is no longer retried and falls through
                        // to the check below, so a lock that is never released ends the child with
                        // 3 instead of hanging the test.
                        if (status == LibraryOpenStatus::InUse && attempt < 10000000) {
                            std::this_thread::yield();
                            continue;
                        }
                        if (status != LibraryOpenStatus::Ok) return 3;
                        const std::string name = prefix + std::to_string(i);
                        if (AppendSymbolRecord(session->file(), name, 1, 1, recordOf(1)) != 0) return 4;
                        if (session->Commit() != 0) return 5;
                        // Noted only after Commit has succeeded, and flushed at once, so the list
                        // names no append that was not reported as done.
                        done << name << '\n' << std::flush;
                        break;
                    }
                }
                return 0;
            };
        };
        // Both children are started before either is waited for, so that they compete for the
        // library. Their exit codes 3, 4 and 5 tell whether opening, appending or committing
        // failed.
        const int a = qv::test::startChild(appendAll("A"));
        const int b = qv::test::startChild(appendAll("B"));
        ASSERT_EQ(qv::test::waitChild(a), 0);
        ASSERT_EQ(qv::test::waitChild(b), 0);

        const std::set<std::string> names = symbolNames(lib);
        size_t reported = 0;
        for (const char* prefix : {"A", "B"}) {
            std::ifstream done(folder.file(std::string(prefix) + ".done"));
            for (std::string name; std::getline(done, name);) {
                ++reported;
                EXPECT_EQ(names.count(name), 1u) << name << " reported appended but missing (run " << run << ")";
            }
        }
        // Checks that the lists themselves are complete, since a short list would make the loop
        // above pass too easily.
        EXPECT_EQ(reported, 2u * kAppendsEach);
        // 601 different names: 300 from each process and BASE.
        EXPECT_EQ(names.size(), 2u * kAppendsEach + 1);
    }
}

}  // namespace
