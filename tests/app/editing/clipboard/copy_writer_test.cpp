/*
 * Checks the bytes that copying a selection puts into COPYDATA.TMP, and what the user is told when
 * a copy is refused. Most layout tests set up cells, drawing objects, pictures or a multi-cell
 * symbol straight in the engine's arrays, copy them, build the expected file with ByteBuilder and
 * compare the two. The refusal tests first plant "earlier copy" as the clipboard file, then expect
 * one warning, an empty clipboard state and that file untouched. Numbers stored in the file are
 * mostly those of the copy, not of the diagram: symbols, steps and texts are counted afresh from 1
 * and places are relative to the selection.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/editing/cells/cell_texts.h"
#include "app/editing/clipboard/copy_commands.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/byte_builder.h"

namespace {

using qv::test::ByteBuilder;
namespace mb = qv::mb;

constexpr int32_t kContactClass = 24;  // normally open contact: class type 10, two frames

std::vector<uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fills a fixed-size field with blanks and lays the text over its start. Longer text is cut at
// size, and no terminating NUL is written.
void padded(char* field, size_t size, const std::string& text) {
    std::memset(field, ' ', size);
    std::memcpy(field, text.data(), std::min(size, text.size()));
}

// The text must not be longer than size: the difference is unsigned and would wrap to a huge
// count.
std::string blanks(const std::string& text, size_t size) { return text + std::string(size - text.size(), ' '); }

// The 133-byte header of a clipboard (kind 5) or template (kind 7) file.
void addHeader(ByteBuilder& b, int16_t kind) {
    const std::string signature = kind == 5 ? "The Quellorvane Diagram Copy Data, by BXR Software"
                                            : "The Quellorvane Template File, by BXR Software";
    // 70 bytes of signature, 3 single bytes, 2 for the kind and 4 for the version make 79; the 50
    // blanks and the last float bring it to 133.
    b.addText(blanks(signature, 70)).addU8(13).addU8(10).addU8(26).addI16(kind).addF32(1.4f);
    b.addText(std::string(50, ' ')).addF32(12345.543f);
}

// A text is a 16-bit character count followed by its characters, with no terminator, so an empty
// text takes two zero bytes.
void addString(ByteBuilder& b, const std::string& text) {
    b.addI16(static_cast<int16_t>(text.size()));
    b.addText(text);
}

// The fixture of the tests below: a diagram of 6 by 5, the path of the clipboard file, and helpers
// that either build expected bytes or put things into the diagram.
class CopyWriter : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // The base SetUp may have skipped the test; its return does not leave this function, so
        // the check is repeated here.
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(6, 5));
        clipboard = app->shell.WorkFolder / "COPYDATA.TMP";
    }

    // Everything up to the first section, 291 bytes: header 133, description 50, zeros 50, four
    // 16-bit values and zeros 50. The flag says whether a cell block follows, objects how many
    // drawing objects were copied.
    void addFixedPart(ByteBuilder& b, int16_t kind, const std::string& description, int16_t flag,
                      int16_t objects) {
        addHeader(b, kind);
        b.addText(blanks(description, 50)).addZeros(50);
        SYMBOLSIZE size{};
        // The two line sizes are asked from the engine, so the expected bytes follow whatever it
        // uses.
        GETDLLSYMBOLSIZESTRUCTURE(&size, 2);
        b.addI16(flag).addI16(objects).addI16(static_cast<int16_t>(size.HorizLine));
        b.addI16(static_cast<int16_t>(size.VertLine)).addZeros(50);
    }

    // The font table as the file lists it: its names 1..n after an empty 0.
    void addFonts(ByteBuilder& b) {
        const int32_t fonts = GETUBFONTTABLE();
        // The stored number is the upper bound, so one more string than it says follows: the empty
        // one and then names 1 to n.
        b.addI16(static_cast<int16_t>(fonts));
        addString(b, "");
        for (int32_t n = 1; n <= fonts; ++n) {
            // The buffer has one character more than the name for the terminating NUL, which is
            // dropped again before the name is written.
            std::string name(static_cast<size_t>(GETFONTNAMELENGTH(n)) + 1, '\0');
            GETFONTNAME(n, name.data(), static_cast<int32_t>(name.size()));
            name.resize(name.size() - 1);
            addString(b, name);
        }
    }

    // One more symbol in the diagram: two frames, four drawing ranges of
    // which the first holds two steps, the second one, the last two none.
    int32_t addTestSymbol() {
        // New elements go after each array's present bound, and each array is enlarged before it
        // is filled. The returned number depends on what the diagram already holds, while the file
        // lists this symbol as 1.
        const int32_t symbol = GETUBLADSYMBOL() + 1;
        RESIZELADSYMBOLARRAY(symbol);
        const int32_t ptr = GETUBLADDRAWPTRS() + 1;
        RESIZELADDRAWPTRSARRAY(ptr + 3);
        const int32_t step = GETUBLADDRAW() + 1;
        RESIZELADDRAWARRAY(step + 2);
        for (int32_t k = 0; k < 3; ++k) {
            SYMBOLDRAW s{};
            s.Type = 2 + k, s.DisplayBits = 1, s.X1 = 3 + k, s.Y1 = 15, s.X2 = 27, s.Y2 = 15 - k;
            s.Color1 = 0x0000FF, s.Color2 = 0x102030;
            SETLADDRAWSTRUCTURE(step + k, &s);
        }
        // Ranges are inclusive: step to step + 1 is two steps, step + 2 to itself is one. The pair
        // 0, 0 stands for a range without steps.
        SETLADDRAWPTRSSTART(ptr, step), SETLADDRAWPTRSEND(ptr, step + 1);
        SETLADDRAWPTRSSTART(ptr + 1, step + 2), SETLADDRAWPTRSEND(ptr + 1, step + 2);
        SETLADDRAWPTRSSTART(ptr + 2, 0), SETLADDRAWPTRSEND(ptr + 2, 0);
        SETLADDRAWPTRSSTART(ptr + 3, 0), SETLADDRAWPTRSEND(ptr + 3, 0);
        LADSYMBOL s{};
        padded(s.LibraryName, sizeof s.LibraryName, "Test Library");
        padded(s.SymbolName, sizeof s.SymbolName, "Contact A");
        s.ClassType = 10, s.Class = kContactClass, s.DrawPtr = ptr, s.MapValue = 4;
        padded(s.Properties.OemPartNumber, 40, "OEM-1");
        padded(s.Properties.CompanyPartNumber, 40, "");
        // The low byte comes first: 0x2710 is 10000, which with four decimals is 1.0000.
        s.Properties.PartCost[0] = 0x10, s.Properties.PartCost[1] = 0x27;  // 1.0000
        s.Properties.Value1 = 3, s.Properties.Value6 = 70000;
        SETLADSYMBOLSTRUCTURE(symbol, &s);
        return symbol;
    }

    // A block of one row of horizontal cells on `rung` from `col`.
    void highlightRow(int32_t rung, int32_t col, int32_t cells) {
        // A selection lives in two places, the area record and the highlight mark of each cell,
        // and both are set here. Cells have to be stored first, since writing a whole cell
        // afterwards would replace its mark. CellsPerRow is indexed by layer, hence element 1.
        HIGHLIGHTAREA area{};
        area.Flag = 1, area.StartRung = rung, area.StartCol = col, area.StartLayer = 1;
        area.Width = cells, area.Height = 1, area.CellsPerRow[1] = cells, area.RowCount = 1;
        area.Rect[0] = {10, 20, 110, 60};
        for (int32_t k = 0; k < cells; ++k) SETLADINDEXHIGHLIGHT(rung, 1, col + k, 1);
        app->editing.CurrentHighlightArea[0] = area;
    }

    bool pasteButtonEnabled() { return window().control(QStringLiteral("ribToolBar(11)"))->isEnabled(); }

    // The copy refused and told once as a warning: the clipboard empty,
    // Paste off, and the copy before it ("earlier copy") kept.
    void expectCopyRefused(const std::string& text) {
        // The caller has to clear old message boxes, write "earlier copy" to the clipboard file
        // and set ClipboardContent to something other than 0 beforehand; otherwise the checks fail
        // or prove nothing.
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, text);
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
        EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconExclamation);
        EXPECT_EQ(app->interaction.ClipboardContent, 0);
        EXPECT_FALSE(pasteButtonEnabled());
        const std::vector<uint8_t> kept = readAll(clipboard);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "earlier copy");
    }

    std::filesystem::path clipboard;
};

// The contact has a different value in most fields, so that a field written at the wrong offset
// shows up. The plain line beside it has no symbol and covers the negative pointers.
TEST_F(CopyWriter, ACellBlockIsWrittenByteForByte) {
    const int32_t symbol = addTestSymbol();
    LADINDEX contact{};
    contact.SymbolPtr = symbol, contact.LtLine = 0x11, contact.RbLine = 0x01, contact.LineStyle = 3;
    contact.TestPointPtr[0] = 7, contact.Enabled = 1, contact.Rotated = 2, contact.Status = 0x10203;
    contact.Frame = 1, contact.Highlight = 1, contact.GroupNumber = 9, contact.MapValue = 4;
    contact.BitProperty = 0x0102, contact.Property1 = 2.5f, contact.SoundEffectIndex = 3;
    SETLADINDEX(2, 1, 2, &contact);
    LADINDEX line{};
    line.SymbolPtr = -1, line.LtLine = 1, line.RbLine = 1, line.Highlight = 1;
    // The engine picks the text's number in its own array; the file must show 1 instead, the
    // text's place among the copied ones.
    line.LtWirePtr = EDITELEMENTINWIREIDTEXTARRAY(0, "W12");
    line.DescriptionPtr = -1;
    ASSERT_GT(line.LtWirePtr, 0);
    SETLADINDEX(2, 1, 3, &line);
    highlightRow(2, 2, 2);

    EXPECT_EQ(qv::app::CopySelectionToClipboardFile(*app), 2);
    EXPECT_EQ(app->interaction.ClipboardContent, 2);
    EXPECT_TRUE(pasteButtonEnabled());
    EXPECT_TRUE(host.messageBoxes().empty());

    ByteBuilder b;
    addFixedPart(b, 5, "", 1, 0);
    ASSERT_EQ(b.size(), 291u);
    // A1: the block record, 38 Longs.
    b.addI32(1).addI32(2).addI32(2).addI32(1).addI32(0).addI32(2).addI32(1).addI32(0).addI32(2).addI32(1);
    // The first four values are the outer rectangle set by highlightRow. With the 12 Longs before
    // them and the 22 zero ones after, the record has 38.
    b.addI32(0).addI32(0).addI32(10).addI32(20).addI32(110).addI32(60).addZeros(4 * 4 * 5 + 8);
    ASSERT_EQ(b.size(), 291u + 152u);
    // A2: 3 columns x 2 layers x 2 rows; the row walked is row 1, layer 1.
    const size_t cells = b.size();
    b.addZeros(12 * 57);
    // Columns run fastest, three to a layer and six to a row, so row 1, layer 1, column 1 is
    // element 1 + 3 + 6 = 10.
    const size_t c1 = cells + 57 * 10, c2 = cells + 57 * 11;
    // Offsets are within the 57-byte cell. The symbol pointer at +0 becomes 1, the copied symbol's
    // number in the file, whatever its number in the diagram.
    b.i16(c1, 1).u8(c1 + 2, 0x11).u8(c1 + 3, 0x01).u8(c1 + 4, 3).u8(c1 + 7, 7);
    b.u8(c1 + 27, 1).u8(c1 + 28, 2).i32(c1 + 29, 0x10203).u8(c1 + 34, 1).u8(c1 + 35, 1).i16(c1 + 36, 9);
    b.u8(c1 + 38, 4).i16(c1 + 39, 0x0102).f32(c1 + 41, 2.5f);  // sound-effect index left 0
    // The -1 of SymbolPtr and DescriptionPtr is written as it stands, since it points to no list
    // element. The wire label at +13 is renumbered to 1.
    b.i16(c2, -1).u8(c2 + 2, 1).u8(c2 + 3, 1).i16(c2 + 13, 1).i16(c2 + 21, -1).u8(c2 + 35, 1);
    // A3: the one symbol after an empty element 0.
    b.addI16(1).addZeros(186);
    b.addText(blanks("Test Library", 50)).addText(blanks("Contact A", 25)).addU8(10).addU8(kContactClass).addI16(1);
    b.addText(blanks("OEM-1", 40)).addText(std::string(40, ' ')).addU8(0x10).addU8(0x27).addZeros(6);
    // The last 19 of the symbol's 186 bytes: Value1 in two bytes, eight bytes left 0, then Value6
    // in four, as 70000 would not fit in two.
    b.addI16(3).addZeros(8).addI32(70000).addI32(0).addU8(4);
    // A4, A5: four ranges (the unfilled ones empty), three steps.
    b.addI16(4).addI16(0).addI16(0).addI16(1).addI16(2).addI16(3).addI16(3).addI16(4).addI16(3).addI16(4).addI16(3);
    // In the ranges above, the filled ones are counted from the copied steps, 1 to 2 and 3 to 3.
    // The two without steps become 4 to 3, an end before its start, where the diagram has 0 and 0.
    b.addI16(3).addZeros(26);
    for (int16_t k = 0; k < 3; ++k) {
        // A step takes 26 bytes: type and display bits, four 16-bit coordinates, eight zero bytes
        // and two 32-bit colours.
        b.addU8(static_cast<uint8_t>(2 + k)).addU8(1).addI16(static_cast<int16_t>(3 + k)).addI16(15).addI16(27);
        b.addI16(static_cast<int16_t>(15 - k)).addZeros(8).addI32(0x0000FF).addI32(0x102030);
    }
    // A6: the wire label; A7: no crossover inside a one-row block.
    b.addI16(1);
    addString(b, "");
    addString(b, "W12");
    b.addZeros(6);
    // A8..A17: every list empty, element 0 only.
    b.addI16(0).addZeros(20).addI16(0).addZeros(4);
    b.addI16(0).addZeros(5).addI16(0).addZeros(4);
    b.addI16(0).addZeros(16).addI16(0).addZeros(4);
    b.addI16(0).addZeros(19).addZeros(2 * 2);
    b.addI16(0).addZeros(24).addZeros(3 * 2);
    addFonts(b);
    b.addI32(0);  // E: no multi-cell symbol
    EXPECT_EQ(readAll(clipboard), b.bytes());
}

// Objects 1 and 3 have a status other than 0 and are copied; object 2 has status 0 and must leave
// no trace, neither in the list nor in the smallest rung and column.
TEST_F(CopyWriter, DrawingObjectsAloneHaveNoCellSectionAndReferencesFromZero) {
    SIZEDRAWINGTEXTARRAY(0, 1);
    SETDRAWINGTEXT(0, 1, "Panel A");
    // The object array grows first and gives the new number n; the object and its grid reference
    // are then stored under that same n.
    const auto add = [](int32_t type, int32_t status, int32_t text, DRAWINGOBJECTGRIDREFERENCE reference) {
        const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, type);
        SYMBOLDRAWEDIT o{};
        o.Type = type, o.Status = status, o.TextIndex = text, o.ForeColor = 0x00FF00, o.FillColor = 0x0000FF;
        o.FontIndex = 1, o.FontSize = 10, o.LineWidth = 1;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(n, &reference);
        return n;
    };
    add(3, 1, 0, {{3, 5, 0, 0}, {2, 4, 0, 0}, {1, 1, 0, 0}, {5, 6, 0, 0}, {7, 8, 0, 0}});
    add(3, 0, 0, {{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    add(10, 2, 1, {{4, 6, 0, 0}, {3, 7, 0, 0}, {0, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}});

    EXPECT_EQ(qv::app::CopySelectionToClipboardFile(*app), 1);
    const std::vector<uint8_t> file = readAll(clipboard);
    ByteBuilder b;
    addFixedPart(b, 5, "", 0, 2);
    // B1..B3: two objects copied, the text list as long as the diagram's.
    b.addI16(2).addI16(1).addI16(0).addZeros(36);
    // These are the diagram's numbers; in the file the two objects stand one after the other as 1
    // and 2.
    for (int32_t n : {1, 3}) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, n, &o);  // corners at 100 % as the copy left them
        // An object record is 36 bytes: 8 up to here, 8 for the corners, 12 for font, text and
        // line values and 8 for the two colours.
        b.addI16(0).addI16(0).addI16(static_cast<int16_t>(o.Status)).addU8(static_cast<uint8_t>(o.Type)).addU8(0);
        b.addI16(static_cast<int16_t>(o.X1)).addI16(static_cast<int16_t>(o.Y1));
        b.addI16(static_cast<int16_t>(o.X2)).addI16(static_cast<int16_t>(o.Y2));
        b.addI16(1).addI16(10).addI16(0).addI16(static_cast<int16_t>(o.TextIndex)).addI16(0).addI16(1);
        b.addI32(0x00FF00).addI32(0x0000FF);
    }
    // B5: rungs and columns of points 0 and 1 less the smallest (3 and 2).
    b.addZeros(80);
    // The first pair of a reference holds the rungs of points 0 and 1, the second their columns.
    // Object 1 has rungs 3, 5 and columns 2, 4, which less 3 and 2 give 0, 2 and 0, 2; object 3
    // has 4, 6 and 3, 7, which give 1, 3 and 1, 5. The remaining pairs are written unchanged.
    // Object 2 lies at 1, 1 and would have lowered both minimums had it counted.
    for (const auto& r : {std::vector<int32_t>{0, 2, 0, 0, 0, 2, 0, 0, 1, 1, 0, 0, 5, 6, 0, 0, 7, 8, 0, 0},
                          std::vector<int32_t>{1, 3, 0, 0, 1, 5, 0, 0, 0, 1, 0, 0, 2, 2, 0, 0, 3, 3, 0, 0}})
        for (int32_t v : r) b.addI32(v);
    addString(b, "");
    addString(b, "Panel A");
    addFonts(b);
    b.addI32(0);
    EXPECT_EQ(file, b.bytes());
}

// Placing the set fills in its points, but highlighting just the first one leaves it partly
// selected. Copying it would split the set, so nothing is written.
TEST_F(CopyWriter, APartlySelectedPowerPointSetIsRefusedAndTheFileKept) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(1, 1, 1, nullptr, 0, 1, &r, &c); }), 0);
    POWERPOINT first{};
    GETPOWERPOINTSTRUCTURE(1, &first);
    SETLADINDEXHIGHLIGHT(first.Rung, first.Layer, first.Col, 1);
    app->editing.CurrentHighlightArea[0].Flag = 1;
    { std::ofstream(clipboard, std::ios::binary) << "earlier copy"; }
    app->interaction.ClipboardContent = 2;

    EXPECT_EQ(qv::app::CopySelectionToClipboardFile(*app), 0);
    expectCopyRefused(
        "One or more power point sets are only partially highlighted. All points of a power point set must be in the "
        "selected area before the power point set can be copied.");
    // The writer itself reports this refusal as -2, where the copy command above turned it into a
    // message and 0. The template header meets the same rule.
    EXPECT_EQ(qv::app::WriteCopyDataFile(*app, clipboard.string(), qv::app::TemplateFileHeader, ""), -2);
}

// The result is 0 as for a refused copy, but here the file is written anew: 291 bytes with flag
// and object count 0, not even a font table.
TEST_F(CopyWriter, NothingSelectedWritesOnlyTheFixedPart) {
    EXPECT_EQ(qv::app::CopySelectionToClipboardFile(*app), 0);
    ByteBuilder b;
    addFixedPart(b, 5, "", 0, 0);
    EXPECT_EQ(readAll(clipboard), b.bytes());
    EXPECT_FALSE(pasteButtonEnabled());
}

TEST_F(CopyWriter, AFileThatCannotBeReplacedFailsAndEmptiesTheClipboard) {
    placeWithMouse("NO Contact", 2, 1, 2);
    highlightRow(2, 2, 1);
    // The folder makes the last step of the write fail, after the new contents have been put into
    // a temporary file, which is what the check for leftovers at the end relies on.
    std::filesystem::create_directory(clipboard);  // nothing can be renamed over a folder
    app->interaction.ClipboardContent = 3;
    EXPECT_EQ(qv::app::CopySelectionToClipboardFile(*app), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An unknown error has occured during the copy process. Unable to continue copying symbols.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    EXPECT_EQ(app->interaction.ClipboardContent, 0);
    EXPECT_TRUE(std::filesystem::is_directory(clipboard));
    std::error_code ignored;
    // Temporary names begin with the clipboard file's name and a dot, so finding that prefix means
    // a failed write did not tidy up after itself.
    for (const auto& entry : std::filesystem::directory_iterator(app->shell.WorkFolder, ignored))
        EXPECT_EQ(entry.path().filename().string().find("COPYDATA.TMP."), std::string::npos)
            << "temporary file left: " << entry.path();
}

TEST_F(CopyWriter, CopiedPicturesFollowTheFontTableWithTheirSlotTable) {
    // For an object of type 13 TextIndex is a picture slot, not a text number. Status decides, as
    // with other objects, whether it is copied.
    const auto picture = [](int32_t status, int32_t slot) {
        const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, 13);
        SYMBOLDRAWEDIT o{};
        o.Type = 13, o.Status = status, o.TextIndex = slot, o.X2 = 30, o.Y2 = 20;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        const DRAWINGOBJECTGRIDREFERENCE reference{{2, 3, 0, 0}, {2, 3, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
        SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(n, &reference);
        return n;
    };
    ASSERT_GT(picture(1, 2), 0);
    // A picture in slot 5 that is not selected: its slot must stay empty in the table.
    ASSERT_GT(picture(0, 5), 0);
    { std::ofstream(app->shell.WorkFolder / "bitmap_2.tmp", std::ios::binary) << "BM-picture-two"; }

    EXPECT_EQ(qv::app::CopySelectionToClipboardFile(*app), 1);
    ByteBuilder b;
    addFixedPart(b, 5, "", 0, 1);
    b.addI16(1).addI16(static_cast<int16_t>(GETUBDRAWINGTEXT(0))).addI16(2).addZeros(36);
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &o);
    b.addI16(0).addI16(0).addI16(1).addU8(13).addU8(0).addI16(static_cast<int16_t>(o.X1)).addI16(static_cast<int16_t>(o.Y1));
    // The slot goes into the file's text field negated, -2 for slot 2, which keeps it apart from a
    // text number.
    b.addI16(static_cast<int16_t>(o.X2)).addI16(static_cast<int16_t>(o.Y2)).addZeros(6).addI16(-2).addZeros(12);
    // Its reference less the smallest rung and column (2 and 2).
    b.addZeros(80).addI32(0).addI32(1).addZeros(8).addI32(0).addI32(1).addZeros(8).addI32(1).addI32(1).addZeros(40);
    // The text list is as long as the diagram's even though the picture uses none of it: bound + 1
    // empty strings.
    for (int32_t t = 0; t <= GETUBDRAWINGTEXT(0); ++t) addString(b, "");
    addFonts(b);
    // The slot table: slot 2 only, its bytes right after the table.
    const size_t table = b.size();
    b.addZeros(72);
    // Each slot has 8 bytes, position then length, beginning with slot 1, so slot 2 is at +8 and
    // the 72 bytes hold nine slots. Positions count from 1: data right behind the table starts at
    // table + 72 + 1. "BM-picture-two" is 14 bytes long.
    b.i32(table + 8, static_cast<int32_t>(table + 72 + 1)).i32(table + 12, 14);
    b.addText("BM-picture-two");
    b.addI32(0);
    EXPECT_EQ(readAll(clipboard), b.bytes());
    SYMBOLDRAWEDIT after{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &after);
    EXPECT_EQ(after.TextIndex, 2) << "the diagram's picture keeps its slot";
}

// A copied picture's slot file is the program's own: where a link stands at
// its name (another user's, in a work folder of theirs), the copy reads
// nothing through it, and the file it points to never comes into the
// clipboard file.
TEST_F(CopyWriter, APictureIsNotReadThroughALinkAtItsSlotFile) {
    const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, 13);
    SYMBOLDRAWEDIT o{};
    o.Type = 13, o.Status = 1, o.TextIndex = 2, o.X2 = 30, o.Y2 = 20;
    SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    const DRAWINGOBJECTGRIDREFERENCE reference{{2, 3, 0, 0}, {2, 3, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(n, &reference);
    const std::filesystem::path secret = app->shell.WorkFolder.parent_path() / "secret";
    { std::ofstream(secret, std::ios::binary) << "root's secret"; }
    // The link carries the exact name the copy looks for as slot 2's file, so the picture would be
    // found there if links were followed.
    ASSERT_EQ(::symlink(secret.c_str(), (app->shell.WorkFolder / "bitmap_2.tmp").c_str()), 0);

    // The copy still succeeds with its one object; what must be absent is the linked file's text,
    // looked for in the whole of the clipboard file.
    EXPECT_EQ(qv::app::CopySelectionToClipboardFile(*app), 1);
    const std::vector<uint8_t> copied = readAll(clipboard);
    const std::string text(copied.begin(), copied.end());
    EXPECT_EQ(text.find("root's secret"), std::string::npos);
    // It was created beside the work folder, not in it, so it is removed here by hand.
    std::filesystem::remove(secret);
}

// Multi-cell symbols keep their objects and texts in set 1, apart from the diagram's own drawing
// objects in set 0. Their section comes last in the file, after the font table.
TEST_F(CopyWriter, AMultiCellSymbolAnchoredInTheBlockComesWithItsObjectsAndTexts) {
    SIZEDRAWINGTEXTARRAY(1, 2);
    SETDRAWINGTEXT(1, 2, "T1");
    SIZEDRAWINGOBJECTARRAY(1, 3);
    SIZEMULTICELLSYMBOLOBJECTINFOARRAY(3);
    for (int32_t n = 1; n <= 3; ++n) {
        SYMBOLDRAWEDIT o{};
        o.Type = n == 3 ? 10 : 3, o.X1 = 10 * n, o.Y1 = 5, o.X2 = 10 * n + 8, o.Y2 = 9;
        o.TextIndex = n == 3 ? 2 : 0, o.ForeColor = n;
        SETDRAWINGOBJECTSTRUCTURE(1, n, &o);
        MULTICELLSYMBOLOBJECTINFO info{};
        info.X1 = {n, 1, 0}, info.FlowColored = n == 1;
        SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(n, &info);
    }
    MULTICELLSYMBOL symbol{};
    padded(symbol.Name, sizeof symbol.Name, "Terminal Strip");
    symbol.RungStart = 3, symbol.ColStart = 2, symbol.Width = 1, symbol.Height = 1;
    // Items hold inclusive ranges of object numbers: item 0 has objects 1 and 2, item 4 has object
    // 3. The items between stay empty.
    symbol.Items[0] = {1, 2}, symbol.Items[4] = {3, 3}, symbol.SymbolId = 77;
    SIZEMULTICELLSYMBOLARRAY(1);
    SETMULTICELLSYMBOLSTRUCTURE(1, &symbol);
    highlightRow(3, 2, 1);

    EXPECT_EQ(qv::app::CopySelectionToClipboardFile(*app), 2) << "a multi-cell symbol is no drawing object";
    ByteBuilder e;
    e.addI32(1);
    MULTICELLSYMBOL stored = symbol;
    // The anchor is stored relative to the block, counted from 1: rung 3 in a block starting at 3
    // becomes 1, and column 2 in one starting at 2 becomes 1.
    stored.RungStart = 1, stored.ColStart = 1;
    e.addText(std::string(reinterpret_cast<const char*>(&stored), sizeof stored));
    e.addI16(3).addI16(1).addZeros(36);
    for (int16_t n = 1; n <= 3; ++n) {
        e.addZeros(6).addU8(n == 3 ? 10 : 3).addU8(0).addI16(static_cast<int16_t>(10 * n)).addI16(5);
        // Object 3 points to text 2 in the diagram, but text 1 is not used by the symbol and is
        // not copied, so "T1" becomes text 1 in the file.
        e.addI16(static_cast<int16_t>(10 * n + 8)).addI16(9).addZeros(6).addI16(n == 3 ? 1 : 0).addZeros(4);
        e.addI32(n).addI32(0);
    }
    e.addZeros(52);
    // An info record is 52 bytes, as its empty element 0 above: three Longs of X1, 36 zero bytes
    // and FlowColored as a Long.
    for (int32_t n = 1; n <= 3; ++n) e.addI32(n).addI32(1).addI32(0).addZeros(36).addI32(n == 1 ? 1 : 0);
    addString(e, "");
    addString(e, "T1");
    const std::vector<uint8_t> file = readAll(clipboard);
    ASSERT_GT(file.size(), e.size());
    // Just the end of the file is compared, as long as the expected section; the size check before
    // it keeps the iterator inside the vector.
    EXPECT_EQ(std::vector<uint8_t>(file.end() - static_cast<std::ptrdiff_t>(e.size()), file.end()), e.bytes());
}

}  // namespace

// More texts than the file's 16-bit counts keep: the copy tells so, keeps
// the copy before it, and a Cut leaves the cells where they are.
TEST_F(CopyWriter, ASelectionTooLargeForTheFileIsToldAsSuch) {
    // Both commands have to refuse before they change anything; Cut is the one that could lose the
    // cells.
    for (const int32_t command : {3, 2}) {
        SCOPED_TRACE(command == 3 ? "Copy" : "Cut");
        // The check below expects exactly one message box, so the boxes of the round before must
        // be gone.
        host.clearRecords();
        // 82 x 82 cells of five texts each: 33620 texts.
        constexpr int32_t kSide = 82;
        qv::test::byHand([&] {
            app->CreateDiagram(kSide, kSide, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Start Stop", "", 0);
            const int32_t symbol = addTestSymbol();
            // 82 * 82 = 6724 cells times five texts is 33620, above 32767. The five texts of a
            // cell are equal, so the limit is passed only because each use counts; 6724 different
            // texts would fit.
            for (int32_t r = 1; r <= kSide; ++r)
                for (int32_t c = 1; c <= kSide; ++c) {
                    SETLADINDEXSYMBOLPTR(r, 1, c, symbol);
                    for (const int32_t kind : {qv::app::kCellDescription, qv::app::kCellLtTerminal,
                                               qv::app::kCellRbTerminal, qv::app::kCellLtWire, qv::app::kCellRbWire})
                        qv::app::SetCellText(r, 1, c, kind, "T" + std::to_string(r * 100 + c));
                }
        });
        qv::app::EditMenuCommand(*app, 13);  // Select All
        ASSERT_EQ(app->editing.CurrentHighlightArea[0].Flag, 1);
        { std::ofstream(clipboard, std::ios::binary) << "earlier copy"; }
        app->interaction.ClipboardContent = 2;

        qv::app::EditMenuCommand(*app, command);
        expectCopyRefused(
            "The highlighted area holds more than a copy can keep: a copy keeps at most 32767 texts, symbols or "
            "groups of each kind. Highlight a smaller area and try again.");
        // The last cell still has its symbol after the refused Cut too. The selection also
        // survives, and the template below is made from it.
        EXPECT_GT(GETLADINDEXSYMBOLPTR(kSide, 1, kSide), 0) << "the cells stay";
    }
    // A template of it is told the same, once, and no file is made.
    host.clearRecords();
    const std::filesystem::path target = app->shell.WorkFolder / "large.tpl";
    qv::app::SaveSelectionAsTemplate(*app, target.string(), "Large");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // rfind with position 0 can match at the start only, so 0 means that the message begins with
    // this text.
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("The highlighted area holds more than a copy can keep", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(target));
}

// One text longer than the file's count of a text's characters keeps: Copy,
// Cut and a template each tell, once, whose text it is and the most a copy
// (or a template) keeps, and keep what was there before; a text of just
// that many characters is copied.
TEST_F(CopyWriter, ATextTooLongForTheFileIsToldByWhoseTextItIs) {
    // 70000 is above 65535, the largest count two bytes can hold.
    const std::string tooLong(70000, 'x');
    // Each case starts in a fresh diagram, so that no long text of an earlier case can be the one
    // reported.
    const auto newDiagram = [this] {
        qv::test::byHand([&] {
            app->CreateDiagram(6, 5, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Long Texts", "", 0);
        });
    };
    const auto textBox = [](int32_t set, int32_t n, int32_t status, int32_t text) {
        SYMBOLDRAWEDIT o{};
        o.Type = 10, o.Status = status, o.TextIndex = text, o.X1 = 10, o.Y1 = 10, o.X2 = 60, o.Y2 = 30;
        SETDRAWINGOBJECTSTRUCTURE(set, n, &o);
    };
    // make builds a diagram with one text that is too long and selects it; where is how the
    // message has to name the owner of that text.
    const struct {
        const char* what;
        std::function<void()> make;
        std::string where;
    } cases[] = {
        {"a cell's description",
         [&] {
             SETLADINDEXSYMBOLPTR(3, 1, 2, addTestSymbol());
             qv::app::SetCellText(3, 1, 2, qv::app::kCellDescription, tooLong);
             highlightRow(3, 2, 1);
         },
         "the description of the cell at rung 3, column 2"},
        {"a vertical cell's wire label",
         [&] {
             LADINDEX line{};
             line.SymbolPtr = -1, line.LtLine = 1, line.RbLine = 1, line.Highlight = 1;
             SETLADINDEX(4, 0, 3, &line);
             // The first label is short, so the message must pick the right end. In a vertical
             // cell, layer 0, the Rb end is the bottom one.
             qv::app::SetCellText(4, 0, 3, qv::app::kCellLtWire, "W1");
             qv::app::SetCellText(4, 0, 3, qv::app::kCellRbWire, tooLong);
             HIGHLIGHTAREA area{};
             area.Flag = 1, area.StartRung = 4, area.StartCol = 3, area.StartLayer = 0;
             area.Width = 1, area.Height = 1, area.CellsPerRow[0] = 1, area.RowCount = 1;
             app->editing.CurrentHighlightArea[0] = area;
         },
         "the bottom wire ID of the vertical cell at rung 4, column 3"},
        {"a drawing object's text",
         [&] {
             SIZEDRAWINGTEXTARRAY(0, 2);
             SETDRAWINGTEXT(0, 1, "Short");
             SETDRAWINGTEXT(0, 2, tooLong.c_str());
             // Both text boxes are selected and just the second holds the long text, so a check of
             // the first object alone would miss it.
             for (const int32_t text : {1, 2}) textBox(0, INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, 10), 1, text);
         },
         "the text of a text box"},
        {"a multi-cell symbol's text",
         [&] {
             SIZEDRAWINGTEXTARRAY(1, 1);
             SETDRAWINGTEXT(1, 1, tooLong.c_str());
             SIZEDRAWINGOBJECTARRAY(1, 2);
             SIZEMULTICELLSYMBOLOBJECTINFOARRAY(2);
             textBox(1, 1, 0, 0);
             textBox(1, 2, 0, 1);
             MULTICELLSYMBOL symbol{};
             padded(symbol.Name, sizeof symbol.Name, "Terminal Strip");
             symbol.RungStart = 3, symbol.ColStart = 2, symbol.Width = 1, symbol.Height = 1;
             symbol.Items[0] = {1, 2};
             SIZEMULTICELLSYMBOLARRAY(1);
             SETMULTICELLSYMBOLSTRUCTURE(1, &symbol);
             // Rungs 2 and 3, columns 1 to 3: the anchor is the block's second rung and column.
             HIGHLIGHTAREA area{};
             // In this block the symbol's relative place is rung 2, column 2, but the message has
             // to give the diagram's rung 3, column 2, which the user can find.
             area.Flag = 1, area.StartRung = 2, area.StartCol = 1, area.StartLayer = 1;
             area.Width = 3, area.Height = 2, area.CellsPerRow[1] = 3, area.RowCount = 2;
             for (const int32_t rung : {2, 3})
                 for (const int32_t col : {1, 2, 3}) SETLADINDEXHIGHLIGHT(rung, 1, col, 1);
             app->editing.CurrentHighlightArea[0] = area;
         },
         "a text of the multi-cell symbol at rung 3, column 2"},
    };
    const std::filesystem::path target = app->shell.WorkFolder / "long.tpl";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        newDiagram();
        qv::test::byHand(c.make);
        // Told as what was being written: a copy, or a template.
        const auto told = [&](const std::string& kept) {
            return "A text is too long for a " + kept + ": " + c.where + " has 70000 characters, and a " + kept +
                   " keeps at most 65535 characters of one text. Shorten it and try again.";
        };
        // Copy goes first and Cut second, and the template after both: since each is refused, the
        // selection is still there for the next one.
        for (const int32_t command : {3, 2}) {
            SCOPED_TRACE(command == 3 ? "Copy" : "Cut");
            host.clearRecords();
            { std::ofstream(clipboard, std::ios::binary) << "earlier copy"; }
            // Set to a copy of cells, so that the 0 expected afterwards shows that the refusal
            // emptied it.
            app->interaction.ClipboardContent = 2;
            qv::app::EditMenuCommand(*app, command);
            expectCopyRefused(told("copy"));
        }
        host.clearRecords();
        qv::app::SaveSelectionAsTemplate(*app, target.string(), "Long");
        ASSERT_EQ(host.messageBoxes().size(), 1u) << "told once";
        EXPECT_EQ(host.messageBoxes()[0].text, told("template"));
        EXPECT_FALSE(std::filesystem::exists(target));
    }

    newDiagram();
    host.clearRecords();
    qv::test::byHand([&] {
        SETLADINDEXSYMBOLPTR(3, 1, 2, addTestSymbol());
        // The largest length that still fits in the 16-bit count, one short of the first that is
        // refused.
        qv::app::SetCellText(3, 1, 2, qv::app::kCellDescription, std::string(65535, 'x'));
    });
    highlightRow(3, 2, 1);
    EXPECT_EQ(qv::app::CopySelectionToClipboardFile(*app), 2) << "the most a copy keeps";
    EXPECT_TRUE(host.messageBoxes().empty());
}
