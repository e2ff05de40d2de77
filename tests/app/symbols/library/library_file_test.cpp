/*
 * Checks symbol library files byte by byte, and the edits made to them through a session or
 * directly by path. A library is a header, a description, the symbol records, a marker line, one
 * 37-byte index entry per symbol and a two-byte count at the very end. Adding or deleting a record
 * therefore moves everything behind it, and positions in the index must follow. Most tests write a
 * library to a temporary folder, open it with edit(), change or query it, and compare the outcome
 * with bytes or positions worked out by hand.
 */
#include <gtest/gtest.h>
#include <fcntl.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/core/util/file_header.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_index.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/byte_builder.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;
using qv::test::recordOf;
using qv::test::TempFolder;

namespace {

// Fills with spaces up to the size; a longer text would be cut to it.
std::string padded(const std::string& text, size_t size) {
    std::string out = text;
    out.resize(size, ' ');
    return out;
}

// 37 characters, as long as one index entry.
const std::string kIndexLine = "~~~~~~~~~index_header_line~~~~~~~~~~~";

// The empty library "My Lib", laid out by hand.
ByteBuilder emptyMyLib() {
    // 222 = 133 bytes of header + 50 of description + 37 of marker line + 2 of symbol count.
    ByteBuilder b(222);
    b.text(0, padded("The Quellorvane Symbol Library, by BXR Software", 70));
    b.u8(70, 13).u8(71, 10).u8(72, 26).i16(73, 3).f32(75, 1.0f).text(79, std::string(50, ' '));
    b.u8(129, 0x2C).u8(130, 0xE6).u8(131, 0x40).u8(132, 0x46);
    b.text(133, padded("My Lib", 50));
    b.text(183, kIndexLine);
    b.i16(220, 0);
    return b;
}

class LibraryFileTest : public ::testing::Test {
protected:
    // The open is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value. After a failed open the test still goes on to use the pointer.
    std::unique_ptr<LibrarySession> edit(const std::filesystem::path& path) {
        std::unique_ptr<LibrarySession> session;
        EXPECT_EQ(LibrarySession::OpenForEditing(path, session), LibraryOpenStatus::Ok);
        return session;
    }
    qv::test::ScriptedHost host;
    TempFolder folder;
};

TEST_F(LibraryFileTest, AnEmptyLibraryIs222BytesLaidOutByHand) {
    const auto path = folder.file("MYLIB.SLB");
    ASSERT_EQ(WriteEmptyLibrary(path, "My Lib"), 0);
    EXPECT_EQ(qv::test::readBytes(path), emptyMyLib().str());

    auto session = edit(path);
    int32_t error = 0;
    EXPECT_EQ(CountLibrarySymbols(session->file(), error), 0);
    // The marker line starts at 183 and is 37 long, so entries would start at 220; with none, the
    // count stands there.
    EXPECT_EQ(IndexStartPosition(session->file(), error), 220);
    EXPECT_EQ(IndexSize(session->file()), 0);
    EXPECT_EQ(error, 0);
}

TEST_F(LibraryFileTest, AppendingASymbolOfNObjectsGives408Plus36NBytes) {
    for (int n : {0, 1, 5}) {
        SCOPED_TRACE(n);
        const auto path = folder.file("MYLIB.SLB");
        ASSERT_EQ(WriteEmptyLibrary(path, "My Lib"), 0);
        auto session = edit(path);
        ASSERT_EQ(AppendSymbolRecord(session->file(), "Coil", 7, 7, recordOf(n, 0)), 0);
        ASSERT_EQ(session->Commit(), 0);
        session.reset();

        const std::string bytes = qv::test::readBytes(path);
        // 408 = 222 for the empty library + 149 for a record without objects + 37 for its index
        // entry. With 5 objects that makes 588.
        ASSERT_EQ(bytes.size(), 408u + 36u * static_cast<size_t>(n));
        const std::string head = emptyMyLib().str().substr(0, 183);
        EXPECT_EQ(bytes.substr(0, 183), head);
        // The record at 183: version 1.0, map byte, N, N + 1 objects, 106
        // bytes of properties.
        ByteBuilder record;
        record.addF32(1.0f).addU8(0).addI16(static_cast<int16_t>(n)).addZeros(36);
        for (int i = 0; i < n; ++i) {
            ByteBuilder object(36);
            // Object i carries its own number at offsets 8 and 12, so objects written in the wrong
            // order would show.
            object.i16(0, 0).i16(2, 1).u8(6, 2).i16(8, static_cast<int16_t>(i));
            object.i16(10, 0).i16(12, static_cast<int16_t>(i)).i16(14, 30);
            record.addText(object.str());
        }
        record.addZeros(106);
        EXPECT_EQ(bytes.substr(183, record.size()), record.str());
        const size_t at = 183 + record.size();
        EXPECT_EQ(bytes.substr(at, 37), kIndexLine);
        ByteBuilder entry;
        // The position counts from 1, so the record at offset 183 is entered as 184. The length is
        // one less than the record's size: 148 for the 149 bytes of a record without objects. Code
        // that skips or removes a record has to use Length + 1.
        entry.addText(padded("Coil", 25)).addI16(7).addI16(7).addI32(184).addI32(148 + 36 * n);
        EXPECT_EQ(bytes.substr(at + 37, 37), entry.str());
        // The size is given because the text holds a zero byte, at which a plain literal would
        // end.
        EXPECT_EQ(bytes.substr(at + 74, 2), std::string("\x01\x00", 2));
    }
}

TEST_F(LibraryFileTest, DeletingTheOnlySymbolGivesAnEmptyLibraryAgain) {
    const auto path = folder.file("MYLIB.SLB");
    qv::test::writeLibrary(path, "My Lib", {{"Coil", 7, 7, recordOf(3)}});
    auto session = edit(path);
    int32_t error = 0;
    DeleteSymbolEntry(session->file(), 1, error);
    ASSERT_EQ(error, 0);
    // The count already reads 0 through the open session, before the commit.
    EXPECT_EQ(CountLibrarySymbols(session->file(), error), 0);
    ASSERT_EQ(session->Commit(), 0);
    // The whole record goes: nothing of it stays in front of the index.
    EXPECT_EQ(qv::test::readBytes(path), emptyMyLib().str());
}

TEST_F(LibraryFileTest, DeletingSymbol2Of3LowersThePositionOfSymbol3ByItsWholeRecord) {
    const auto path = folder.file("L.SLB");
    qv::test::writeLibrary(path, "L", {{"A", 10, 23, recordOf(1, 1)},
                                       {"B", 10, 24, recordOf(2, 0)},
                                       {"C", 7, 7, recordOf(4, 0)}});
    auto session = edit(path);
    LibraryFile& file = session->file();
    std::vector<LibraryIndexEntry> before;
    int32_t count = 0, error = 0;
    ReadLibraryIndex(file, before, count, error);
    ASSERT_EQ(count, 3);
    const int64_t sizeBefore = file.size();
    DeleteSymbolEntry(file, 2, error);
    ASSERT_EQ(error, 0);
    // B has 2 objects, so its record is 149 + 72 = 221 bytes and its Length 220. With the 37-byte
    // entry the file loses 258 bytes, and C moves down by 221.
    EXPECT_EQ(file.size(), sizeBefore - 37 - (before[2].Length + 1));
    std::vector<LibraryIndexEntry> after;
    ReadLibraryIndex(file, after, count, error);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(after[1].Position, before[1].Position);
    EXPECT_EQ(after[2].Position, before[3].Position - (before[2].Length + 1));
    SymbolRecord record;
    // Reading C through its new position shows that index and data still agree. Its objects count
    // from 1 while their X1 counts from 0, so the fourth has X1 = 3.
    ASSERT_TRUE(ReadSymbolRecord(file, after[2], record));
    EXPECT_EQ(record.objectCount(), 4);
    EXPECT_EQ(record.Objects[4].X1, 3);
}

TEST_F(LibraryFileTest, NamesAreFoundTrimmedAndWithoutRegardToCase) {
    const auto path = folder.file("L.SLB");
    qv::test::writeLibrary(path, "L", {{"FIRST", 10, 23, recordOf(0)}, {"MOTOR STARTER", 18, 35, recordOf(1)}});
    auto session = edit(path);
    int32_t number = 0, error = 0;
    const int64_t at = FindSymbolInLibrary(session->file(), " motor starter", number, error);
    EXPECT_EQ(number, 2);
    // The result is the file offset of the index entry, not of the record: the last entry ends
    // where the two-byte count begins. A name that is not found gives 0, where no entry can stand
    // because the header is there.
    EXPECT_EQ(at, session->file().size() - 2 - 37);
    EXPECT_EQ(FindSymbolNumberByName(error, session->file(), "first  "), 1);
    EXPECT_EQ(FindSymbolNumberByName(error, session->file(), "FIRS"), 0);
    EXPECT_EQ(FindSymbolInLibrary(session->file(), "none", number, error), 0);
}

TEST_F(LibraryFileTest, SwappingTwoEntriesExchangesTheirNumbers) {
    const auto path = folder.file("L.SLB");
    qv::test::writeLibrary(path, "L", {{"A", 10, 23, recordOf(0)}, {"B", 10, 24, recordOf(1)}});
    auto session = edit(path);
    // A symbol's number is its place in the index, so exchanging two entries is enough to renumber
    // them.
    ASSERT_TRUE(SwapIndexEntries(session->file(), 1, 2));
    int32_t error = 0;
    EXPECT_EQ(FindSymbolNumberByName(error, session->file(), "A"), 2);
    EXPECT_EQ(FindSymbolNumberByName(error, session->file(), "B"), 1);
}

TEST_F(LibraryFileTest, AFileShorterThanTwoBytesCountsMinusOne) {
    qv::test::writeBytes(folder.file("tiny"), "x");
    LibraryFile file(::open(folder.file("tiny").c_str(), O_RDONLY));
    int32_t error = 0;
    // One byte cannot hold the two-byte count, and -1 keeps this apart from an empty library.
    // Reading the index then leaves the caller's entries as they were.
    EXPECT_EQ(CountLibrarySymbols(file, error), -1);
    std::vector<LibraryIndexEntry> entries(3);
    int32_t count = 0;
    ReadLibraryIndex(file, entries, count, error);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(entries.size(), 3u);
}

TEST_F(LibraryFileTest, FillIsAPercentageOf32767NeverRoundedToTheEnds) {
    struct Case {
        std::vector<int> symbols;
        int32_t sum;
        int32_t percent;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{100}, 100, 1},           // 0.3 % shows 1
        {{16384}, 16384, 50},      // 50.0015 %
        {{32766}, 32766, 99},      // 99.997 % shows 99
        {{32767}, 32767, 100},
        {{30000, 5000}, 35000, 100},  // over the capacity: capped
    };
    for (const Case& c : cases) {
        const auto path = folder.file("F.SLB");
        std::vector<qv::test::TestSymbol> symbols;
        for (size_t i = 0; i < c.symbols.size(); ++i)
            symbols.push_back({"S" + std::to_string(i), 1, 1, recordOf(c.symbols[i])});
        qv::test::writeLibrary(path, "F", symbols);
        auto session = edit(path);
        // Starts at a value no case expects, so a percentage that was not set would show.
        int32_t percent = -5, error = 0;
        std::vector<int32_t> progress;
        EXPECT_EQ(GetLibraryFill(session->file(), percent, 10, 20, error,
                                 [&](int32_t p) { progress.push_back(p); }),
                  c.sum);
        EXPECT_EQ(percent, c.percent);
        // Progress is told once per symbol and ends at 10 + 20 = 30, the start and the span passed
        // in. An empty library tells none, and back() must not be called on an empty list.
        EXPECT_EQ(progress.size(), c.symbols.size());
        if (!progress.empty()) {
            EXPECT_EQ(progress.back(), 30);
        }
    }
}

