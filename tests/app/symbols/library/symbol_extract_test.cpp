/*
 * Symbols are extracted from library files on disk into a global ladder symbol table, and the
 * tests read that table back through free functions. An extraction appends a slot to the symbol
 * array, a block of draw pointers (one start and end pair per frame and view) and the drawing
 * steps those pairs refer to. How many pairs a symbol gets depends on its class, so a class table
 * must be loaded before the first extraction. The arrays outlive a single test, so the fixture
 * empties them first. Failures are judged by the return code, the array bounds and the recorded
 * message boxes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/symbols/library/copy_file.h"
#include "app/symbols/library/symbol_extract.h"
#include "engine/rungcore.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/byte_builder.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreadable_file.h"

using namespace qv::app;
using qv::test::ByteBuilder;
using qv::test::lineObject;
using qv::test::TempFolder;

namespace {

// A class table laid out by hand: no test spots, classes 0..61 all zero but
// for the frame counts given, one int16 value, one empty line code.
std::string classTableWithFrames(std::initializer_list<std::pair<int, int>> frames) {
    // The four leading values and the last class number take 4 bytes each, so the class records
    // begin at offset 20. A record is 49 bytes long and its frame count is byte 41, which puts the
    // count for class 7 at 20 + 7 * 49 + 41 = 404.
    ByteBuilder b;
    b.addF32(1.2f).addI32(0).addI32(0).addI32(0);
    b.addI32(61);
    const size_t classes = b.size();
    // The zeros must be in place before the loop, because u8 patches bytes that already exist
    // instead of appending new ones.
    b.addZeros(62 * 49);
    for (const auto& [symbolClass, count] : frames)
        b.u8(classes + static_cast<size_t>(symbolClass) * 49 + 41, static_cast<uint8_t>(count));
    b.addI32(0).addI16(0);
    b.addI32(0).addZeros(24);
    b.addF32(12346.0f);
    return b.str();
}

class SymbolExtractTest : public ::testing::Test {
protected:
    // Class 7 gets three frames and class 23 two, which the draw pointer counts in the tests rest
    // on. Sizing the arrays to 0 makes the first extracted symbol number 1, whatever an earlier
    // test left behind.
    void SetUp() override {
        qv::test::writeBytes(folder.file("classes.dat"), classTableWithFrames({{7, 3}, {23, 2}}));
        ASSERT_EQ(LOADDLLDATAFILE(folder.file("classes.dat").c_str()), 1);
        SIZELADSYMBOLARRAY(0);
        SIZELADDRAWARRAY(0);
        SIZELADDRAWPTRSARRAY(0);
    }
    // An empty list still gives a well-formed copy file, so it can stand for a readable file that
    // is not a library.
    int32_t WriteCopyFileForTest() { return WriteCopyFile(folder.file("SL_Copy.TMP"), {}); }
    qv::test::ScriptedHost host;
    TempFolder folder;
};

// Class 7 has three frames and two views per frame, hence six pairs. The pair for a frame and view
// lies at DrawPtr + (frame - 1) * 2 + view, so the object in frame 2, view 1 belongs to pair 1 + 2
// + 1 = 4.
TEST_F(SymbolExtractTest, AThreeFrameSymbolGetsSixDrawPointersFrameByFrame) {
    SymbolRecord record;
    record.MapValue = 0;
    record.Objects.push_back(lineObject(1, 0, 4));
    record.Objects.push_back(lineObject(1, 0, 5));
    record.Objects.push_back(lineObject(2, 1, 6));
    record.Objects.push_back(lineObject(3, 0, 7));
    record.Properties.Value1 = 42;
    std::memcpy(record.Properties.OemPartNumber, "OEM-1", 5);
    const auto path = folder.file("R.SLB");
    qv::test::writeLibrary(path, "Relay Library",
                           {{"First", 10, 23, qv::test::recordOf(1, 1)}, {"Control Relay", 7, 7, record}});

    int32_t slot = 0;
    ASSERT_EQ(ExtractLibrarySymbol(path, 2, slot, "Relay Library"), 0);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(GETUBLADSYMBOL(), 1);
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(1, &symbol);
    EXPECT_EQ(std::string(symbol.LibraryName, 13), "Relay Library");
    // The name field is padded with blanks and not ended by a zero byte, so the comparisons above
    // give an explicit length.
    EXPECT_EQ(symbol.LibraryName[13], ' ');
    EXPECT_EQ(std::string(symbol.SymbolName, 13), "Control Relay");
    EXPECT_EQ(symbol.ClassType, 7);
    EXPECT_EQ(symbol.Class, 7);
    EXPECT_EQ(symbol.DrawPtr, 1);
    EXPECT_EQ(symbol.Properties.Value1, 42);
    EXPECT_EQ(std::string(symbol.Properties.OemPartNumber, 5), "OEM-1");

    // frame 1 view 0, frame 1 view 1, frame 2 view 0, frame 2 view 1,
    // frame 3 view 0, frame 3 view 1.
    ASSERT_EQ(GETUBLADDRAWPTRS(), 6);
    // Steps 1 and 2 share frame 1, view 0, step 3 is in frame 2, view 1, and step 4 in frame 3,
    // view 0. A pair without steps is 0 to -1, so end - start + 1 still gives a count of zero.
    const int32_t expected[6][2] = {{1, 2}, {0, -1}, {0, -1}, {3, 3}, {4, 4}, {0, -1}};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(GETLADDRAWPTRSSTART(k + 1), expected[k][0]);
        EXPECT_EQ(GETLADDRAWPTRSEND(k + 1), expected[k][1]);
    }
    ASSERT_EQ(GETUBLADDRAW(), 4);
    const int32_t xs[] = {4, 5, 6, 7};
    for (int i = 0; i < 4; ++i) {
        SYMBOLDRAW step{};
        GETLADDRAWSTRUCTURE(i + 1, &step);
        EXPECT_EQ(step.Type, 2);
        EXPECT_EQ(step.X1, xs[i]);
        EXPECT_EQ(step.Y2, 30);
    }

    // A second symbol goes behind the first.
    ASSERT_EQ(ExtractLibrarySymbol(path, 1, slot, "Relay Library"), 0);
    // Class 23 has two frames and so takes four pairs, 7 to 10, directly behind the six of the
    // first symbol.
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(GETLADSYMBOLDRAWPTR(2), 7);
    EXPECT_EQ(GETUBLADDRAWPTRS(), 10);
    EXPECT_EQ(GETLADSYMBOLMAPVALUE(2), 1);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(SymbolExtractTest, ANumberOutsideTheLibraryFailsAndLeavesAnEmptySlot) {
    const auto path = folder.file("R.SLB");
    qv::test::writeLibrary(path, "Relays", {{"A", 10, 23, qv::test::recordOf(1)}});
    // The library holds one symbol, so these are the number below the first, the one past the last
    // and a negative one.
    for (int32_t n : {0, 2, -3}) {
        host.clearRecords();
        int32_t slot = 0;
        const int32_t before = GETUBLADSYMBOL();
        EXPECT_EQ(ExtractLibrarySymbol(path, n, slot, "Shown"), -1);
        // A failed extraction still adds its slot, so the symbol array grows by one on each pass
        // while the draw pointers stay at zero.
        EXPECT_EQ(slot, before + 1);
        EXPECT_EQ(GETUBLADSYMBOL(), before + 1);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "An unknown error has occured while extracting a symbol from the library [Shown].");
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    }
    EXPECT_EQ(GETUBLADDRAWPTRS(), 0);
}

TEST_F(SymbolExtractTest, AFileOfAnotherKindIsNotALibrary) {
    ASSERT_EQ(WriteCopyFileForTest(), 0);
    int32_t slot = 0;
    EXPECT_EQ(ExtractLibrarySymbol(folder.file("SL_Copy.TMP"), 1, slot, "Shown"), -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The file '" + folder.file("SL_Copy.TMP").string() +
                                               "' is either not a valid library file or the file is corrupted.");
}

// A name that holds no library to read is told what it holds: not as a
// damaged library, nor as one in use.
TEST_F(SymbolExtractTest, ALibraryThatCannotBeReadIsToldItsReason) {
    using qv::test::Unreadable;
    for (const Unreadable kind : qv::test::kUnreadableKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        // The boxes of the previous kind must go first, or the count of exactly one would fail
        // from the second kind on.
        host.clearRecords();
        const auto path = folder.file("R.SLB");
        qv::test::UnreadableFile file(path, kind);
        ASSERT_TRUE(file.made());
        int32_t slot = 0;
        EXPECT_EQ(ExtractLibrarySymbol(path, 1, slot, "Relays"), -1);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "An unknown error has occured while extracting a symbol from the library [Relays].\r\rThe file '" +
                      path.string() + "' cannot be read: " + qv::test::reasonOf(kind, "symbol library") + ".");
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
        EXPECT_TRUE(file.noReaderWaited());
    }
}

}  // namespace

namespace {

TEST_F(SymbolExtractTest, ReloadingGivesTheSymbolItsNewDrawingAndKeepsTheCount) {
    const auto path = folder.file("R.SLB");
    qv::test::writeLibrary(path, "Relays", {{"Coil", 7, 7, qv::test::recordOf(1)}});
    int32_t slot = 0;
    ASSERT_EQ(ExtractLibrarySymbol(path, 1, slot, "Relays"), 0);
    // The editor saves the symbol again with two objects.
    qv::test::writeLibrary(path, "Relays", {{"Coil", 7, 7, qv::test::recordOf(2)}});
    ReloadSymbolDefinition(1, path, 1, "Relays");
    EXPECT_EQ(GETUBLADSYMBOL(), 1);
    // The draw pointer is read again after the reload, because the new drawing need not lie where
    // the old one did.
    const int32_t drawPtr = GETLADSYMBOLDRAWPTR(1);
    EXPECT_EQ(GETLADDRAWPTRSEND(drawPtr) - GETLADDRAWPTRSSTART(drawPtr) + 1, 2);

    // A failed extraction leaves the symbol as it was.
    ReloadSymbolDefinition(1, path, 5, "Relays");
    // An extraction that fails adds an empty slot, so a count still at 1 shows that the reload
    // does not leave that slot behind.
    EXPECT_EQ(GETUBLADSYMBOL(), 1);
    EXPECT_EQ(GETLADSYMBOLDRAWPTR(1), drawPtr);
}

}  // namespace

namespace {

TEST_F(SymbolExtractTest, ReloadingManyTimesFreesTheReplacedDrawing) {
    const auto path = folder.file("R.SLB");
    const auto contacts = folder.file("C.SLB");
    qv::test::writeLibrary(path, "Relays", {{"Coil", 7, 7, qv::test::recordOf(1)}});
    qv::test::writeLibrary(contacts, "Contacts", {{"Contact", 10, 23, qv::test::recordOf(3)}});
    int32_t slot = 0;
    ASSERT_EQ(ExtractLibrarySymbol(path, 1, slot, "Relays"), 0);
    ASSERT_EQ(ExtractLibrarySymbol(contacts, 1, slot, "Contacts"), 0);
    const int32_t steps = GETUBLADDRAW(), ranges = GETUBLADDRAWPTRS();
    // The coil takes six pairs and the contact four. If the replaced drawings stayed, 50 reloads
    // would add 300 pairs to those 10.
    for (int i = 0; i < 50; ++i) ReloadSymbolDefinition(1, path, 1, "Relays");
    EXPECT_EQ(GETUBLADSYMBOL(), 2);
    EXPECT_EQ(GETUBLADDRAW(), steps);
    EXPECT_EQ(GETUBLADDRAWPTRS(), ranges);
    // The symbol after it still finds its own three items.
    const int32_t drawPtr = GETLADSYMBOLDRAWPTR(2);
    int32_t items = 0;
    // The contact's items may be spread over its four pairs, two frames by two views, so the
    // lengths of the ranges are added up.
    for (int32_t e = drawPtr; e < drawPtr + 4; ++e)
        if (GETLADDRAWPTRSSTART(e) > 0) items += GETLADDRAWPTRSEND(e) - GETLADDRAWPTRSSTART(e) + 1;
    EXPECT_EQ(items, 3);
    // Removing the coil's old six pairs moves the contact down to pairs 1 to 4, and the coil's new
    // block follows from pair 5.
    EXPECT_EQ(GETLADSYMBOLDRAWPTR(1), drawPtr + 4);  // the reloaded one now lies last
}

}  // namespace
