/*
 * Pastes hand-built template and clipboard files into a diagram and checks what they leave in the
 * grid, symbols, assignment groups, drawing objects, message boxes, undo and modified flags. The
 * bytes are written to a file in the test's folder, passed to PasteFromDataFile directly or
 * through the Edit menu, and the result is read back with engine getters. Those getters take no
 * diagram argument, so a diagram has to be started first and later pastes in a test add to the
 * same one. Refusals are proved by comparing a copy of the grid taken beforehand with one taken
 * after. Tests that use the menu refresh it with UpdateEditMenu before triggering an item.
 */
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QToolButton>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/widgets/file_dialog_state.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/clipboard/copy_data_reader.h"
#include "app/editing/clipboard/paste_from_data_file.h"
#include "app/editing/clipboard/paste_location.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/clipboard/copy_data_bytes.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/engine/sim/diagram_builder.h"
#include "tests/support/unreadable_file.h"

namespace {

using qv::test::EditingTest;

// Gives a copy, so changing the result does not change the grid; SETLADINDEX is needed for that.
// Rungs and columns count from 1, and the layer is 0 or 1.
LADINDEX cellAt(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    return cell;
}

// The name sits in a fixed-size field that may be filled to its end without a terminator, so
// strnlen bounds the read. Trailing blanks are then cut off: "AB  " gives "AB". For a name of
// blanks alone the search returns npos, npos + 1 wraps to 0, and the whole string is erased.
std::string symbolName(int32_t n) {
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(n, &symbol);
    std::string name(symbol.SymbolName, strnlen(symbol.SymbolName, sizeof symbol.SymbolName));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// Every cell of the grid, to tell whether a refused paste left it alone.
std::vector<LADINDEX> gridOf(int32_t rungs, int32_t cols) {
    // The order is rung, then layer, then column, so two copies compare cell by cell only if taken
    // with the same sizes. An 8 by 5 diagram gives 8 * 2 * 5 = 80 cells.
    std::vector<LADINDEX> cells;
    for (int32_t r = 1; r <= rungs; ++r)
        for (int32_t layer = 0; layer <= 1; ++layer)
            for (int32_t c = 1; c <= cols; ++c) cells.push_back(cellAt(r, layer, c));
    return cells;
}

// Compares whole records byte by byte, highlight included, so a paste that only left cells
// selected also counts as a change. The sizes are compared first because memcmp reads a.size()
// records from both sides.
bool sameGrid(const std::vector<LADINDEX>& a, const std::vector<LADINDEX>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(LADINDEX)) == 0;
}

// Adds to the editing fixture a way to write a file and paste it, and the two checks that several
// tests share: a refusal that left the grid alone, and the contact and coil pasted at a given
// place.
class PasteTest : public EditingTest {
protected:
    // Writing a name again replaces the earlier file. The stream closes when the function returns,
    // so the bytes are on disk before the caller pastes the path.
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = folder.path() / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // By default inserts a template (kind 7) and leaves the place to the search, as rung and
    // column are 0. The 1 after the column keeps the pasted block selected. The result is 2 for
    // the contact and coil, 0 when there is no room or nothing to paste, and -1 when the file is
    // refused or cannot be read.
    int32_t paste(const std::string& path, int32_t kind = 7, int32_t rung = 0, int32_t col = 0) {
        return qv::test::byHand(
            [&] { return qv::app::PasteFromDataFile(*app, path, kind, rung, col, 1, kind == 7 ? 1 : 0); });
    }
    QAction* item(const char* name) { return window().action(QString::fromLatin1(name)); }
    // One warning with the text, and the grid as it was.
    void expectRefusedWith(const std::string& text, const std::vector<LADINDEX>& before, int32_t rungs,
                           int32_t cols) {
        // Stops this helper before element 0 of an empty list is read. It returns only from the
        // helper, so the calling test goes on.
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, text);
        // 48 is the exclamation icon; the plain OK button adds 0 to it.
        EXPECT_EQ(host.messageBoxes()[0].style, 48);
        EXPECT_TRUE(sameGrid(before, gridOf(rungs, cols)));
    }
    // The contact and coil as the template pastes them at (rung, col).
    void expectContactAndCoil(int32_t rung, int32_t col) {
        const LADINDEX contact = cellAt(rung, 1, col), coil = cellAt(rung, 1, col + 1);
        // An empty cell holds 0 here and a line cell -1, so this also keeps both from being used
        // as a symbol number in the lookups below.
        ASSERT_GT(contact.SymbolPtr, 6);
        ASSERT_GT(coil.SymbolPtr, 6);
        EXPECT_EQ(symbolName(contact.SymbolPtr), qv::test::kTestContact);
        EXPECT_EQ(symbolName(coil.SymbolPtr), qv::test::kTestCoil);
        EXPECT_EQ(GETLADSYMBOLCLASS(contact.SymbolPtr), 24);
        EXPECT_EQ(GETLADSYMBOLCLASS(coil.SymbolPtr), 7);
        EXPECT_EQ(contact.LineStyle, 1);
        // Only the low four bits are compared, so other bits in the line fields do not matter. The
        // two ends checked are the outer ones of the pair: left of the contact and right of the
        // coil.
        EXPECT_EQ(contact.LtLine & 0x0F, 1);
        EXPECT_EQ(coil.RbLine & 0x0F, 1);
        EXPECT_EQ(qv::app::CellText(rung, 1, col + 1, qv::app::kCellDescription), "CR1");
        // The coil owns a new group whose one member is the contact.
        ASSERT_GT(coil.AssignmentPtr, 0);
        // The coil holds the group's number and the contact the same number negated: with group 3,
        // the coil has 3 and the contact -3.
        EXPECT_EQ(contact.AssignmentPtr, -coil.AssignmentPtr);
        LADASSIGNMENTPTRS range{};
        GETLADASSIGNMENTPTRSSTRUCTURE(coil.AssignmentPtr, &range);
        // Start and End are both inclusive, so equal values mean exactly one member.
        ASSERT_EQ(range.End, range.Start);
        LADASSIGNMENT member{};
        GETLADASSIGNMENTSTRUCTURE(range.Start, &member);
        // The member stores the grid address of the contact, so it has to be the address where the
        // contact was pasted, not the one it was copied from.
        EXPECT_EQ(member.Rung, rung);
        EXPECT_EQ(member.Layer, 1);
        EXPECT_EQ(member.Col, col);
        EXPECT_EQ(member.ChildClass, 24);
    }
};