TEST_F(LibraryFileTest, ShiftingATailMovesEveryByteInEitherDirection) {
    std::string bytes;
    // The pattern repeats every 23 bytes and 40000 is not a multiple of 23, so a byte left unmoved
    // differs from the one expected there.
    for (int i = 0; i < 100000; ++i) bytes.push_back(static_cast<char>('a' + i % 23));
    qv::test::writeBytes(folder.file("t"), bytes);
    LibraryFile file(::open(folder.file("t").c_str(), O_RDWR));
    // The shift is shorter than the 99990-byte tail, so source and target overlap. Copied in the
    // wrong direction, bytes would be overwritten before they were moved.
    ASSERT_TRUE(ShiftFileTail(file, 10, 40000));
    std::string grown = qv::test::readBytes(folder.file("t"));
    ASSERT_EQ(grown.size(), 140000u);
    EXPECT_EQ(grown.substr(40010), bytes.substr(10));
    ASSERT_TRUE(ShiftFileTail(file, 40010, -40000));
    // The test sets the length itself after the shift down, then compares the whole file.
    ASSERT_TRUE(file.truncate(100000));
    EXPECT_EQ(qv::test::readBytes(folder.file("t")), bytes);
    // Nothing after the start: nothing moves.
    EXPECT_TRUE(ShiftFileTail(file, 100000, 5));
    EXPECT_EQ(file.size(), 100000);
}

