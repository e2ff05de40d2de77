/*
 * Symbols are copied from a library file into a copy file, pasted from there into another library,
 * and deleted, with the results checked by reopening the files or comparing their bytes. Symbol
 * numbers start at 1, and both the index and the lists of chosen numbers carry a placeholder at
 * position 0. Marks in the last bytes of the records show whether a record moved whole and still
 * belongs to its name. Refused edits must leave the library's bytes as they were, so many tests
 * keep a copy of the file's content to compare with. Accepted edits also leave a backup of the
 * earlier library.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/core/util/file_header.h"
#include "app/symbols/library/copy_file.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_transfer.h"
#include "platform/host/message_box.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/lone_fork.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::recordOf;
using qv::test::TempFolder;

namespace {

// A record whose last byte (the high byte of the second reserved value) is
// not zero, so that a record cut by one byte shows.
SymbolRecord markedRecord(int objects, int32_t mark) {
    // The object count goes into Value1 as well, and the mark should have a nonzero top byte:
    // 0x13000000 is stored low byte first, so the record ends in 0x13.
    SymbolRecord record = recordOf(objects);
    record.Properties.Value1 = static_cast<int16_t>(objects);
    record.Properties.Value7 = mark;
    return record;
}

// The helpers read a library back through sessions of their own, so what they return is what is on
// disk, not something an edit kept in memory.
class SymbolTransferTest : public ::testing::Test {
protected:
    void SetUp() override { backup = folder.file("Temp"); }
    // A failed open is reported without stopping the test, and the result is then an empty list.
    // The session ends on return, so the file is free again for the edit or read that follows.
    std::vector<LibraryIndexEntry> index(const std::filesystem::path& path) {
        std::unique_ptr<LibrarySession> session;
        EXPECT_EQ(LibrarySession::OpenForReading(path, session), LibraryOpenStatus::Ok);
        std::vector<LibraryIndexEntry> entries;
        int32_t count = 0, error = 0;
        if (session) ReadLibraryIndex(session->file(), entries, count, error);
        return entries;
    }
    // Takes a symbol number counted from 1, which must exist in the index. The index is read in a
    // session that has closed before this one opens.
    SymbolRecord read(const std::filesystem::path& path, int n) {
        const auto entries = index(path);
        std::unique_ptr<LibrarySession> session;
        EXPECT_EQ(LibrarySession::OpenForReading(path, session), LibraryOpenStatus::Ok);
        SymbolRecord record;
        if (session) {
            EXPECT_TRUE(ReadSymbolRecord(session->file(), entries[static_cast<size_t>(n)], record));
        }
        return record;
    }
    std::vector<std::string> names(const std::filesystem::path& path) {
        std::vector<std::string> out;
        const auto entries = index(path);
        // Entry 0 is the placeholder, so the names start at 1. They come blank-padded from the
        // index and are trimmed to compare with plain literals.
        for (size_t i = 1; i < entries.size(); ++i) out.push_back(TrimBlanks(entries[i].Name));
        return out;
    }
    // Cuts blanks at the end only, so blanks inside a name stay. A name of nothing but blanks has
    // no last character to find and gives an empty string.
    static std::string TrimBlanks(const std::string& s) {
        const size_t last = s.find_last_not_of(' ');
        return last == std::string::npos ? std::string() : s.substr(0, last + 1);
    }

    qv::test::ScriptedHost host;
    TempFolder folder;
    std::filesystem::path backup;
};

TEST_F(SymbolTransferTest, CopyingWritesWholeRecordsWithTheirSourceEntries) {
    const auto lib = folder.file("SRC.SLB");
    qv::test::writeLibrary(lib, "Source", {{"S1", 1, 1, markedRecord(1, 0x11000000)},
                                           {"S2", 1, 1, markedRecord(2, 0x12000000)},
                                           {"S3", 1, 1, markedRecord(3, 0x13000000)},
                                           {"S4", 1, 1, markedRecord(4, 0x14000000)},
                                           {"S5", 1, 1, markedRecord(5, 0x15000000)}});
    const auto source = index(lib);
    // The starting value -9 is none of the results expected here, so a call that forgot to set the
    // result would fail the check.
    int32_t result = -9;
    // The 0 in the list is the placeholder, so symbols 3 and 5 are copied.
    CopySymbolsToCopyFile(lib, folder.file("SL_Copy.TMP"), {0, 3, 5}, -1, 0, result, "Source");
    ASSERT_EQ(result, 0);
    const std::string bytes = qv::test::readBytes(folder.file("SL_Copy.TMP"));
    const size_t l3 = static_cast<size_t>(source[3].Length), l5 = static_cast<size_t>(source[5].Length);
    // A copy file is a 133-byte header, a two-byte count, and then for each symbol a 37-byte entry
    // directly followed by its record. Length is one less than the record's size, hence the + 1
    // for both records.
    ASSERT_EQ(bytes.size(), 135u + 2 * 37 + (l3 + 1) + (l5 + 1));
    EXPECT_EQ(bytes.substr(0, 133), std::string(reinterpret_cast<const char*>(&SymbolCopyFileHeader), 133));
    // The length is given because the count, 2 with its low byte first, contains a zero byte that
    // would otherwise end the string.
    EXPECT_EQ(bytes.substr(133, 2), std::string("\x02\x00", 2));
    int32_t position = 0;
    std::memcpy(&position, bytes.data() + 135 + 29, 4);
    // The entry keeps the position the record had in the source library, not where it lies in the
    // copy file.
    EXPECT_EQ(position, source[3].Position);
    // The record's last byte travels with it.
    EXPECT_EQ(static_cast<uint8_t>(bytes[135 + 37 + l3]), 0x13);
    EXPECT_EQ(static_cast<uint8_t>(bytes.back()), 0x15);
}

TEST_F(SymbolTransferTest, PastingWritesWholeRecordsAndADeleteKeepsTheNextOneWhole) {
    const auto src = folder.file("SRC.SLB");
    const auto dst = folder.file("DST.SLB");
    qv::test::writeLibrary(src, "Source", {{"P", 10, 23, markedRecord(2, 0x7A000000)},
                                           {"Q", 10, 24, markedRecord(3, 0x7B000000)}});
    qv::test::writeLibrary(dst, "Target", {{"OLD", 7, 7, markedRecord(1, 0x70000000)}});
    int32_t result = -9;
    CopySymbolsToCopyFile(src, folder.file("SL_Copy.TMP"), {0, 1, 2}, -1, 0, result, "Source");
    ASSERT_EQ(result, 0);
    const auto copySize = std::filesystem::file_size(folder.file("SL_Copy.TMP"));
    const auto before = std::filesystem::file_size(dst);
    // A target number of 0 puts the pasted symbols behind the existing ones.
    PasteSymbolsFromCopyFile(folder.file("SL_Copy.TMP"), dst, 0, -1, 0, result, "Target", backup);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(std::filesystem::file_size(dst), before + copySize - 41);
    EXPECT_EQ(names(dst), (std::vector<std::string>{"OLD", "P", "Q"}));
    // The unary plus turns the field into a temporary value, so the macro does not bind a
    // reference to the field inside the record.
    EXPECT_EQ(+read(dst, 2).Properties.Value7, 0x7A000000);
    EXPECT_EQ(+read(dst, 3).Properties.Value7, 0x7B000000);
    const auto entries = index(dst);
    // The pasted records lie back to back. With Length one below the size, the next record starts
    // at Position + Length + 1.
    EXPECT_EQ(entries[3].Position, entries[2].Position + entries[2].Length + 1);
    EXPECT_TRUE(std::filesystem::exists(backup / "Library Before Paste.Slb"));

    int32_t current = 0;
    // Deleting P, number 2, moves Q from 3 to 2. Q's object count and mark show that its record
    // was neither cut nor mixed up with the deleted one.
    ASSERT_EQ(DeleteSymbols(dst, {0, 2}, -1, 0, current, "Target", folder.file("Modified")), 0);
    EXPECT_EQ(names(dst), (std::vector<std::string>{"OLD", "Q"}));
    const SymbolRecord q = read(dst, 2);
    EXPECT_EQ(q.objectCount(), 3);
    EXPECT_EQ(+q.Properties.Value7, 0x7B000000);
    EXPECT_EQ(+read(dst, 1).Properties.Value7, 0x70000000);
    EXPECT_TRUE(std::filesystem::exists(folder.file("Modified") / "Library Before Delete.Slb"));
}

// Names are compared without regard to case, but a pasted name keeps its own: "abc" meets ABC,
// "abc_1" meets ABC_1, so it becomes "abc_2". A name is also checked against those pasted just
// before it, which turns the second NEW into NEW_1.
TEST_F(SymbolTransferTest, PastedNamesAreMadeUnique) {
    const auto dst = folder.file("DST.SLB");
    // The name fills the 25 characters a name may have, so two letters must give way to "_1": 23 +
    // 2 = 25.
    const std::string long25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    qv::test::writeLibrary(dst, "Target", {{"ABC", 1, 1, recordOf(0)}, {"ABC_1", 1, 1, recordOf(0)},
                                           {long25, 1, 1, recordOf(0)}});
    std::vector<CopiedSymbol> copied;
    for (const std::string& name : {std::string("abc"), long25, std::string("NEW"), std::string("NEW")}) {
        CopiedSymbol symbol;
        symbol.Entry.Name = name;
        symbol.Entry.ClassType = 1;
        symbol.Entry.Class = 1;
        symbol.Record = EncodeSymbolRecord(recordOf(1));
        // Length has to follow the format's rule of one less than the encoded size, as the entry
        // is built by hand here.
        symbol.Entry.Length = static_cast<int32_t>(symbol.Record.size()) - 1;
        copied.push_back(symbol);
    }
    ASSERT_EQ(WriteCopyFile(folder.file("SL_Copy.TMP"), copied), 0);
    int32_t result = -9;
    PasteSymbolsFromCopyFile(folder.file("SL_Copy.TMP"), dst, 0, -1, 0, result, "Target", backup);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(names(dst), (std::vector<std::string>{"ABC", "ABC_1", long25, "abc_2",
                                                    "ABCDEFGHIJKLMNOPQRSTUVW_1", "NEW", "NEW_1"}));
}

TEST_F(SymbolTransferTest, PastingBeforeASymbolMovesOnlyIndexEntries) {
    const auto dst = folder.file("DST.SLB");
    std::vector<qv::test::TestSymbol> five;
    for (int i = 1; i <= 5; ++i) five.push_back({"T" + std::to_string(i), 1, 1, markedRecord(i, i << 24)});
    qv::test::writeLibrary(dst, "Target", five);
    qv::test::writeLibrary(folder.file("SRC.SLB"), "Source",
                           {{"X", 1, 1, markedRecord(7, 0x77 << 24)}, {"Y", 1, 1, markedRecord(8, 0x78 << 24)}});
    int32_t result = -9;
    CopySymbolsToCopyFile(folder.file("SRC.SLB"), folder.file("c.tmp"), {0, 1, 2}, -1, 0, result, "S");
    // The 2 asks for a place in front of symbol 2, so X and Y become numbers 2 and 3 and the old
    // T2 becomes number 4.
    PasteSymbolsFromCopyFile(folder.file("c.tmp"), dst, 2, -1, 0, result, "Target", backup);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(names(dst), (std::vector<std::string>{"T1", "X", "Y", "T2", "T3", "T4", "T5"}));
    // Two symbols were put in front, so number n now holds the old T(n - 2). Number 4, for
    // example, must carry the mark 2 << 24 that T2 was given.
    for (int n = 4; n <= 7; ++n) EXPECT_EQ(+read(dst, n).Properties.Value7, (n - 2) << 24);
    EXPECT_EQ(+read(dst, 3).Properties.Value7, 0x78 << 24);
}

TEST_F(SymbolTransferTest, APasteThatWouldOverfillTheLibraryIsRefused) {
    const auto dst = folder.file("DST.SLB");
    // The target already holds one symbol of 32600 objects, and the copy file brings two more of
    // 100 each.
    qv::test::writeLibrary(dst, "Target", {{"BIG", 1, 1, recordOf(32600)}});
    qv::test::writeLibrary(folder.file("SRC.SLB"), "Source", {{"A", 1, 1, recordOf(100)}, {"B", 1, 1, recordOf(100)}});
    int32_t result = 0;
    CopySymbolsToCopyFile(folder.file("SRC.SLB"), folder.file("SL_Copy.TMP"), {0, 1, 2}, -1, 0, result, "S");
    const std::string unchanged = qv::test::readBytes(dst);
    host.clearRecords();
    // The two blanks at the end of the name must not show up in the message, which reads "The
    // Target library".
    PasteSymbolsFromCopyFile(folder.file("SL_Copy.TMP"), dst, 0, -1, 0, result, "Target  ", backup);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // A search for the last match that starts at position 0 can only match there, so this checks
    // the beginning of the text and leaves the rest open.
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("The Target library does not have enough free space", 0), 0u);
    EXPECT_EQ(qv::test::readBytes(dst), unchanged);

    // Through the TRASH CAN: Cancel refuses, OK goes on without it.
    std::filesystem::copy_file(folder.file("SL_Copy.TMP"), folder.file("DEL_DAT.TMP"));
    host.clearRecords();
    PasteSymbolsFromCopyFile(folder.file("DEL_DAT.TMP"), dst, 0, -1, 0, result, "TRASH CAN", backup);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // The style holds other bits besides the buttons, so the mask singles them out before the
    // comparison.
    EXPECT_EQ(host.messageBoxes()[0].style & qv::mb::kButtonsMask, qv::mb::kOkCancel);
    // The answer must be queued before the call, because the box is shown and answered inside it.
    // The result is then -2 instead of -1, so a caller can tell going on from cancelling, and the
    // library is unchanged in both cases.
    host.answerNext(qv::mb::kIdOk);
    PasteSymbolsFromCopyFile(folder.file("DEL_DAT.TMP"), dst, 0, -1, 0, result, "TRASH CAN", backup);
    EXPECT_EQ(result, -2);
    EXPECT_EQ(qv::test::readBytes(dst), unchanged);
}

TEST_F(SymbolTransferTest, ALibraryGivenAsACopyFileIsRefused) {
    const auto dst = folder.file("DST.SLB");
    qv::test::writeLibrary(dst, "Target", {{"A", 1, 1, recordOf(1)}});
    qv::test::writeLibrary(folder.file("OTHER.SLB"), "Other", {{"B", 1, 1, recordOf(1)}});
    const std::string unchanged = qv::test::readBytes(dst);
    int32_t result = 0;
    // The file given is a sound library, so what gets it refused is its kind and not damage.
    PasteSymbolsFromCopyFile(folder.file("OTHER.SLB"), dst, 0, -1, 0, result, "Target", backup);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An error has occured while reading symbol data. Unable to continue with pasting process.");
    EXPECT_EQ(qv::test::readBytes(dst), unchanged);
}

TEST_F(SymbolTransferTest, AnEmptyCopyFilePastesNothing) {
    const auto dst = folder.file("DST.SLB");
    qv::test::writeLibrary(dst, "Target", {{"A", 1, 1, recordOf(1)}});
    const std::string unchanged = qv::test::readBytes(dst);
    ASSERT_EQ(WriteCopyFile(folder.file("new_lib.dat"), {}), 0);
    // That is the 133-byte header and the two-byte count, with no entries behind them. Such a file
    // is valid, so pasting it reports success.
    EXPECT_EQ(std::filesystem::file_size(folder.file("new_lib.dat")), 135u);
    int32_t result = -9;
    PasteSymbolsFromCopyFile(folder.file("new_lib.dat"), dst, 0, -1, 0, result, "Target", backup);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(qv::test::readBytes(dst), unchanged);
}

// The current number drops by one for each deleted symbol that lies before it. Deleting 5, 2 and 3
// with symbol 6 current gives 6 - 3 = 3, while deleting 6 leaves a current symbol of 2 alone. The
// first list is out of order on purpose, since the result must not depend on the order.
TEST_F(SymbolTransferTest, DeletingKeepsTheCurrentSymbolOnTheSameSymbol) {
    struct Case {
        std::vector<int32_t> list;
        int32_t current, expectedCurrent;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{0, 5, 2, 3}, 6, 3, {"N1", "N4", "N6"}},
        {{0, 4, 5}, 6, 4, {"N1", "N2", "N3", "N6"}},
        {{0, 6}, 2, 2, {"N1", "N2", "N3", "N4", "N5"}},
    };
    for (const Case& c : cases) {
        const auto lib = folder.file("SIX.SLB");
        std::vector<qv::test::TestSymbol> six;
        for (int i = 1; i <= 6; ++i) six.push_back({"N" + std::to_string(i), 1, 1, markedRecord(i, i << 24)});
        qv::test::writeLibrary(lib, "Six", six);
        int32_t current = c.current;
        ASSERT_EQ(DeleteSymbols(lib, c.list, -1, 0, current, "Six", folder.file("Modified")), 0);
        EXPECT_EQ(current, c.expectedCurrent);
        EXPECT_EQ(names(lib), c.left);
        const auto entries = index(lib);
        for (size_t n = 1; n < entries.size(); ++n) {
            // The number in the name is also the top byte of the mark, so N6 must carry 6 << 24
            // wherever it now stands. This catches an index entry that points at another symbol's
            // record.
            const int id = std::stoi(TrimBlanks(entries[n].Name).substr(1));
            EXPECT_EQ(+read(lib, static_cast<int>(n)).Properties.Value7, id << 24);
        }
    }
}

// Numbers chosen from a listing, then another program pastes in front of
// them: under the library's lock each edit finds that the numbers name other
// symbols now and refuses, leaving both the library and the copy file alone.
TEST_F(SymbolTransferTest, NumbersListedBeforeAnotherProgramsPasteAreRefused) {
    const auto lib = folder.file("LIB.SLB");
    qv::test::writeLibrary(lib, "Lib",
                           {{"NC Contact", 1, 1, markedRecord(2, 1 << 24)},
                            {"NO Timed Opening Contact", 1, 2, markedRecord(3, 2 << 24)}});
    qv::test::writeLibrary(folder.file("SRC.SLB"), "Source", {{"Pasted", 1, 1, markedRecord(4, 3 << 24)}});
    const std::vector<LibraryIndexEntry> listed = index(lib);
    const std::vector<int32_t> list{0, 2};
    // The chosen entries run parallel to the list, with an empty one for the placeholder, so each
    // number can be compared with the entry it stood for when it was listed.
    const ChosenEntries chosen{LibraryIndexEntry{}, listed[2]};

    // The other program, in a process of its own.
    const pid_t other = qv::test::forkAlone();
    ASSERT_NE(other, -1);
    if (other == 0) {
        int32_t pasted = -9;
        CopySymbolsToCopyFile(folder.file("SRC.SLB"), folder.file("c.tmp"), {0, 1}, -1, 0, pasted, "S");
        if (pasted == 0)
            PasteSymbolsFromCopyFile(folder.file("c.tmp"), lib, 1, -1, 0, pasted, "Lib", folder.file("Other"));
        // The child must leave here and not return into the test. _exit also skips destructors and
        // exit handlers, so the child does not clean up the folder the parent still uses.
        _exit(pasted == 0 ? 0 : 1);
    }
    // Waiting for the child puts the foreign paste before the edits below, so the outcome does not
    // depend on timing.
    ASSERT_EQ(qv::test::waitForChild(other), 0);
    const std::string afterPaste = qv::test::readBytes(lib);
    ASSERT_EQ(names(lib), (std::vector<std::string>{"Pasted", "NC Contact", "NO Timed Opening Contact"}));

    int32_t current = 2;
    // Number 2 was "NO Timed Opening Contact" when listed and is "NC Contact" now. Going by the
    // number alone would delete the wrong symbol.
    EXPECT_EQ(DeleteSymbols(lib, list, -1, 0, current, "Lib", folder.file("Modified"), {}, chosen),
              kChosenSymbolsChanged);
    EXPECT_EQ(current, 2);
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().back().text,
              "The library [Lib] has been changed by another user since its symbols were listed. Nothing has "
              "been changed; choose the symbols again.");
    int32_t result = -9;
    // The file gets some content beforehand, so a copy that emptied or replaced it before refusing
    // would show.
    qv::test::writeBytes(folder.file("out.tmp"), "before");
    CopySymbolsToCopyFile(lib, folder.file("out.tmp"), list, -1, 0, result, "Lib", {}, chosen);
    EXPECT_EQ(result, kChosenSymbolsChanged);
    EXPECT_EQ(qv::test::readBytes(folder.file("out.tmp")), "before");
    // For a paste the entry at stake is the symbol to insert before, so a single pointer is passed
    // instead of a list.
    PasteSymbolsFromCopyFile(folder.file("c.tmp"), lib, 2, -1, 0, result, "Lib", backup, {}, &listed[2]);
    EXPECT_EQ(result, kChosenSymbolsChanged);
    EXPECT_EQ(qv::test::readBytes(lib), afterPaste);

    // Chosen again from a fresh listing, the same symbol goes.
    const std::vector<LibraryIndexEntry> relisted = index(lib);
    EXPECT_EQ(DeleteSymbols(lib, {0, 3}, -1, 0, current, "Lib", folder.file("Modified"), {},
                            {LibraryIndexEntry{}, relisted[3]}),
              0);
    EXPECT_EQ(names(lib), (std::vector<std::string>{"Pasted", "NC Contact"}));
    EXPECT_EQ(+read(lib, 2).Properties.Value7, 1 << 24);
}

// The first argument tells whether a name is taken. The given name itself is not tried: a number
// is added even when nothing is taken, so the function suits a caller who already knows of a
// clash.
TEST(MakeUniqueSymbolName, AddsTheFirstFreeNumber) {
    const auto known = [](const std::string& n) { return n == "ABC_1" || n == "ABC_2"; };
    EXPECT_EQ(MakeUniqueSymbolName(known, "ABC"), "ABC_3");
    EXPECT_EQ(MakeUniqueSymbolName([](const std::string&) { return false; }, "ABCDEFGHIJKLMNOPQRSTUVWXY"),
              "ABCDEFGHIJKLMNOPQRSTUVW_1");
}

}  // namespace

namespace {

// One byte of a copied symbol's entry changed: a class type of 0 or 21, a
// class of 0 or 62. The paste is refused before the library is touched, and
// the library still opens afterwards.
TEST_F(SymbolTransferTest, ACopyFileWithAClassALibraryWouldRefuseIsNotPasted) {
    const auto src = folder.file("SRC.SLB");
    const auto dst = folder.file("DST.SLB");
    qv::test::writeLibrary(src, "Source", {{"P", 10, 23, recordOf(2)}});
    qv::test::writeLibrary(dst, "Target", {{"A", 1, 1, recordOf(1)}});
    const std::string unchanged = qv::test::readBytes(dst);
    int32_t result = -9;
    CopySymbolsToCopyFile(src, folder.file("SL_Copy.TMP"), {0, 1}, -1, 0, result, "Source");
    ASSERT_EQ(result, 0);
    const std::string good = qv::test::readBytes(folder.file("SL_Copy.TMP"));
    struct Case {
        size_t at;  // the low byte of the class type (135 + 25) or class (135 + 27)
        char value;
    };
    // Changing the low byte is enough, because 10 and 23 leave the high byte zero and the field
    // then holds exactly the value written.
    for (const Case c : {Case{160, 0}, Case{160, 21}, Case{162, 0}, Case{162, 62}}) {
        SCOPED_TRACE(std::to_string(c.at) + "=" + std::to_string(c.value));
        // Each case starts from the good bytes again, so exactly one field is wrong at a time.
        std::string bad = good;
        bad[c.at] = c.value;
        qv::test::writeBytes(folder.file("new_lib.dat"), bad);
        host.clearRecords();
        result = 0;
        PasteSymbolsFromCopyFile(folder.file("new_lib.dat"), dst, 0, -1, 0, result, "Target", backup);
        EXPECT_EQ(result, -1);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "An error has occured while reading symbol data. Unable to continue with pasting "
                  "process.");
        EXPECT_EQ(qv::test::readBytes(dst), unchanged);
        std::unique_ptr<LibrarySession> session;
        EXPECT_EQ(LibrarySession::OpenForReading(dst, session), LibraryOpenStatus::Ok);
    }
}

TEST_F(SymbolTransferTest, APasteIntoADamagedLibraryIsRefusedBeforeAnythingElse) {
    const auto dst = folder.file("DST.SLB");
    qv::test::writeLibrary(dst, "Target", {{"A", 1, 1, recordOf(1)}});
    std::string damaged = qv::test::readBytes(dst);
    // The count is the last two bytes of a library, low byte first, so this byte alone turns 1
    // into 5.
    damaged[damaged.size() - 2] = 5;  // five symbols counted, one there
    qv::test::writeBytes(dst, damaged);
    int32_t result = 0;
    // The copy file does not even exist: the library is what is reported.
    PasteSymbolsFromCopyFile(folder.file("absent.TMP"), dst, 0, -1, 0, result, "Target", backup);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file '" + dst.string() + "' is either not a valid library file or the file is corrupted.");
    // The refusal comes before the backup is made, so a damaged library does not end up as the
    // backup.
    EXPECT_FALSE(std::filesystem::exists(backup / "Library Before Paste.Slb"));
    EXPECT_EQ(qv::test::readBytes(dst), damaged);
}

TEST_F(SymbolTransferTest, BackupsAreWholeCopiesInAFolderMadeForThem) {
    const auto lib = folder.file("LIB.SLB");
    qv::test::writeLibrary(lib, "Lib", {{"A", 1, 1, recordOf(1)}, {"B", 1, 1, recordOf(2)}});
    const std::string before = qv::test::readBytes(lib);
    // Neither "deep" nor "Temp" exists yet, so the backup has to create both levels.
    const auto backups = folder.file("deep") / "Temp";
    int32_t current = 1;
    ASSERT_EQ(DeleteSymbols(lib, {0, 2}, -1, 0, current, "Lib", backups), 0);
    // The backup must hold the bytes from before the deletion, so it cannot be taken from the
    // edited library.
    EXPECT_EQ(qv::test::readBytes(backups / "Library Before Delete.Slb"), before);
    // No temporary file of ours is left in either folder.
    for (const auto& where : {folder.path(), backups})
        for (const auto& e : std::filesystem::directory_iterator(where))
            EXPECT_EQ(e.path().filename().string().find(".qvsave-"), std::string::npos) << e.path();
}

TEST_F(SymbolTransferTest, AnEditThatWouldLeaveADamagedLibraryIsNotCommitted) {
    const auto lib = folder.file("LIB.SLB");
    qv::test::writeLibrary(lib, "Lib", {{"A", 1, 1, recordOf(1)}});
    const std::string before = qv::test::readBytes(lib);
    std::unique_ptr<LibrarySession> session;
    ASSERT_EQ(LibrarySession::OpenForEditing(lib, session), LibraryOpenStatus::Ok);
    const int16_t tooMany = 2;
    // An int16_t at size() - 2 overwrites just the closing count, which then promises two symbols
    // where the index has one.
    ASSERT_TRUE(session->file().writeValue(session->file().size() - 2, tooMany));
    EXPECT_NE(session->Commit(), 0);
    // The session is ended before the file is read, so the comparison also covers whatever closing
    // it does to the library.
    session.reset();
    EXPECT_EQ(qv::test::readBytes(lib), before);
}

}  // namespace