// The counts are taken before the paste because only the growth can be checked: two symbols and
// ten drawing steps for the first paste, and no new symbols for the second.
TEST_F(PasteTest, TheHandWrittenTemplatePastesItsCellsSymbolsTextAndAssignment) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    const int32_t symbolsBefore = GETUBLADSYMBOL();
    const int32_t stepsBefore = GETUBLADDRAW();
    app->interaction.ClipboardContent = 2;
    EXPECT_EQ(paste(writeFile("pair.tpl", qv::test::contactAndCoilFile())), 2);
    EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
    expectContactAndCoil(1, 1);
    // Both symbols came in with their ten drawing ranges, steps in order.
    ASSERT_EQ(GETUBLADSYMBOL(), symbolsBefore + 2);
    ASSERT_EQ(GETUBLADDRAW(), stepsBefore + 10);
    const int32_t contact = cellAt(1, 1, 1).SymbolPtr, coil = cellAt(1, 1, 2).SymbolPtr;
    for (int32_t r = 0; r < 10; ++r) {
        // The contact owns the first four ranges and the coil the other six, each counted from its
        // symbol's own first range. For r = 5 this is the coil's first range + 5 - 4, its second
        // one.
        const int32_t range = r < 4 ? GETLADSYMBOLDRAWPTR(contact) + r : GETLADSYMBOLDRAWPTR(coil) + r - 4;
        ASSERT_EQ(GETLADDRAWPTRSSTART(range), GETLADDRAWPTRSEND(range)) << r;
        SYMBOLDRAW step{};
        GETLADDRAWSTRUCTURE(GETLADDRAWPTRSSTART(range), &step);
        // The steps of the file carry the colours 1 to 10 in order, so a step that went to the
        // wrong range shows up as a wrong colour.
        EXPECT_EQ(step.Color1, r + 1);
        EXPECT_EQ(step.Type, r < 4 ? 3 : 5);
    }
    // Pasted and kept selected; the clipboard state is not touched.
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 1);
    EXPECT_EQ(cellAt(1, 1, 1).Highlight, 1);
    EXPECT_EQ(cellAt(1, 1, 2).Highlight, 1);
    EXPECT_EQ(app->interaction.ClipboardContent, 2);

    // A second paste finds the symbols loaded and goes to the next free
    // place; it makes a group of its own.
    EXPECT_EQ(paste(writeFile("pair.tpl", qv::test::contactAndCoilFile())), 2);
    EXPECT_EQ(GETUBLADSYMBOL(), symbolsBefore + 2);
    expectContactAndCoil(1, 3);
    EXPECT_NE(cellAt(1, 1, 4).AssignmentPtr, cellAt(1, 1, 2).AssignmentPtr);
}

// The older file goes through the same checks of line ends and assignment links as the other
// pastes, so the pasted pair must come out alike although the file's version differs.
TEST_F(PasteTest, AVersion13FileGetsItsLineEndsFromTheClassAndItsLinks) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    EXPECT_EQ(paste(writeFile("old.tpl", qv::test::contactAndCoilFile(1.3f))), 2);
    expectContactAndCoil(1, 1);
    EXPECT_EQ(cellAt(1, 1, 2).Assignment2Ptr, 0);
}

