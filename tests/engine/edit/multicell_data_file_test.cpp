/*
 * Builds symbol data files in memory, writes them to a temporary folder and loads them into an
 * empty grid, then checks the symbol, objects, texts and cells that result. DataFile writes the
 * fixed header in its constructor, and chained calls append the tagged groups, so the order of the
 * calls is the order of the bytes. The fixture's load() writes the file and returns the loader's
 * result code, leaving the placed symbol's number, rung and column in the fixture. Tests that run
 * several cases call SetUp() again, because symbols from an earlier load would otherwise still
 * occupy the grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rungcore.h"
#include "tests/engine/edit/edit_fixture.h"
#include "tests/support/byte_builder.h"
#include "tests/support/temp_folder.h"

namespace {

using qv::test::ByteBuilder;

// A data file laid out field by field as the format table reads.
struct DataFile {
    // Starts with a header of 133 bytes: the check value is the last field, at 129 to 132. Tagged
    // values follow from there.
    ByteBuilder b;
    explicit DataFile(int32_t kind = 2, int32_t width = 1, int32_t height = 1, int16_t fileType = 11,
                      float version = 1.0f, float check = 12345.543f) {
        b.fill(0, 70, ' ').u8(70, 13).u8(71, 10).u8(72, 26).i16(73, fileType).f32(75, version);
        b.fill(79, 50, ' ').f32(129, check);
        b.addI32(15).addI32(width).addI32(16).addI32(height).addI32(29).addI32(7).addI32(30).addI32(kind);
        // The name is padded to 48 characters and carries no length in front, unlike the text of a
        // text box.
        b.addI32(28).addText(std::string("Test Strip") + std::string(38, ' '));
        for (int k = 0; k < 10; ++k) b.addI32(0);
    }
    // A line from (pixels 1, cells 1, mode 1) to (2, 1, 2) in both axes.
    DataFile& line(int32_t flow = 0) {
        // Opens with the object type and one more value; the twelve numbers after them are four
        // coordinates of pixels, cells and mode each.
        b.addI32(2).addI32(7);
        for (int32_t p : {1, 1, 1, 1, 1, 1, 2, 1, 2, 2, 1, 2}) b.addI32(p);
        b.addI32(flow).addI32(0).addI32(0).addI32(0).addI32(0).addI32(0).addI32(1).addI32(0).addI32(0);
        b.addI32(0).addI32(0).addI32(0);
        return *this;
    }
    DataFile& textBox(const std::string& text) {
        b.addI32(10).addI32(7);
        for (int32_t p : {0, 1, 1, 0, 1, 1, 20, 1, 1, 12, 1, 1}) b.addI32(p);
        // The length written is that of the text as given, so blanks at either end are part of the
        // data.
        b.addI32(static_cast<int32_t>(text.size())).addText(text).addI32(1).addI32(0);
        b.addI32(5).addText("Arial").addI32(8).addI32(12).addI32(0).addI32(0);
        b.addI32(0).addI32(0).addI32(0);
        return *this;
    }
    DataFile& i32(int32_t v) {
        b.addI32(v);
        return *this;
    }
};

class MultiCellDataFile : public edittest::EmptyGrid {
protected:
    // Empties the symbol and placement arrays and the objects and texts of window 1, so that
    // numbering starts from 1 again. Tests also call this directly between cases.
    void SetUp() override {
        EmptyGrid::SetUp();
        SIZEMULTICELLSYMBOLARRAY(0);
        SIZEMULTICELLSYMBOLOBJECTINFOARRAY(0);
        SIZEDRAWINGOBJECTARRAY(1, 0);
        SIZEDRAWINGTEXTARRAY(1, 0);
    }
    // Overwrites the same file on each call. The two zeros name no position, so the loader looks
    // for a free area and reports it through symbol, rung and col.
    int32_t load(const DataFile& f, int32_t kind = 2) {
        qv::test::writeBytes(path(), f.b.str());
        return LOADMULTICELLSYMBOLDATAFILE(path().c_str(), kind, 0, 0, &symbol, &rung, &col);
    }
    std::filesystem::path path() const { return folder.file("STRIP.TIO"); }
    // The whole diagram state a load may change.
    std::string snapshot() {
        // The three counts reveal objects or texts left behind, and the cell pointers reveal a
        // symbol that was partly placed.
        std::string s = std::to_string(GETUBMULTICELLSYMBOLS()) + "/" + std::to_string(GETUBDRAWINGOBJECTS(1)) +
                        "/" + std::to_string(GETUBDRAWINGTEXT(1)) + "/";
        for (int32_t r = 1; r <= rungs_; ++r)
            for (int32_t c = 1; c <= cols_; ++c)
                for (int32_t l = 0; l <= 1; ++l) s += std::to_string(cell(r, l, c).SymbolPtr) + ",";
        return s;
    }
    qv::test::TempFolder folder;
    int32_t symbol = 0, rung = 0, col = 0;
};

TEST_F(MultiCellDataFile, AGoodFilePlacesTheSymbolWithItsObjectsAndCells) {
    DataFile f;
    // Tag 24 gives the number of base objects, which become objects 1 and 2 and the range of
    // Items[0].
    f.i32(24).i32(2).line().textBox("  X1  ");
    // Picture item 3 has one object, which becomes object 3. Its flow value of 1 is what
    // FlowColored is checked for below.
    f.i32(26).i32(3).i32(1).line(1);
    // A cell group starts with rung, layer and column inside the symbol. Here four picture items
    // follow, and the second of them, 3, must reach TestPointPtr[2].
    f.i32(17).i32(1).i32(1).i32(1).i32(0).i32(3).i32(0).i32(0);
    f.i32(18).i32(1).i32(1).i32(1).i32(0).i32(1).i32(-1).i32(1);
    f.i32(21).i32(1).i32(1).i32(1).i32(4);
    f.i32(22).i32(1).i32(1).i32(1).i32(5);
    f.i32(20).i32(2).i32(1).i32(1).i32(1);
    // Rungs of layer 0 count from the first vertical cell, which lies one rung below the symbol's
    // start: rung 1, column 2 is cell(2, 0, 2) in the grid.
    f.i32(19).i32(1).i32(0).i32(2).i32(0).i32(1);
    f.i32(99);
    ASSERT_EQ(load(f), 0);
    EXPECT_EQ(symbol, 1);
    EXPECT_EQ(rung, 1);
    EXPECT_EQ(col, 1);
    MULTICELLSYMBOL s{};
    GETMULTICELLSYMBOLSTRUCTURE(1, &s);
    EXPECT_EQ(std::string(s.Name, 10), "Test Strip");
    EXPECT_EQ(s.Tag29Value, 7);
    EXPECT_EQ(s.SymbolId, 2);
    EXPECT_EQ(s.Items[0].First, 1);
    EXPECT_EQ(s.Items[0].Last, 2);
    EXPECT_EQ(s.Items[3].First, 3);
    EXPECT_EQ(s.Items[3].Last, 3);
    EXPECT_EQ(GETUBMULTICELLSYMBOLOBJECTINFO(), 3);
    MULTICELLSYMBOLOBJECTINFO info{};
    GETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(3, &info);
    EXPECT_EQ(info.FlowColored, 1);
    EXPECT_EQ(info.X2.Mode, 2);
    SYMBOLDRAWEDIT text{};
    GETDRAWINGOBJECTSTRUCTURE(1, 2, &text);
    ASSERT_EQ(text.TextIndex, 1);
    // The buffer starts zeroed, and the comparison includes the blanks around X1, so a loader that
    // trimmed texts would fail here.
    char buffer[16] = {};
    GETDRAWINGTEXT(1, 1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "  X1  ");
    EXPECT_EQ(cell(1, 1, 1).SymbolPtr, -4);
    EXPECT_EQ(cell(2, 1, 1).SymbolPtr, -4);
    EXPECT_EQ(cell(2, 0, 1).SymbolPtr, -4);
    EXPECT_EQ(cell(2, 0, 2).SymbolPtr, -4);
    // The vertical cell of the start rung lies above the symbol and must stay free.
    EXPECT_EQ(cell(1, 0, 1).SymbolPtr, 0);
    EXPECT_EQ(cell(1, 1, 1).TestPointPtr[2], 3);  // first-side item
    EXPECT_EQ(cell(1, 1, 1).LtTerminalPtr, -1);
    EXPECT_EQ(cell(1, 1, 1).Property1, 4.0f);
    EXPECT_EQ(cell(1, 1, 1).Property2, 5.0f);
    EXPECT_EQ(cell(2, 1, 1).Status, 1);
    EXPECT_EQ(cell(2, 0, 2).RbLine & 1, 1);  // rung offset 1 of a vertical cell is rung 2
}

// Runs one file per outcome: -2 for the wrong kind or check value, -3 for a newer version, -4 for
// a wrong tag in the fixed part, -5 for a body that cannot be read to its end, and -6 for a size
// that does not fit.
TEST_F(MultiCellDataFile, OutcomesLeaveTheDiagramUnchangedOnFailure) {
    struct Case {
        const char* what;
        DataFile file;
        int32_t kind, result;
    };
    DataFile good;
    good.i32(24).i32(1).line().i32(99);
    auto withBody = [](DataFile f) { return f.i32(24).i32(1).line().i32(99); };
    DataFile outOfOrder = DataFile().i32(24).i32(0).i32(17).i32(1).i32(1).i32(1).i32(1).i32(0).i32(0).i32(0);
    outOfOrder.i32(26).i32(1).i32(1).line().i32(99);
    DataFile truncated = good;
    truncated.b = ByteBuilder();
    // Ten bytes less removes the end tag and six bytes of the line before it, so the data stops
    // inside an object.
    truncated.b.addText(good.b.str().substr(0, good.b.size() - 10));
    DataFile badTag;
    badTag.b = ByteBuilder();
    {
        std::string bytes = good.b.str();
        // The tagged part starts at 133, and tag 15 with its width takes 8 bytes, so tag 16 begins
        // at 141.
        bytes[133 + 8] = 17;  // tag 16 replaced
        badTag.b.addText(bytes);
    }
    DataFile badItem = DataFile().i32(24).i32(0).i32(26).i32(26).i32(1).line().i32(99);
    // Height 1 gives horizontal cells on rungs 1 and 2, so rung 3 is outside the symbol.
    DataFile badCell = DataFile().i32(24).i32(0).i32(17).i32(3).i32(1).i32(1).i32(1).i32(0).i32(0).i32(0).i32(99);
    // The count is far larger than the data behind it, so the load has to fail on reading rather
    // than rely on the number.
    DataFile hugeCount = DataFile().i32(24).i32(0x7fffffff).i32(99);
    // Width 8 at height 1 is too big because the vertical cells need a ninth column.
    const std::vector<Case> cases = {
        {"good", good, 2, 0},
        {"wrong kind asked", good, 1, -2},
        {"wrong file kind", withBody(DataFile(2, 1, 1, 5)), 2, -2},
        {"wrong check value", withBody(DataFile(2, 1, 1, 11, 1.0f, 1.0f)), 2, -2},
        {"newer version", withBody(DataFile(2, 1, 1, 11, 1.01f)), 2, -3},
        {"fixed tag replaced", badTag, 2, -4},
        {"no tag 24", DataFile().i32(26), 2, -4},
        {"truncated", truncated, 2, -5},
        {"no end tag", DataFile().i32(24).i32(0), 2, -5},
        {"item number 26", badItem, 2, -5},
        {"cell outside the symbol", badCell, 2, -5},
        {"count beyond the data", hugeCount, 2, -5},
        {"too big for the diagram", withBody(DataFile(2, 8, 1)), 2, -6},
        {"negative height", withBody(DataFile(2, 1, -2147483647)), 2, -6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        const std::string before = snapshot();
        EXPECT_EQ(load(k.file, k.kind), k.result);
        if (k.result != 0) {
            // A failure found late in the body, after objects were already read, must leave no
            // more trace than one in the header.
            EXPECT_EQ(snapshot(), before);
        }
    }
    SetUp();
    // An empty file has its own result, -1, while a missing one gives -5.
    qv::test::writeBytes(path(), "");
    EXPECT_EQ(LOADMULTICELLSYMBOLDATAFILE(path().c_str(), 2, 0, 0, &symbol, &rung, &col), -1);
    EXPECT_EQ(LOADMULTICELLSYMBOLDATAFILE(folder.file("missing.TIO").c_str(), 2, 0, 0, &symbol, &rung, &col), -5);
}

// A group after a later one is where the data ends: the symbol stands with
// what came before it, as a file with an end tag there would.
TEST_F(MultiCellDataFile, AGroupOutOfOrderEndsTheDataAndTheSymbolIsPlaced) {
    DataFile f;
    f.i32(24).i32(1).line();
    f.i32(17).i32(1).i32(1).i32(1).i32(1).i32(3).i32(0).i32(0);
    f.i32(26).i32(1).i32(1).line();
    // This group is well formed, so Property1 staying 0 shows that reading stopped at the late
    // group instead of skipping it.
    f.i32(21).i32(1).i32(1).i32(1).i32(4).i32(99);
    ASSERT_EQ(load(f), 0);
    EXPECT_EQ(symbol, 1);
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), 1);
    MULTICELLSYMBOL s{};
    GETMULTICELLSYMBOLSTRUCTURE(1, &s);
    EXPECT_EQ(s.Items[0].First, 1);
    EXPECT_EQ(s.Items[0].Last, 1);
    EXPECT_EQ(s.Items[1].First, 0);  // the late picture item is not read
    EXPECT_EQ(GETUBDRAWINGOBJECTS(1), 1);
    EXPECT_EQ(cell(1, 1, 1).SymbolPtr, -4);
    EXPECT_EQ(cell(1, 1, 1).TestPointPtr[2], 3);
    EXPECT_EQ(cell(1, 1, 1).Property1, 0.0f);  // nor anything after it
}

TEST_F(MultiCellDataFile, ZeroWidthLoadsAsOneAndBlankTextsAreNotStored) {
    DataFile f(2, 0, 0);
    f.i32(24).i32(1).textBox("   ").i32(99);
    ASSERT_EQ(load(f), 0);
    MULTICELLSYMBOL s{};
    GETMULTICELLSYMBOLSTRUCTURE(1, &s);
    EXPECT_EQ(s.Width, 1);
    EXPECT_EQ(s.Height, 0);
    SYMBOLDRAWEDIT text{};
    GETDRAWINGOBJECTSTRUCTURE(1, 1, &text);
    // The object itself is still there; index 0 means it has no text.
    EXPECT_EQ(text.TextIndex, 0);
}

// A symbol of width W and height H covers the horizontal cells of H + 1
// rungs in W columns and the vertical cells of H rungs in W + 1 columns.
TEST_F(MultiCellDataFile, CoveredCellsByWidthAndHeight) {
    struct Case {
        int32_t width, height, horizontal, vertical;
    };
    // For width 3 and height 2 that is 3 x 3 = 9 horizontal and 2 x 4 = 8 vertical cells; height 0
    // leaves no vertical cells.
    for (const Case k : {Case{2, 0, 2, 0}, Case{1, 1, 2, 2}, Case{3, 2, 9, 8}}) {
        SCOPED_TRACE(k.width * 10 + k.height);
        SetUp();
        DataFile f(2, k.width, k.height);
        f.i32(24).i32(0).i32(99);
        ASSERT_EQ(load(f), 0);
        int32_t counts[2] = {0, 0};
        for (int32_t r = 1; r <= rungs_; ++r)
            for (int32_t c = 1; c <= cols_; ++c)
                for (int32_t l = 0; l <= 1; ++l) counts[l] += cell(r, l, c).SymbolPtr == -4;
        EXPECT_EQ(counts[1], k.horizontal);
        EXPECT_EQ(counts[0], k.vertical);
        int32_t owner = 0;
        EXPECT_NE(ISCELLPARTOFMULTICELLSYMBOL(1, 1, 1, &owner), 0);
        EXPECT_EQ(owner, 1);
    }
}

TEST_F(MultiCellDataFile, ASecondSymbolGoesToTheNextFreeArea) {
    DataFile f(2, 2, 1);
    f.i32(24).i32(0).i32(99);
    ASSERT_EQ(load(f), 0);
    ASSERT_EQ(load(f), 0);
    EXPECT_EQ(symbol, 2);
    EXPECT_EQ(rung, 1);
    EXPECT_EQ(col, 4);  // the first covers the vertical cells of column 3 too
}

TEST_F(MultiCellDataFile, DeletingASymbolTakesItsObjectsPlacementsAndTexts) {
    DataFile first(2, 1, 0);
    // Three objects here and one in the second file make four, with K2 as object 4 and text 2.
    first.i32(24).i32(2).line().textBox("K1").i32(26).i32(1).i32(1).line(1).i32(99);
    DataFile second(2, 1, 0);
    second.i32(24).i32(1).textBox("K2").i32(99);
    ASSERT_EQ(load(first), 0);
    ASSERT_EQ(load(second), 0);
    ASSERT_EQ(GETUBDRAWINGOBJECTS(1), 4);
    // Highlighting one covered cell is enough to select the whole first symbol.
    editCell(1, 1, 1, [](LADINDEX& c) { c.Highlight = 1; });
    DELETEHIGHLIGHTEDMULTICELLSYMBOLS();
    ASSERT_EQ(GETUBMULTICELLSYMBOLS(), 1);
    // The survivor's references must move with the arrays: object 4 becomes 1, its item range
    // becomes 1 to 1, and its text index drops from 2 to 1.
    EXPECT_EQ(GETUBDRAWINGOBJECTS(1), 1);
    EXPECT_EQ(GETUBMULTICELLSYMBOLOBJECTINFO(), 1);
    EXPECT_EQ(GETUBDRAWINGTEXT(1), 1);
    MULTICELLSYMBOL s{};
    GETMULTICELLSYMBOLSTRUCTURE(1, &s);
    EXPECT_EQ(s.Items[0].First, 1);
    EXPECT_EQ(s.Items[0].Last, 1);
    SYMBOLDRAWEDIT text{};
    GETDRAWINGOBJECTSTRUCTURE(1, 1, &text);
    ASSERT_EQ(text.TextIndex, 1);
    char buffer[8] = {};
    GETDRAWINGTEXT(1, 1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "K2");
}

}  // namespace
