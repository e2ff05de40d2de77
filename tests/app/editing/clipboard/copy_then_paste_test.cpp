/*
 * Runs Copy and Paste on a real diagram and checks that the pasted cells form the same circuit.
 * The fixture builds a relay with two contacts in its group and highlights them; EditMenuCommand 3
 * writes COPYDATA.TMP and 4 pastes from it. Since Paste picks the place itself, the checks work
 * with the distance between the old and the new highlight area. Two further tests take the written
 * file through reader and encoder back to the same bytes, and paste a rotated transformer.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/editing/cells/assignment_links.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/clipboard/copy_data_encoder.h"
#include "app/editing/clipboard/copy_data_reader.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

std::vector<uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CopyThenPaste : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would run on a fixture that was not set up.
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(10, 6));
        relay = place("Control Relay", 1, 3);
        contact = place("NO Contact", 2, 1);
        // Placing the same library symbol twice gives the same number: both cells point to one
        // symbol in the diagram.
        ASSERT_EQ(place("NO Contact", 2, 2), contact);
        LADASSIGNMENT a{}, b{};
        a.Rung = 2, a.Layer = 1, a.Col = 1, a.ChildClass = 24;
        b = a, b.Col = 2;
        // The relay at rung 1, layer 1, column 3 owns the group; a and b are the contacts at rung
        // 2, columns 1 and 2.
        qv::app::CreateAssignmentGroup(1, 1, 3, {a, b});
        qv::app::SetCellText(2, 1, 1, 5, "W7");
        // Rungs 1 to 2 and columns 1 to 3 take in the relay and both contacts, so the whole group
        // is copied.
        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 1, 1, 2, 3, false));
    }

    int32_t place(const std::string& name, int32_t rung, int32_t col) {
        const qv::app::LibraryPick pick = standardPick(name);
        return qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, rung, 1, col, 0, 1, &pick); });
    }

    int32_t relay = 0, contact = 0;
};

TEST_F(CopyThenPaste, APastedCopyIsTheSameCircuitWithItsOwnGroup) {
    const HIGHLIGHTAREA copied = app->editing.CurrentHighlightArea[0];
    const int32_t symbols = GETUBLADSYMBOL();
    qv::app::EditMenuCommand(*app, 3);
    ASSERT_EQ(app->interaction.ClipboardContent, 2);
    qv::app::EditMenuCommand(*app, 4);
    EXPECT_TRUE(host.messageBoxes().empty());

    const HIGHLIGHTAREA pasted = app->editing.CurrentHighlightArea[0];
    ASSERT_EQ(pasted.Flag, 1);
    // Each later check adds dr and dc to a place in the original, so the test holds wherever the
    // paste lands, except on the original itself.
    const int32_t dr = pasted.StartRung - copied.StartRung, dc = pasted.StartCol - copied.StartCol;
    ASSERT_TRUE(dr != 0 || dc != 0);
    EXPECT_EQ(GETUBLADSYMBOL(), symbols) << "the symbols were in the diagram already";
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1 + dr, 1, 3 + dc), relay);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2 + dr, 1, 1 + dc), contact);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2 + dr, 1, 2 + dc), contact);
    EXPECT_EQ(qv::app::CellText(2 + dr, 1, 1 + dc, 5), "W7");

    // The copy's coil owns a new group whose members are the copied contacts.
    const int32_t group = GETLADINDEXASSIGNMENTPTR(1 + dr, 1, 3 + dc);
    ASSERT_GT(group, 0);
    EXPECT_NE(group, GETLADINDEXASSIGNMENTPTR(1, 1, 3));
    // Member cells carry the negative of the number that the owning cell carries.
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2 + dr, 1, 1 + dc), -group);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2 + dr, 1, 2 + dc), -group);
    // Start and end are inclusive, so a difference of 1 means two members.
    ASSERT_EQ(GETLADASSIGNMENTPTRSEND(group) - GETLADASSIGNMENTPTRSSTART(group), 1);
    LADASSIGNMENT member{};
    GETLADASSIGNMENTSTRUCTURE(GETLADASSIGNMENTPTRSSTART(group), &member);
    EXPECT_EQ(member.Rung, 2 + dr);
    EXPECT_EQ(member.Col, 1 + dc);
    // The original keeps its own links.
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2, 1, 1), -GETLADINDEXASSIGNMENTPTR(1, 1, 3));

    // Copying the pasted block writes the same file but for the block's place.
    const std::vector<uint8_t> first = readAll(app->shell.WorkFolder / "COPYDATA.TMP");
    qv::app::EditMenuCommand(*app, 3);
    std::vector<uint8_t> second = readAll(app->shell.WorkFolder / "COPYDATA.TMP");
    ASSERT_EQ(first.size(), second.size());
    // The block record starts at 291 with its flag, then StartRung at +4 and StartCol at +8. With
    // these and the six 16-byte rectangles at +48 made equal, the rest must match by itself, so
    // groups are numbered and members placed relative to the copy, not the diagram.
    std::memcpy(second.data() + 291 + 4, &copied.StartRung, 4);
    std::memcpy(second.data() + 291 + 8, &copied.StartCol, 4);
    const size_t rects = 291 + 48;
    std::memcpy(second.data() + rects, first.data() + rects, 96);  // frame rectangles follow the place too
    EXPECT_EQ(first, second);
}

TEST_F(CopyThenPaste, TheReaderTakesBackWhatTheWriterWroteAndItEncodesToTheSameBytes) {
    ASSERT_EQ(qv::app::CopySelectionToClipboardFile(*app), 2);
    const std::vector<uint8_t> bytes = readAll(app->shell.WorkFolder / "COPYDATA.TMP");
    qv::app::CopyDataFile file;
    ASSERT_EQ(qv::app::ReadCopyDataFile(bytes, 5, file), qv::app::CopyDataRead::Loaded);
    // Element 0 plus the one group; likewise the empty text 0 plus "W7".
    EXPECT_EQ(file.AssignmentGroups.size(), 2u);
    EXPECT_EQ(file.CellTexts.size(), 2u);
    // Equal bytes after reading and encoding show that the reader drops nothing the writer stores.
    EXPECT_EQ(qv::app::EncodeCopyDataFile(qv::app::DiagramCopyFileHeader, file), bytes);
}

}  // namespace

namespace {

using TransformerPaste = qv::test::EditingTest;

LADINDEX cellOf(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    return cell;
}

// A centre-tapped transformer turned round keeps its turn and its middle
// line ends in the copy, as a block move keeps them.
TEST_F(TransformerPaste, ARotatedCentreTappedTransformerIsPastedTurnedWithItsMiddleLines) {
    ASSERT_TRUE(startWithDiagram(10, 6));
    int32_t r = 0, c = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETXFMR(5, 0, 3, 0, 2, 0, 1, &r, &c); }), 0);
    XFMR original{};
    GETXFMRSTRUCTURE(1, &original);
    ROTATEXFMR(original.Rung, original.Layer, original.Col);
    // The structure is a copy taken before the turn, so it is fetched again to see Rotated.
    GETXFMRSTRUCTURE(1, &original);
    ASSERT_EQ(original.Rotated, 1);
    const LADINDEX middle = cellOf(original.Rung, original.Layer, original.Col);
    // The transformer's own rung with one rung on either side, in a single column.
    ASSERT_TRUE(qv::app::HighlightCellBlock(*app, original.Rung - 1, original.Col, original.Rung + 1, original.Col,
                                            false));
    qv::app::EditMenuCommand(*app, 3);
    ASSERT_EQ(app->interaction.ClipboardContent, 2);
    qv::app::EditMenuCommand(*app, 4);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;

    ASSERT_EQ(GETUBXFMR(), 2);
    XFMR pasted{};
    GETXFMRSTRUCTURE(2, &pasted);
    EXPECT_EQ(pasted.Style, 5);
    EXPECT_EQ(pasted.Rotated, 1);
    const LADINDEX copy = cellOf(pasted.Rung, pasted.Layer, pasted.Col);
    EXPECT_EQ(copy.Rotated, middle.Rotated);
    // Just the low four bits of the line ends are compared; differences in the upper bits do not
    // fail the test.
    EXPECT_EQ(copy.LtLine & 0x0F, middle.LtLine & 0x0F);
    EXPECT_EQ(copy.RbLine & 0x0F, middle.RbLine & 0x0F);
}

}  // namespace