// A file of 1.3 keeps its objects relative to where the block was copied
// (rung 3, column 2): they go along with the block to where it is pasted.
TEST_F(PasteTest, AVersion13FilesObjectsLandOnTheBlockWhereverItIsPasted) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    qv::test::ObjectBytes line;
    line.flags = 0;  // no auto-resize: anchored by its corners
    line.type = 1;
    // Inside the diagram's first cells, past the margin of window 2.
    const int16_t x0 = static_cast<int16_t>(GETDISPLAYOVERLAPSIZE(2) + 10);
    const int16_t y0 = static_cast<int16_t>(GETDISPLAYOVERLAPSIZE(2) + 8);
    line.x1 = x0, line.y1 = y0, line.x2 = static_cast<int16_t>(x0 + 30), line.y2 = y0;
    host.answerNext(qv::mb::kIdYes);  // the file names no cell spacing
    // Two for the cells and one more for the drawing objects. Three objects pasted without cells
    // also give 1, so this is not a count of objects.
    EXPECT_EQ(paste(writeFile("old.tpl", qv::test::contactAndCoilFile(1.3f, 7, &line))), 3);
    expectContactAndCoil(1, 1);
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 1);
    // The file's corners count from the block's copied place (cell sizes of
    // window 2); anchored there, the anchors move with the block to (1, 1).
    const int32_t dx = (qv::test::kCopiedCol - 1) * GETDISPLAYCELLSIZEX(2);
    // The block was copied from column 2 and rung 3, so the corners lie one cell width to the
    // right of and two cell heights below their values in the file.
    const int32_t dy = (qv::test::kCopiedRung - 1) * GETDISPLAYCELLSIZEY(2);
    const int32_t xs[2] = {x0, x0 + 30};
    DRAWINGOBJECTGRIDREFERENCE pasted{};
    GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(1, &pasted);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        int32_t rung = 0, layer = 0, col = 0, ox = 0, oy = 0;
        // The expected anchor comes from the engine's own conversion of a point to a cell, so the
        // test needs no fixed cell sizes. Moving the block to (1, 1) then takes 2 from the rung
        // and 1 from the column, while the layer and the offsets inside the cell stay.
        GETSYMBOLGRIDREFERENCEFROMPOINT(2, xs[k] + dx, y0 + dy, 0, 0, &rung, &layer, &col, &ox, &oy);
        EXPECT_EQ(pasted.Rung[k], 1);
        EXPECT_EQ(std::make_tuple(pasted.Rung[k], pasted.Layer[k], pasted.Col[k], pasted.XOffset[k], pasted.YOffset[k]),
                  std::make_tuple(rung - (qv::test::kCopiedRung - 1), layer, col - (qv::test::kCopiedCol - 1), ox, oy));
    }
}

// One refused file and what it must lead to. A null message means the text names the file and is
// put together in the loop. With pasteDisabled false, the state of the Paste item is not checked
// at all.
struct RefusalCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t kind;
    const char* message;
    const char* caption;
    int32_t style;
    int32_t result;
    int32_t clipboardAfter;
    bool pasteDisabled;
};

TEST_F(PasteTest, RefusedFilesSayWhyAndLeaveTheDiagramAsItWas) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    qv::test::ByteBuilder newer, empty;
    // Only a header is written, with nothing after it, so the version has to be judged before the
    // rest of the file is read.
    qv::test::addHeader(newer, 7, 1.5f);
    qv::test::addFixedPart(empty, 5, 1.4f, 0, 0);
    std::vector<uint8_t> truncated = qv::test::contactAndCoilFile();
    // Both kinds are cut to the same 1500 bytes because their messages differ: a broken clipboard
    // file gets the general error text, while a template is named by its path.
    truncated.resize(1500);
    std::vector<uint8_t> truncatedClipboard = qv::test::contactAndCoilFile(1.4f, 5);
    truncatedClipboard.resize(1500);
    const char* unknown =
        "An unknown error has occured during the pasting process. Unable to continue the pasting process.";
    const RefusalCase cases[] = {
        {"clipboard file given to a template insert", qv::test::contactAndCoilFile(1.4f, 5), 7,
         "The data file used for pasting is not valid.", "The Quellorvane 8.0 [Error]", 48, -1, 0, true},
        {"template given to paste", qv::test::contactAndCoilFile(), 5, "The data file used for pasting is not valid.",
         "The Quellorvane 8.0 [Error]", 48, -1, 0, true},
        {"version 1.5", newer.bytes(), 7,
         "The template file you are trying to load was created with a newer version of The Quellorvane. You will "
         "need to get a newer updated version of the program before you can load this file.",
         "The Quellorvane 8.0", 64, -1, 0, true},
        {"nothing in it", empty.bytes(), 5, "There is nothing to paste", "The Quellorvane 8.0", 64, 0, 0, false},
        {"truncated clipboard file", truncatedClipboard, 5, unknown,
         "The Quellorvane 8.0 [Error]", 48, -1, 0, true},
        // A template the user chose is named, and said to be damaged or empty.
        {"truncated template", truncated, 7, nullptr, "The Quellorvane 8.0 [Error]", 48, -1, 0, true},
        {"empty template", {}, 7, nullptr, "The Quellorvane 8.0 [Error]", 48, -1, 0, true},
    };
    // Something in the diagram already, so "unchanged" means something.
    placeWithMouse("NO Contact", 2, 1, 2);
    // The diagram is kept from case to case, so the grid and the symbol count are taken again
    // before each paste.
    for (const RefusalCase& c : cases) {
        const std::vector<LADINDEX> before = gridOf(8, 5);
        const int32_t symbols = GETUBLADSYMBOL();
        // Set to 2, with the Paste item enabled below, so that a clipboard state of 0 and a
        // disabled item afterwards can only come from the refusal.
        app->interaction.ClipboardContent = 2;
        item("mnuEditPaste")->setEnabled(true);
        host.clearRecords();
        const auto file = writeFile("case.dat", c.bytes);
        EXPECT_EQ(paste(file, c.kind), c.result) << c.name;
        ASSERT_EQ(host.messageBoxes().size(), 1u) << c.name;
        const std::string shown = std::string(file);
        // With no fixed message, a file of zero bytes is reported as empty and the cut one as not
        // valid or corrupted.
        const std::string expected = c.message ? std::string(c.message)
                                     : c.bytes.empty()
                                         ? "The file '" + shown + "' is empty and cannot be loaded."
                                         : "The file '" + shown + "' is either not a valid template file or the file is corrupted.";
        EXPECT_EQ(host.messageBoxes()[0].text, expected) << c.name;
        EXPECT_EQ(host.messageBoxes()[0].caption, c.caption) << c.name;
        EXPECT_EQ(host.messageBoxes()[0].style, c.style) << c.name;
        EXPECT_EQ(app->interaction.ClipboardContent, c.clipboardAfter) << c.name;
        if (c.pasteDisabled) {
            EXPECT_FALSE(item("mnuEditPaste")->isEnabled()) << c.name;
        }
        EXPECT_TRUE(sameGrid(before, gridOf(8, 5))) << c.name;
        // Checked apart from the grid, since a symbol loaded into the table but placed in no cell
        // would not show there.
        EXPECT_EQ(GETUBLADSYMBOL(), symbols) << c.name;
    }
}