TEST_F(LibraryFileTest, SettingTheDescriptionRewritesOnlyItsFiftyBytes) {
    const auto path = folder.file("MYLIB.SLB");
    ASSERT_EQ(WriteEmptyLibrary(path, "My Lib"), 0);
    // The file name is given trimmed of neither its blanks nor an extension, and still finds
    // MYLIB.SLB. The description loses its outer blanks and is filled up to 50 again.
    ASSERT_EQ(SetLibraryDescription(folder.path().string(), " MYLIB ", "  Renamed  ", "My Lib"), 0);
    ByteBuilder expected = emptyMyLib();
    expected.text(133, padded("Renamed", 50));
    EXPECT_EQ(qv::test::readBytes(path), expected.str());
}

}  // namespace

namespace {

TEST(FileHeaderRecord, WrittenAndReadAtAnOffset) {
    TempFolder folder;
    qv::test::writeBytes(folder.file("h"), std::string(10, 'x'));
    LibraryFile file(::open(folder.file("h").c_str(), O_RDWR));
    // Written behind ten other bytes, the record must equal the first 133 bytes of a library.
    ASSERT_EQ(WriteFileHeaderRecord(file, 10, SymbolLibraryFileHeader), 0);
    EXPECT_EQ(qv::test::readBytes(folder.file("h")).substr(10), emptyMyLib().str().substr(0, 133));
    FileHeader header{};
    ASSERT_EQ(ReadFileHeaderRecord(file, 10, header), 0);
    EXPECT_EQ(+header.FileType, 3);  // a copy: the field is unaligned
    // The file is 10 + 133 = 143 bytes long, so a record read from 11 lacks its last byte.
    EXPECT_EQ(ReadFileHeaderRecord(file, 11, header), 1);
}

}  // namespace
