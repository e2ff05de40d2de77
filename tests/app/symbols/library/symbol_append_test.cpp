/*
 * Appends symbols to a real library file and checks both the record read back and the raw bytes on
 * disk. The fixture loads a small class table first, because the class's map value decides whether
 * the stored conduction is fixed or worked out from the drawing. Its append helper then runs a
 * whole edit, commit and reopen, so the tests see what reached the file and not what the editing
 * session held. Object lists carry an empty slot at index 0, and real objects count from 1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_append.h"
#include "engine/rungcore.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/byte_builder.h"
#include "tests/support/gui_support.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;

namespace {

// Also cuts text longer than size, so the result has exactly the width of a fixed field.
std::string padded(const std::string& text, size_t size) {
    std::string out = text;
    out.resize(size, ' ');
    return out;
}

// Class 7 (map value 0, line style 1), class 8 (255, style 1) and class 33
// (254, style 2 with all six points).
std::string classTable() {
    // The header is 20 bytes, followed by 62 class records of 49 bytes each. Class 7 therefore
    // starts at 20 + 7 * 49 = 363 and its map value sits at 405. Classes not set below stay all
    // zero.
    ByteBuilder b;
    b.addF32(1.2f).addI32(0).addI32(0).addI32(0).addI32(61);
    const size_t classes = b.size();
    b.addZeros(62 * 49);
    const auto set = [&](int c, uint8_t type, uint8_t frames, uint8_t map, uint8_t style) {
        const size_t at = classes + static_cast<size_t>(c) * 49;
        b.u8(at, type).u8(at + 41, frames).u8(at + 42, map).u8(at + 43, style);
    };
    set(7, 7, 3, 0, 1);
    set(8, 1, 1, 255, 1);
    set(33, 1, 1, 254, 2);
    b.addI32(0).addI16(0).addI32(2).addZeros(24);
    b.addI32(0).addI32(0).addI32(0).addI32(0).addI32(3).addI32(3);
    for (int p = 0; p < 6; ++p) b.addI32(3);
    b.addF32(12346.0f);
    return b.str();
}

// Frame goes into Group and view into Flags, the two keys that decide the stored order. Fields not
// named here stay zero.
SYMBOLDRAWEDIT_PACKED lineObject(int16_t frame, int16_t view, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    SYMBOLDRAWEDIT_PACKED o{};
    o.Flags = view;
    o.Group = frame;
    o.Type = 2;
    o.X1 = x1;
    o.Y1 = y1;
    o.X2 = x2;
    o.Y2 = y2;
    o.LineWidth = 1;
    return o;
}

class SymbolAppendTest : public ::testing::Test {
protected:
    // The class table must be loaded before any append, which takes the symbol's map value from
    // it. Each test starts with a library that holds no symbols.
    void SetUp() override {
        qv::test::ensureGuiApplication();
        qv::test::writeBytes(folder.file("classes.dat"), classTable());
        ASSERT_EQ(LOADDLLDATAFILE(folder.file("classes.dat").c_str()), 1);
        path = folder.file("MYLIB.SLB");
        ASSERT_EQ(WriteEmptyLibrary(path, "My Lib"), 0);
    }
    // Returns the newest symbol as read back from disk. The checks are EXPECT because gtest's
    // ASSERT macros need a function that returns void.
    SymbolRecord append(const std::vector<SYMBOLDRAWEDIT_PACKED>& objects, int32_t symbolClass,
                        int32_t classType, SYMBOLPROPERTIES_PACKED properties = {},
                        const std::optional<SymbolConduction>& conduction = std::nullopt) {
        std::unique_ptr<LibrarySession> session;
        EXPECT_EQ(LibrarySession::OpenForEditing(path, session), LibraryOpenStatus::Ok);
        EXPECT_EQ(AppendSymbolToLibrary(session->file(), "Sym", objects, symbolClass, classType, properties, 1.0f,
                                        conduction),
                  0);
        // Without the commit the edit would be dropped when the session ends.
        EXPECT_EQ(session->Commit(), 0);
        // The editor has to go first: while it holds the lock, opening for reading answers InUse.
        session.reset();
        EXPECT_EQ(LibrarySession::OpenForReading(path, session), LibraryOpenStatus::Ok);
        std::vector<LibraryIndexEntry> entries;
        int32_t count = 0, error = 0;
        ReadLibraryIndex(session->file(), entries, count, error);
        SymbolRecord record;
        // Index entries count from 1, so the entry at count is the last one, the symbol just
        // appended.
        EXPECT_TRUE(ReadSymbolRecord(session->file(), entries[static_cast<size_t>(count)], record));
        return record;
    }
    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    std::filesystem::path path;
};

TEST_F(SymbolAppendTest, TheFirstSymbolOfNObjectsMakesTheLibrary408Plus36NBytes) {
    for (int n : {1, 3}) {
        // Starts over on each pass, so the symbol is again the first and only one.
        ASSERT_EQ(WriteEmptyLibrary(path, "My Lib"), 0);
        std::vector<SYMBOLDRAWEDIT_PACKED> objects(1);
        for (int i = 0; i < n; ++i) objects.push_back(lineObject(1, 0, 0, 15, 30, 15));
        append(objects, 7, 7);
        const std::string bytes = qv::test::readBytes(path);
        // With one object the file has 444 bytes: 183 before the record, 185 up to the index, two
        // index lines of 37 and a two-byte count.
        ASSERT_EQ(bytes.size(), 408u + 36u * static_cast<size_t>(n));
        ByteBuilder entry;
        // The position counts from 1, so 184 means byte 183. Position plus length gives the last
        // byte before the index, also counted from 1: 184 + 184 = 368 for one object.
        entry.addText(padded("Sym", 25)).addI16(7).addI16(7).addI32(184).addI32(148 + 36 * n);
        EXPECT_EQ(bytes.substr(bytes.size() - 2 - 37, 37), entry.str());
        EXPECT_EQ(bytes.substr(bytes.size() - 2 - 74, 37), "~~~~~~~~~index_header_line~~~~~~~~~~~");
        EXPECT_EQ(bytes[183 + 4], '\0');  // the class's map value
    }
}

TEST_F(SymbolAppendTest, ObjectsAreStoredByFrameThenView) {
    std::vector<SYMBOLDRAWEDIT_PACKED> objects(1);
    objects.push_back(lineObject(2, 0, 1, 0, 1, 0));
    objects.push_back(lineObject(1, 1, 2, 0, 2, 0));
    objects.push_back(lineObject(2, 1, 3, 0, 3, 0));
    objects.push_back(lineObject(1, 0, 4, 0, 4, 0));
    objects.push_back(lineObject(2, 0, 5, 0, 5, 0));
    const SymbolRecord record = append(objects, 7, 7);
    ASSERT_EQ(record.objectCount(), 5);
    // X1 serves as a tag for the order of adding. Objects 1 and 5 share frame 2 and view 0 and
    // keep that order, so the sort must be stable.
    const int16_t order[] = {4, 2, 1, 5, 3};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(record.Objects[static_cast<size_t>(i) + 1].X1, order[i]);
}

TEST_F(SymbolAppendTest, AClassOfMapValue255TakesTheConductionOfItsDrawing) {
    std::vector<SYMBOLDRAWEDIT_PACKED> through(1), open(1);
    through.push_back(lineObject(1, 0, 0, 15, 30, 15));
    // The gap from 12 to 18 breaks the line, so the stored value is 0 where the unbroken line
    // gives 1. This append adds a second symbol to the same library.
    open.push_back(lineObject(1, 0, 0, 15, 12, 15));
    open.push_back(lineObject(1, 0, 18, 15, 30, 15));
    EXPECT_EQ(append(through, 8, 1).MapValue, 1);
    EXPECT_EQ(append(open, 8, 1).MapValue, 0);
}

TEST_F(SymbolAppendTest, AClassOfMapValue254StoresItsConnectionGroups) {
    std::vector<SYMBOLDRAWEDIT_PACKED> block(1);
    block.push_back(lineObject(1, 0, 0, 0, 30, 0));
    block.push_back(lineObject(1, 0, 0, 15, 30, 15));
    block.push_back(lineObject(1, 0, 0, 30, 30, 30));
    SYMBOLPROPERTIES_PACKED properties{};
    // Value1 to Value3 are filled in by the append, while the caller's Value4 and Value7 must come
    // through untouched.
    properties.Value4 = 44;
    properties.Value7 = 77;
    const SymbolRecord record = append(block, 33, 1, properties);
    EXPECT_EQ(record.MapValue, 254);
    EXPECT_EQ(record.Properties.Value1, 10);
    EXPECT_EQ(record.Properties.Value2, 20);
    EXPECT_EQ(record.Properties.Value3, 96);
    EXPECT_EQ(record.Properties.Value4, 44);
    // The unary plus passes a copy, since EXPECT_EQ takes references and those may not bind to a
    // packed field.
    EXPECT_EQ(+record.Properties.Value7, 77);
}

// A conduction handed over (a symbol's own, saved again unchanged) is
// stored instead of the drawing's by a class that finds it from the
// drawing; any other class keeps its map value. The library's only record
// starts at byte 183: the map byte at 187, the part data behind the count,
// the objects and the empty slot, Value1..Value3 88 bytes into them.
TEST_F(SymbolAppendTest, AConductionHandedOverIsStoredInsteadOfTheDrawings) {
    // Class 8 would store 0 for this broken line, so a map byte of 1 can only come from the
    // conduction handed over.
    std::vector<SYMBOLDRAWEDIT_PACKED> open(1);
    open.push_back(lineObject(1, 0, 0, 15, 12, 15));
    open.push_back(lineObject(1, 0, 18, 15, 30, 15));
    struct Case {
        const char* what;
        int32_t symbolClass;
        SymbolConduction handed;
        uint8_t mapByte;
        std::array<int16_t, 3> values;
    };
    const std::vector<Case> cases = {
        {"map value 255", 8, {1, {}}, 1, {0, 0, 0}},
        {"map value 254", 33, {254, {10, 20, 96}}, 254, {10, 20, 96}},
        {"a fixed map value", 7, {1, {10, 20, 96}}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(WriteEmptyLibrary(path, "My Lib"), 0);
        append(open, c.symbolClass, 1, {}, c.handed);
        const std::string bytes = qv::test::readBytes(path);
        EXPECT_EQ(static_cast<uint8_t>(bytes[187]), c.mapByte) << c.what;
        std::array<int16_t, 3> values{};
        // Three slots of 36 bytes are the empty one and two objects, which puts Value1 at 183 + 7
        // + 108 + 88 = 386. The six bytes are three 16-bit values, copied because the offset need
        // not be aligned.
        std::memcpy(values.data(), bytes.data() + 183 + 7 + 36 * 3 + 88, 6);
        EXPECT_EQ(values, c.values) << c.what;
    }
}

}  // namespace