TEST_F(PasteTest, AMissingFileAsksRetryAndCancelGivesUp) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    app->interaction.ClipboardContent = 1;
    host.answerNext(4);  // Retry, then the unattended Cancel
    EXPECT_EQ(paste((folder.path() / "gone.tpl").string()), -1);
    // The first box is answered with Retry, the file is still missing, and the second box is
    // cancelled. That ends the paste with -1.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "A template file or data file needed for the pasting process is currently in use by another user or "
              "is locked.");
    // 5 is the Retry and Cancel button pair and 48 the exclamation icon, 53 together.
    EXPECT_EQ(host.messageBoxes()[0].style, 5 | 48);
    // The clipboard state is cleared although the file was a template and not the clipboard's own.
    EXPECT_EQ(app->interaction.ClipboardContent, 0);
}

// A template that cannot be read is told why, never as a file in use;
// Retry only where the file may become readable as it stands. The diagram
// stays as it was.
TEST_F(PasteTest, ATemplateThatCannotBeReadIsToldItsReason) {
    using qv::test::Unreadable;
    ASSERT_TRUE(startWithDiagram(8, 5));
    const std::vector<LADINDEX> before = gridOf(8, 5);
    const std::string file = (folder.path() / "pair.tpl").string();
    for (const Unreadable kind : qv::test::kUnreadableKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        host.clearRecords();
        app->interaction.ClipboardContent = 1;
        // The size is 512 * 1048576 + 1 = 536870913 bytes, one more than 512 MiB. The object
        // belongs to one pass of the loop because each kind is set up at the same path.
        qv::test::UnreadableFile unreadable(file, kind, (uint64_t{512} << 20) + 1);
        ASSERT_TRUE(unreadable.made());
        EXPECT_EQ(paste(file), -1);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        const std::string why = "The file '" + file + "' cannot be read: " + qv::test::reasonOf(kind, "template") + ".";
        // These three are not regular files, so their message begins with a sentence about the
        // path before it gives the reason.
        const bool notRegular = kind == Unreadable::Pipe || kind == Unreadable::Folder || kind == Unreadable::LinkToZero;
        EXPECT_EQ(host.messageBoxes()[0].text,
                  notRegular ? "The path specified for the template file is not valid.\r\r" + why : why);
        // Only a missing read permission offers Retry, giving 5 | 48 = 53. The other kinds give 0
        // | 48 = 48, a box with just OK.
        EXPECT_EQ(host.messageBoxes()[0].style, (kind == Unreadable::NoReadPermission ? 5 : 0) | 48);
        EXPECT_EQ(app->interaction.ClipboardContent, 0);
        EXPECT_TRUE(sameGrid(before, gridOf(8, 5)));
        // Opening a pipe for reading normally blocks until something opens it for writing, which
        // would hang the paste.
        EXPECT_TRUE(unreadable.noReaderWaited());
    }
}

// The pair needs two free neighbouring cells on one rung. With column 2 of a two-column diagram
// filled by lines on all three rungs, only column 1 is left on each.
TEST_F(PasteTest, AFullDiagramHasNoAreaForTheCells) {
    ASSERT_TRUE(startWithDiagram(3, 2));
    for (int32_t r = 1; r <= 3; ++r) {
        LADINDEX line{};
        line.SymbolPtr = -1;
        SETLADINDEX(r, 1, 2, &line);
    }
    const std::vector<LADINDEX> before = gridOf(3, 2);
    EXPECT_EQ(paste(writeFile("pair.tpl", qv::test::contactAndCoilFile())), 0);
    expectRefusedWith("The diagram does not have an area available that is large enough to support the number of "
                      "diagram cells you are trying to paste.",
                      before, 3, 2);
}

