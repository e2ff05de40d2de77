#include <cstdint>
#include <string>
#include <vector>

#include "app/editing/cells/assignment_links.h"
#include "app/editing/clipboard/copy_commands.h"
#include "tests/app/editing/cells/edit_bytes_fixture.h"
#include "tests/app/marks_outside.h"

// The file a save writes after each edit that takes cells away or brings
// them in, held to the bytes the program wrote for the same edit before
// those edits were made to cost in proportion to the cells they touch. The
// diagram has symbols on both layers, each with its own texts, a few texts
// named by two pointers, contacts assigned to relays and a transformer with
// wire ids at its ends; deletes in its middle renumber the texts after them.
namespace {

using qv::test::EditBytesTest;
using qv::test::EditCase;

constexpr int32_t kRungs = 14, kCols = 24;

LADASSIGNMENT child(int32_t rung, int32_t col) {
    LADASSIGNMENT record{};
    record.Rung = rung, record.Layer = 1, record.Col = col, record.ChildClass = 24;
    return record;
}

class CellEditBytes : public EditBytesTest {
protected:
    void SetUp() override {
        EditBytesTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(kRungs, kCols));
        const qv::test::ByHand setUp;
        build();
        savedDiagram("start.lad");
        // Rungs 5 and 6 (a relay with both its contacts) and rungs 1 to 4
        // as templates; the second finds no room in this diagram.
        block(5, 1, 6, kCols);
        ASSERT_EQ(qv::app::SaveSelectionAsTemplate(*app, folder.file("cells.tpl").string(), "Cells"), 0);
        block(1, 1, 4, kCols);
        ASSERT_EQ(qv::app::SaveSelectionAsTemplate(*app, folder.file("four.tpl").string(), "Four"), 0);
        qv::app::ClearCellHighlight(*app);
        savedEmptyDiagram("empty", kRungs, kCols);
    }

    // Rungs 1 to 12: symbols in the even columns up to 18 joined by lines,
    // symbols standing in the vertical cells of columns 7 and 15 of the odd
    // rungs; two relays in column 20 with their contacts; a transformer in
    // columns 21 to 23 of rung 8. Rungs 13 and 14 stay empty.
    void build() {
        const char* names[] = {"Motor Starter", "NO Contact", "Red Pilot Light", "Fuse"};
        for (int32_t r = 1; r <= 12; ++r) {
            for (int32_t c = 1; c <= 19; ++c) {
                if (c % 2 == 0) {
                    place(names[(c / 2) % 4], r, 1, c);
                } else {
                    qv::app::PlaceLineCell(*app, r, 1, c, 1);
                    if (c % 4 == 1)
                        qv::app::SetCellText(r, 1, c, qv::app::kCellLtWire, "L" + std::to_string(r * 100 + c));
                }
            }
            if (r % 2 == 1)
                for (const int32_t c : {7, 15}) place("Fuse", r, 0, c);
        }
        place("Control Relay", 5, 1, 20);
        qv::app::CreateAssignmentGroup(5, 1, 20, {child(6, 2), child(6, 10)});
        place("Control Relay", 11, 1, 20);
        qv::app::CreateAssignmentGroup(11, 1, 20, {child(11, 2), child(12, 18)});
        int32_t firstRung = 0, firstCol = 0;
        ASSERT_EQ(SETXFMR(6, 0, 8, 1, 21, 0, 1, &firstRung, &firstCol), 0);
        SETLADINDEXLTWIREPTR(8, 1, 21, EDITELEMENTINWIREIDTEXTARRAY(0, "X8a"));
        SETLADINDEXRBWIREPTR(8, 1, 23, EDITELEMENTINWIREIDTEXTARRAY(0, "X8b"));
        // Texts named twice: a wire between two symbols, a description of
        // two cells, one terminal id on both sides of a cell.
        SETLADINDEXRBWIREPTR(3, 1, 4, GETLADINDEXLTWIREPTR(3, 1, 6));
        SETLADINDEXDESCRIPTIONPTR(9, 1, 10, GETLADINDEXDESCRIPTIONPTR(9, 1, 12));
        SETLADINDEXLTTERMINALPTR(4, 1, 8, GETLADINDEXRBTERMINALPTR(4, 1, 8));
        app->Redraw();
    }
};

}  // namespace

TEST_F(CellEditBytes, EachEditSavesTheBytesItAlwaysSaved) {
    const auto twoRungDelete = [&] {
        block(7, 1, 8, kCols);
        menu("mnuEditDelete");
    };
    const auto insertDelete = [&](bool insert, bool column, int32_t n) {
        qv::app::RunInsertDelete(*app, insert, column, n);
    };
    const std::vector<EditCase> cases = {
        {"select_all_delete", [&] { menu("mnuEditSelectUnselect"), menu("mnuEditDelete"); }, 0xc40404ebb4299de4},
        {"one_cell_delete", [&] { block(6, 6, 6, 6), menu("mnuEditDelete"); }, 0x9e334ec28d4acffd},
        {"two_rung_delete", twoRungDelete, 0x6f4f850c6289cc24},
        {"two_rung_delete_undone", [&] { twoRungDelete(), menu("mnuEditUndo"); }, 0x9b13e769ca2cdeb5},
        {"two_rung_delete_redone", [&] { twoRungDelete(), menu("mnuEditUndo"), menu("mnuEditRedo"); },
         0x6f4f850c6289cc24},
        {"two_rung_copy_paste", [&] { block(2, 1, 3, kCols), menu("mnuEditCopy"), menu("mnuEditPaste"); },
         0xe254c49d5d89c62d},
        {"two_rung_cut_paste", [&] { block(9, 1, 10, kCols), menu("mnuEditCut"), menu("mnuEditPaste"); },
         0xe87769cdc682d2a6},
        {"delete_rung", [&] { insertDelete(false, false, 4); }, 0x1ba7e8e5f2e9d6f3},
        {"insert_rung", [&] { insertDelete(true, false, 4); }, 0x045e2dc0c96b8d33},
        {"delete_column", [&] { insertDelete(false, true, 5); }, 0xd200712913dc01b9},
        {"insert_column", [&] { insertDelete(true, true, 3); }, 0x62fd7c786f560e5f},
    };
    expectSavedBytes("start", cases);
}

// A template of texts and a relay with its contacts inserted from the Edit
// menu: into the diagram's empty rungs, undone, refused for want of room,
// and into an empty diagram.
TEST_F(CellEditBytes, EachTemplateInsertSavesTheBytesItAlwaysSaved) {
    expectSavedBytes("start", {
                                  {"template_inserted", [&] { insertTemplate("cells.tpl"); }, 0x23050be0cbe3c320},
                                  {"template_inserted_undone",
                                   [&] { insertTemplate("cells.tpl"), menu("mnuEditUndo"); }, 0x9b13e769ca2cdeb5},
                                  {"template_refused", [&] { insertTemplate("four.tpl"); }, 0x9b13e769ca2cdeb5},
                              });
    expectSavedBytes("empty", {
                                  {"template_inserted", [&] { insertTemplate("cells.tpl"); }, 0x9016f80c3155e8a8},
                                  {"four_rung_template_inserted", [&] { insertTemplate("four.tpl"); },
                                   0x601b03665137e48e},
                              });
}