TEST_F(PasteTest, RoomForTheCellsButNotForTheObjectsTheyCarryIsRefused) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    // MovedRect(0) of the block (offset 80 of the record, 371 of the file)
    // reaching far below what it holds.
    std::vector<uint8_t> bytes = qv::test::contactAndCoilFile();
    const int32_t bottom = 30000;
    // The rectangle holds four 32-bit values and the bottom is the last, 12 bytes in, so it is
    // written at byte 371 + 12 = 383. That offset is not a multiple of 4, and memcpy needs no
    // alignment.
    std::memcpy(bytes.data() + 371 + 12, &bottom, 4);
    const std::vector<LADINDEX> before = gridOf(8, 5);
    EXPECT_EQ(paste(writeFile("tall.tpl", bytes)), 0);
    expectRefusedWith("The diagram does not have an area available that is large enough to support the drawing "
                      "objects that you are trying to paste. You must increase the diagram size before pasting.",
                      before, 8, 5);
    // The last candidate's reason: below the bottom.
    qv::app::CopyDataFile file;
    // The same bytes are read again to get the block for a direct call of the search. Its negative
    // result tells the reason, where the paste itself returned only 0.
    ASSERT_EQ(qv::app::ReadCopyDataFile(bytes, 7, file), qv::app::CopyDataRead::Loaded);
    int32_t rung = 0, col = 0;
    EXPECT_EQ(qv::app::FindPasteLocation(*app, 0, file.Block, 1, 1, rung, col), -4);
}

TEST_F(PasteTest, ABlockThatFitsOnlyAboveItsStartIsPlacedByTheSecondPass) {
    ASSERT_TRUE(startWithDiagram(4, 3));
    // Rungs 3 and 4 are taken in column 2, so no two free columns remain there.
    for (int32_t r = 3; r <= 4; ++r) {
        LADINDEX line{};
        line.SymbolPtr = -1;
        SETLADINDEX(r, 1, 2, &line);
    }
    int32_t rung = 0, col = 0;
    // The block is built by hand as one row of two cells on layer 1. From (3, 2) it would need
    // columns 2 and 3, but column 2 is taken on rungs 3 and 4, so the first place that fits is
    // rung 1.
    EXPECT_EQ(qv::app::FindPasteLocation(*app, 0, [] {
        HIGHLIGHTAREA block{};
        block.StartLayer = 1, block.Width = 2, block.Height = 1, block.CellsPerRow[1] = 2, block.RowCount = 1;
        return block;
    }(), 3, 2, rung, col), 1);
    // The second pass starts again at the start column, on rung 1.
    EXPECT_EQ(rung, 1);
    EXPECT_EQ(col, 2);
    // The real paste starts at rung 3, column 1, which is blocked by column 2 as well. The second
    // pass keeps the start column and so lands on (1, 1).
    EXPECT_EQ(paste(writeFile("pair.tpl", qv::test::contactAndCoilFile()), 7, 3, 1), 2);
    expectContactAndCoil(1, 1);
}

TEST_F(PasteTest, ANewDiagramGetsItsDefaultTemplateAndABrokenOneIsForgotten) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    app->settings.NewDiagramRungs = 6;
    app->settings.NewDiagramColumns = 4;
    app->settings.NewDiagramPowerType = 0;
    app->settings.NewDiagramRungNumbers = 0;
    app->settings.NewDiagramTemplateFile = writeFile("default.tpl", qv::test::contactAndCoilFile());
    app->settings.NewDiagramIncludeTemplate = 1;
    app->NewDiagramFromDefaults(0, 1);
    expectContactAndCoil(1, 1);
    // A template that comes in with a new diagram is not an edit, so the diagram still counts as
    // unmodified.
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(app->settings.NewDiagramIncludeTemplate, 1);

    host.clearRecords();
    // A clipboard file under a template's name: its kind is 5 where a template needs 7, so it is
    // refused as not valid.
    app->settings.NewDiagramTemplateFile = writeFile("broken.tpl", qv::test::contactAndCoilFile(1.4f, 5));
    app->NewDiagramFromDefaults(0, 1);
    // The new diagram is still made, only without the template's cells.
    EXPECT_EQ(cellAt(1, 1, 1).SymbolPtr, 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The data file used for pasting is not valid.");
    // Both the path and the switch are reset, so the next new diagram does not try the same file
    // again.
    EXPECT_TRUE(app->settings.NewDiagramTemplateFile.empty());
    EXPECT_EQ(app->settings.NewDiagramIncludeTemplate, 0);
}

TEST_F(PasteTest, InsertTemplateFromTheMenuIsRememberedAndUndone) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    window().show();
    const std::string path = writeFile("motor.tpl", qv::test::contactAndCoilFile());
    int32_t dialogKind = 0;
    // Stands in for the file dialog, which would otherwise wait for a user. It refers to locals of
    // the test, so the menu item has to be triggered before the test ends.
    app->editingHooks.ChooseFile = [&](QWidget*, const qv::app::FileDialogRequest& request) {
        dialogKind = request.Kind;
        qv::app::FileDialogResult result;
        result.Cancel = 0;
        // The folder ends in a slash, and the remembered folder is expected in the same form
        // below.
        result.RetPath = folder.path().string() + "/";
        result.RetName = "motor.tpl";
        result.RetDescription = "Contact and coil";
        return result;
    };
    const std::vector<LADINDEX> before = gridOf(8, 5);
    qv::app::UpdateEditMenu(*app);
    item("mnuEditLoadTemplate")->trigger();
    EXPECT_EQ(dialogKind, 13);
    expectContactAndCoil(1, 1);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    const auto& recent = app->settings.RecentFileUse[qv::app::kSlotTemplate];
    EXPECT_EQ(recent.FileName, "motor.tpl");
    EXPECT_EQ(recent.Folder, folder.path().string() + "/");
    EXPECT_EQ(recent.Description, "Contact and coil");
    EXPECT_EQ(item("mnuEditUndo")->text(), QStringLiteral("&Undo Insert Template"));
    app->Redraw();
    QApplication::processEvents();
    qv::test::saveWindowShot(window(), "Paste_InsertTemplate");

    qv::app::UpdateEditMenu(*app);
    item("mnuEditUndo")->trigger();
    // The copy was taken before the template was inserted, so undo has to bring back the cells and
    // also the highlight the paste had set.
    EXPECT_TRUE(sameGrid(before, gridOf(8, 5)));
}

// A template with no room for its cells is refused from what the search
// found, before any edit begins: the box, nothing marked, the undo offered
// before it offered still, and the template remembered.
TEST_F(PasteTest, InsertTemplateWithNoRoomIsNoEdit) {
    ASSERT_TRUE(startWithDiagram(3, 2));
    window().show();
    std::vector<int32_t> edits;
    // The original hook is copied before it is replaced. The new one records the action and calls
    // the copy; calling app->editingHooks.RunEdit from inside it would recurse without end.
    const auto runEdit = app->editingHooks.RunEdit;
    app->editingHooks.RunEdit = [&](int32_t action, const std::function<void()>& edit) {
        edits.push_back(action);
        runEdit(action, edit);
    };
    // An edit of its own to be undone: the lines filling column 2.
    qv::app::UpdateEditMenu(*app);
    // Runs through the replaced hook, so this edit is the first entry recorded. The refused
    // template must not add a second one.
    app->editingHooks.RunEdit(qv::app::kUndoFillLine, [&] {
        for (int32_t r = 1; r <= 3; ++r) {
            LADINDEX line{};
            line.SymbolPtr = -1;
            SETLADINDEX(r, 1, 2, &line);
        }
    });
    ASSERT_EQ(edits, (std::vector<int32_t>{qv::app::kUndoFillLine}));
    const QString undoCaption = item("mnuEditUndo")->text();
    ASSERT_TRUE(item("mnuEditUndo")->isEnabled());
    // Cleared after the line edit, so a flag found set later would have come from the refused
    // template.
    app->ClearDiagramModified();
    writeFile("pair.tpl", qv::test::contactAndCoilFile());
    app->editingHooks.ChooseFile = [&](QWidget*, const qv::app::FileDialogRequest&) {
        qv::app::FileDialogResult result;
        result.Cancel = 0;
        result.RetPath = folder.path().string() + "/";
        result.RetName = "pair.tpl";
        return result;
    };
    const std::vector<LADINDEX> before = gridOf(3, 2);
    qv::app::UpdateEditMenu(*app);
    item("mnuEditLoadTemplate")->trigger();
    expectRefusedWith("The diagram does not have an area available that is large enough to support the number of "
                      "diagram cells you are trying to paste.",
                      before, 3, 2);
    EXPECT_EQ(edits, (std::vector<int32_t>{qv::app::kUndoFillLine})) << "no edit was begun";
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
    qv::app::UpdateEditMenu(*app);
    EXPECT_TRUE(item("mnuEditUndo")->isEnabled());
    // The caption is still the one of the line edit, which shows that the refused insert did not
    // take its place as the step to undo.
    EXPECT_EQ(item("mnuEditUndo")->text(), undoCaption);
    EXPECT_EQ(app->settings.RecentFileUse[qv::app::kSlotTemplate].FileName, "pair.tpl");
}

TEST_F(PasteTest, EditPasteTakesTheClipboardFileOfTheWorkFolder) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    const std::vector<uint8_t> bytes = qv::test::contactAndCoilFile(1.4f, 5);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the menu item reads it.
    std::ofstream(app->shell.WorkFolder / "COPYDATA.TMP", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    app->interaction.ClipboardContent = 2;
    qv::app::UpdateEditMenu(*app);
    ASSERT_TRUE(item("mnuEditPaste")->isEnabled());
    item("mnuEditPaste")->trigger();
    expectContactAndCoil(1, 1);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(item("mnuEditUndo")->text(), QStringLiteral("&Undo Paste"));
    EXPECT_TRUE(window().control(QStringLiteral("ribToolBar(10)"))->isEnabled());
    // Pasting does not use up the copy, so the state stays at 2 and the same content can be pasted
    // again.
    EXPECT_EQ(app->interaction.ClipboardContent, 2);
}

// The drawing objects of set 0 of a type, in index order.
std::vector<SYMBOLDRAWEDIT> objectsOfType(int32_t type) {
    // Object numbers start at 1 and the upper bound is itself a valid number, hence i <= in the
    // loop. The results are copies without their numbers, so a caller that needs a number has to
    // search for it.
    std::vector<SYMBOLDRAWEDIT> found;
    for (int32_t i = 1; i <= GETUBDRAWINGOBJECTS(0); ++i) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, i, &o);
        if (o.Type == type) found.push_back(o);
    }
    return found;
}

// Table entries count from 1, which leaves 0 free to mean that the name is not in the table.
int32_t fontIndexOf(const std::string& name) {
    for (int32_t i = 1; i <= GETUBFONTTABLE(); ++i) {
        char buffer[64]{};
        GETFONTNAME(i, buffer, sizeof buffer);
        if (name == buffer) return i;
    }
    return 0;
}

TEST_F(PasteTest, DrawingObjectsAloneGoNearTheVisibleAreaWithTheirFontTextAndFreshGroups) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    // Had the font been there already, finding it after the paste would not show that the paste
    // added it.
    ASSERT_EQ(fontIndexOf("Courier New"), 0) << "the font must be new to the diagram";
    const std::string path = writeFile("objects.dat", qv::test::objectsOnlyFile());
    // The result is 1 for the whole set of objects, although two lines and a text come in.
    EXPECT_EQ(paste(path, 5), 1);
    EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
    const std::vector<SYMBOLDRAWEDIT> lines = objectsOfType(1);
    const std::vector<SYMBOLDRAWEDIT> texts = objectsOfType(10);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(texts.size(), 1u);
    // The font name joined the diagram's table; the text its text list.
    const int32_t courier = fontIndexOf("Courier New");
    EXPECT_GT(courier, 0);
    EXPECT_EQ(texts[0].FontIndex, courier);
    ASSERT_GT(texts[0].TextIndex, 0);
    char text[16]{};
    GETDRAWINGTEXT(0, texts[0].TextIndex, text, sizeof text);
    EXPECT_STREQ(text, "Hello");
    // Group 4 of the file became one fresh positive group for both lines.
    EXPECT_GT(lines[0].Group, 0);
    EXPECT_EQ(lines[0].Group, lines[1].Group);
    // Anchored one cell in from the first visible cell (1, 1): column and
    // rung + 1 + 1.
    int32_t index = 0;
    // The grid reference is looked up by object number, which objectsOfType does not return, so
    // the one text is searched for again here.
    for (int32_t i = 1; i <= GETUBDRAWINGOBJECTS(0); ++i) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, i, &o);
        if (o.Type == 10) index = i;
    }
    DRAWINGOBJECTGRIDREFERENCE ref{};
    GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(index, &ref);
    EXPECT_EQ(ref.Col[0], 2);
    EXPECT_EQ(ref.Rung[0], 2);
    // The second corner keeps its distance from the first: two columns and one rung further on.
    EXPECT_EQ(ref.Col[1], 4);
    EXPECT_EQ(ref.Rung[1], 3);

    // Pasted again: two more lines, a group of their own.
    EXPECT_EQ(paste(path, 5), 1);
    const std::vector<SYMBOLDRAWEDIT> again = objectsOfType(1);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[2].Group, again[3].Group);
    EXPECT_NE(again[2].Group, again[0].Group);
}

TEST_F(PasteTest, PicturesAndPageCountsAreLeftOutOfADiagramWithOneMessageEach) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    struct Case {
        uint8_t type;
        const char* message;
    } cases[] = {
        {13, "The information being pasted contains one or more picture box objects. The picture box object can "
             "only be used in legends. The picture box objects will not be included during the pasting."},
        {14, "The information being pasted contains one or more page count objects. A page count object can only be "
             "used in a legend. The page count objects will not be included during the pasting."},
    };
    for (const Case& c : cases) {
        host.clearRecords();
        // The result is still 1: leaving out the object of this type does not refuse the paste.
        // Both cases paste into the same diagram, so the check below looks for the type and not
        // for a total.
        EXPECT_EQ(paste(writeFile("objects.dat", qv::test::objectsOnlyFile(c.type)), 5), 1);
        EXPECT_TRUE(objectsOfType(c.type).empty());
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, c.message);
        EXPECT_EQ(host.messageBoxes()[0].style, 64);
    }
}

TEST_F(PasteTest, HiddenLayersAreSwitchedOnForWhatIsPasted) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    auto* grid = qobject_cast<QCheckBox*>(window().control(QStringLiteral("sschkLayer(0)")));
    auto* drawing = qobject_cast<QCheckBox*>(window().control(QStringLiteral("sschkLayer(2)")));
    grid->setChecked(false);
    drawing->setChecked(false);
    ASSERT_EQ(GETGLBDISPLAYGRIDLAYER(), 0);
    ASSERT_EQ(GETGLBDISPLAYDRAWINGLAYER(), 0);
    EXPECT_EQ(paste(writeFile("pair.tpl", qv::test::contactAndCoilFile())), 2);
    EXPECT_NE(GETGLBDISPLAYGRIDLAYER(), 0);
    // Only a layer that receives something is switched on. The pair brings cells alone, so the
    // drawing layer stays hidden.
    EXPECT_EQ(GETGLBDISPLAYDRAWINGLAYER(), 0);  // the file has no objects
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "One or more layers have been reactivated so that all of the information being pasted is visible.");
    host.clearRecords();
    // Asked for both layers, the call finds the grid layer already on and switches on the drawing
    // layer, so it returns 1. The second call has nothing left to switch on and returns 0, which
    // means no message is due.
    EXPECT_EQ(qv::app::ReactivateLayersForPaste(*app, 1, 1), 1);
    EXPECT_NE(GETGLBDISPLAYDRAWINGLAYER(), 0);
    EXPECT_EQ(qv::app::ReactivateLayersForPaste(*app, 1, 1), 0);
}

// Both conditions must hold, a frame other than 0 and the lowest status bit set; either one alone
// does not count as powered.
bool relayPowered(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX relay = cellAt(rung, layer, col);
    return relay.Frame != 0 && (relay.Status & 1) != 0;
}

// Runs several passes of the simulation, so that a change can travel from the button to the relay
// and on to its contact before the state is checked.
void passes(int n = 4) {
    for (int i = 0; i < n; ++i) TESTALL();
}

using qv::test::fileBytes;

// The template's contact and coil become the seal-in and the relay of a
// start-stop circuit: STOP (1, 1), the pasted pair at (1, 2) and (1, 3),
// START across the contact on rung 2.
TEST_F(PasteTest, APastedContactFollowsItsPastedCoilInARunAndTheDiagramSavesTheSameTwice) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    RUNGCORE_CELL supply[3]{{0, 0, 0}, {1, 0, 1}, {1, 0, 5}};
    int32_t firstRung = 0, firstCol = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(1, -1, 0, supply, 0, 1, &firstRung, &firstCol); }), 0);
    const std::string pair = writeFile("pair.tpl", qv::test::contactAndCoilFile());
    // Calls the paste directly because the helper always asks for the block to stay selected. Here
    // the 0 after the column asks for the opposite.
    ASSERT_EQ(qv::test::byHand([&] { return qv::app::PasteFromDataFile(*app, pair, 7, 1, 2, 0, 1); }), 2);
    ASSERT_GT(cellAt(1, 1, 2).SymbolPtr, 6);
    ASSERT_GT(cellAt(1, 1, 3).SymbolPtr, 6);
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0);  // not kept selected
    placeWithMouse("NC Pushbutton", 1, 1, 1);
    placeWithMouse("NO Pushbutton", 2, 1, 2);
    lineWithMouse(1, 1, 4);
    // The lines on layer 0 in columns 2 and 3 join the START button on rung 2 to both sides of the
    // contact above it, which puts the two in parallel.
    lineWithMouse(2, 0, 2);
    lineWithMouse(2, 0, 3);

    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    passes();
    // Neither START nor the contact is closed yet, so the relay has no path to power.
    EXPECT_FALSE(relayPowered(1, 1, 3));
    EXPECT_EQ(cellAt(1, 1, 2).Frame, 0);
    int32_t shorted = 0;
    PUSHBUTTONCONTROLHEADPRESSED(2, 1, 2, &shorted);
    passes();
    EXPECT_TRUE(relayPowered(1, 1, 3));
    EXPECT_NE(cellAt(1, 1, 2).Frame, 0) << "the pasted contact closed with its pasted coil";
    PUSHBUTTONCONTROLHEADRELEASED(2, 1, 2, &shorted);
    passes();
    // With START released, the contact is the only path left. The relay can stay on only if the
    // pasted contact follows the pasted coil, so this proves the assignment in a run and not just
    // in the tables.
    EXPECT_TRUE(relayPowered(1, 1, 3)) << "held through the pasted contact";
    app->Redraw();
    qv::test::saveWindowShot(window(), "Paste_CircuitRunning");
    simtest::switchOffDiagram();

    // Saved, opened and saved again, then once more: the pasted cells,
    // symbols and groups come back the same. (The first save of a new
    // diagram writes its sound channels' blank fields differently from
    // every later one, so the comparison starts at the second.)
    const std::filesystem::path saved = folder.path();
    // Puts the name and folder into the ladder diagram's recent-file slot before saving, so that
    // the save goes to that file.
    const auto saveAs = [&](const char* name) {
        app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {name, saved.string(), "Pasted"};
        return app->files.saveDiagram(*app);
    };
    ASSERT_EQ(saveAs("First.lad"), 0);
    ASSERT_EQ(app->files.openDiagramFile(*app, (saved / "First.lad").string()), 0);
    EXPECT_GT(cellAt(1, 1, 2).SymbolPtr, 6);
    // After the file has been read back, the contact must still hold the negated group number of
    // the coil.
    EXPECT_EQ(cellAt(1, 1, 2).AssignmentPtr, -cellAt(1, 1, 3).AssignmentPtr);
    ASSERT_EQ(saveAs("Second.lad"), 0);
    ASSERT_EQ(app->files.openDiagramFile(*app, (saved / "Second.lad").string()), 0);
    ASSERT_EQ(saveAs("Third.lad"), 0);
    const std::string second = fileBytes(saved / "Second.lad"), third = fileBytes(saved / "Third.lad");
    // The sizes are compared on their own because the check below would also pass if the third
    // file held all of the second and then more.
    EXPECT_EQ(second.size(), third.size());
    size_t differ = 0;
    while (differ < second.size() && differ < third.size() && second[differ] == third[differ]) ++differ;
    // The loop stops at the first byte that differs or at the end of the shorter file. For equal
    // files that is the full size, and otherwise the message gives the place where they part.
    EXPECT_EQ(differ, second.size()) << "the saves part at byte " << differ;
}


}  // namespace
