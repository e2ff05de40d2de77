#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/editing/cells/assignment_links.h"
#include "app/editing/clipboard/copy_commands.h"
#include "app/files/template_insert.h"
#include "app/simulation/assignments/assignment_storing.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/cells/edit_bytes_fixture.h"
#include "tests/app/marks_outside.h"

// The bytes a save writes after each edit that takes cells away or brings
// them in, on a diagram of links: relays with contacts assigned to them on
// either side, in other rungs and in a vertical cell, a motor with two limit
// switches, common points grouped by two, three and four, and switch groups
// led by a switch that the motor holds, all made as the assignment dialog
// makes them. The same diagram damaged as a file from elsewhere may be: a
// contact pointing at a relay that does not list it, a listed contact that
// points nowhere, a relay naming a group that does not exist and another
// naming the group of a relay after it, the first two groups' ranges
// swapped, a common point alone in its group and a switch group with two
// switches held by the motor.
namespace {

using qv::app::AssignmentChoice;
using qv::test::EditBytesTest;
using qv::test::EditCase;

// Rungs 17 to 20 stay empty.
constexpr int32_t kRungs = 20, kCols = 24;

struct At {
    int32_t rung, layer, col;
};

class LinkEditBytes : public EditBytesTest {
protected:
    void SetUp() override {
        EditBytesTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(kRungs, kCols));
        const qv::test::ByHand setUp;
        build();
        savedDiagram("links.lad");
        // Rungs 1 to 4 as a template, inserted into the empty rungs.
        block(1, 1, 4, kCols);
        ASSERT_EQ(qv::app::SaveSelectionAsTemplate(*app, folder.file("links.tpl").string(), "Links"), 0);
        qv::app::ClearCellHighlight(*app);
        damage();
        savedDiagram("damaged.lad");
        savedEmptyDiagram("empty", kRungs, kCols);
    }

    // Without texts: a contact assigned takes its relay's description.
    void placeBare(const std::string& name, At at) {
        const qv::app::LibraryPick pick = standardPick(name);
        ASSERT_GT(qv::app::PlaceSymbol(*app, at.rung, at.layer, at.col, 0, 1, &pick), 0) << name;
    }

    // As the assignment dialog stores its choice: set type 1 joins a switch
    // group.
    void assign(At child, At parent, int32_t setType = 0, int32_t mode = 0) {
        const int32_t symbol = GETLADINDEXSYMBOLPTR(child.rung, child.layer, child.col);
        AssignmentChoice choice;
        choice.ChildRung = child.rung, choice.ChildLayer = child.layer, choice.ChildColumn = child.col;
        choice.ChildClass = GETLADSYMBOLCLASS(symbol), choice.ChildClassType = GETLADSYMBOLCLASSTYPE(symbol);
        choice.SetType = setType, choice.Mode = mode;
        choice.ParentRung = parent.rung, choice.ParentLayer = parent.layer, choice.ParentColumn = parent.col;
        ASSERT_EQ(qv::app::StoreAssignment(*app, choice), qv::app::AssignmentResult::Stored)
            << child.rung << "." << child.layer << "." << child.col;
    }

    void relay(At at, const std::vector<At>& contacts) {
        place("Control Relay", at.rung, at.layer, at.col);
        for (size_t k = 0; k < contacts.size(); ++k) {
            const At c = contacts[k];
            if (k % 2 == 0)
                placeBare(k % 4 == 0 ? "NO Contact" : "NC Contact", c);
            else
                place("NO Contact", c.rung, c.layer, c.col);
            assign(c, at, 0, k == 1 ? 1 : 0);
        }
    }

    void group(const std::string& name, const std::vector<At>& members, int32_t setType) {
        for (const At& m : members)
            if (GETLADINDEXSYMBOLPTR(m.rung, m.layer, m.col) == 0) place(name, m.rung, m.layer, m.col);
        for (size_t k = 1; k < members.size(); ++k) assign(members[k], members[0], setType);
    }

    void build() {
        relay({1, 1, 10}, {{1, 1, 2}, {1, 1, 4}, {2, 1, 6}, {3, 0, 5}, {5, 1, 2}});
        relay({2, 1, 12}, {{2, 1, 2}, {4, 1, 8}, {6, 1, 14}, {14, 1, 22}});
        relay({3, 1, 8}, {{3, 1, 2}});
        relay({9, 1, 20}, {{8, 1, 12}, {10, 1, 12}, {12, 1, 12}});
        relay({12, 1, 20}, {{11, 1, 18}, {13, 1, 18}, {1, 1, 18}});
        relay({15, 1, 6}, {{15, 1, 2}, {15, 1, 4}});
        place("Motor", 4, 1, 16);
        place("NO Limit Switch", 4, 1, 2);
        place("NC Limit Switch", 7, 1, 4);
        assign({4, 1, 2}, {4, 1, 16});
        assign({7, 1, 4}, {4, 1, 16});
        group("Common Point", {{1, 1, 14}, {2, 1, 16}}, 0);
        group("Common Point", {{3, 1, 14}, {5, 1, 14}, {7, 1, 14}}, 0);
        group("Common Point", {{8, 1, 2}, {8, 1, 4}, {9, 1, 6}, {10, 1, 8}}, 0);
        group("NO Limit Switch", {{4, 1, 2}, {6, 1, 2}, {6, 1, 4}}, 1);
        group("NC Limit Switch", {{9, 1, 10}, {10, 1, 10}}, 1);
        group("NO Toggle Switch", {{7, 1, 4}, {11, 1, 2}, {11, 1, 4}, {12, 1, 6}}, 1);
        app->Redraw();
    }

    void damage() {
        const int32_t motorGroup = GETLADINDEXASSIGNMENTPTR(4, 1, 16);
        const int32_t lastRelayGroup = GETLADINDEXASSIGNMENTPTR(15, 1, 6);
        placeBare("NO Contact", {16, 1, 2});
        SETLADINDEXASSIGNMENTPTR(16, 1, 2, -GETLADINDEXASSIGNMENTPTR(3, 1, 8));
        SETLADINDEXASSIGNMENTPTR(13, 1, 18, 0);
        placeBare("Control Relay", {16, 1, 8});
        SETLADINDEXASSIGNMENTPTR(16, 1, 8, 40);
        placeBare("Control Relay", {13, 1, 2});
        SETLADINDEXASSIGNMENTPTR(13, 1, 2, lastRelayGroup);
        // Groups 1 and 2 trade ranges, and their cells their numbers.
        const INDEXRANGE first{static_cast<int16_t>(GETLADASSIGNMENTPTRSSTART(1)),
                               static_cast<int16_t>(GETLADASSIGNMENTPTRSEND(1))};
        SETLADASSIGNMENTPTRSSTART(1, GETLADASSIGNMENTPTRSSTART(2));
        SETLADASSIGNMENTPTRSEND(1, GETLADASSIGNMENTPTRSEND(2));
        SETLADASSIGNMENTPTRSSTART(2, first.Start);
        SETLADASSIGNMENTPTRSEND(2, first.End);
        for (int32_t r = 1; r <= kRungs; ++r)
            for (int32_t c = 1; c <= kCols; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    const int32_t p = GETLADINDEXASSIGNMENTPTR(r, l, c);
                    const int32_t symbol = GETLADINDEXSYMBOLPTR(r, l, c);
                    if (symbol <= 0 || GETLADSYMBOLCLASS(symbol) == 6 || (std::abs(p) != 1 && std::abs(p) != 2))
                        continue;
                    const int32_t swapped = std::abs(p) == 1 ? 2 : 1;
                    SETLADINDEXASSIGNMENTPTR(r, l, c, p > 0 ? swapped : -swapped);
                }
        place("Common Point", 16, 1, 12);
        ASSERT_EQ(qv::app::AddCommonPointMember(16, 1, 12, GETCOMMONPOINTNEXTGROUPNUMBER()), 0);
        SORTCOMMONPOINTS();
        SETLADINDEXASSIGNMENTPTR(11, 1, 2, -motorGroup);
        SORTSWITCHGROUP();
    }
};

}  // namespace

TEST_F(LinkEditBytes, EachEditSavesTheBytesItAlwaysSaved) {
    const auto cells = [&](int32_t firstRung, int32_t firstCol, int32_t lastRung, int32_t lastCol) {
        block(firstRung, firstCol, lastRung, lastCol);
        menu("mnuEditDelete");
    };
    const auto insertDelete = [&](bool insert, bool column, int32_t n) {
        qv::app::RunInsertDelete(*app, insert, column, n);
    };
    // The hashes of the file as made, then as damaged.
    struct LinkCase {
        const char* name;
        std::function<void()> edit;
        uint64_t links, damaged;
    };
    const std::vector<LinkCase> cases = {
        {"opened", [] {}, 0x2194c5b92c0608a, 0xaca5cd1d2b9d16b8},
        {"select_all_delete", [&] { menu("mnuEditSelectUnselect"), menu("mnuEditDelete"); },
         0xb0831b6de9d64437, 0xb0831b6de9d64437},
        {"contact_delete", [&] { cells(2, 6, 2, 6); }, 0x35e883dbcc7acb9e, 0x5e2f4a3961b7a7e9},
        {"relay_delete", [&] { cells(2, 12, 2, 12); }, 0xcd766ea2a20d0cea, 0x39eb13b13c190d1a},
        {"common_point_delete", [&] { cells(5, 14, 5, 14); }, 0x91a54a180986cb30, 0xa7ff1ec371764c1},
        {"common_point_pair_delete", [&] { cells(1, 14, 1, 14); }, 0x4136e947a2b5e22a, 0x77ee715693ae49e8},
        {"switch_delete", [&] { cells(6, 2, 6, 2); }, 0x7045565da76bb103, 0x87794071cf63ee66},
        {"held_switch_delete", [&] { cells(4, 2, 4, 2); }, 0x6a8b612fbcee9f8b, 0x80498096d3a4c347},
        {"contact_columns_delete", [&] { cells(1, 1, 16, 9); }, 0x8271dad2b881da, 0x65781c8a3c6a4752},
        {"two_rung_delete", [&] { cells(5, 1, 6, kCols); }, 0xedbd0b3d28dea398, 0x4db16f083338302},
        {"two_rung_delete_undone", [&] { cells(5, 1, 6, kCols), menu("mnuEditUndo"); },
         0x2194c5b92c0608a, 0xaca5cd1d2b9d16b8},
        {"two_rung_delete_redone", [&] { cells(5, 1, 6, kCols), menu("mnuEditUndo"), menu("mnuEditRedo"); },
         0xedbd0b3d28dea398, 0x4db16f083338302},
        {"relay_rungs_delete", [&] { cells(9, 1, 10, kCols); }, 0x5fc8ad73d0d3f833, 0x20d8fe72ba53acb7},
        {"copy_paste", [&] { block(2, 1, 3, kCols), menu("mnuEditCopy"), menu("mnuEditPaste"); },
         0x193c58501e6fe187, 0x7f7184cfa8f68e1b},
        {"cut_paste", [&] { block(9, 1, 12, kCols), menu("mnuEditCut"), menu("mnuEditPaste"); },
         0xb385c5ecdb70eb9a, 0x47656034b5f7ad83},
        {"delete_rung", [&] { insertDelete(false, false, 4); }, 0x6482e2f23921de5b, 0xd697d3f75d5dd72c},
        {"delete_relay_rung", [&] { insertDelete(false, false, 9); }, 0x581d75616fd891d6, 0xd5273f6518919e53},
        {"insert_rung", [&] { insertDelete(true, false, 4); }, 0x8053133c380a00f6, 0xc8bba8447ee11364},
        {"delete_column", [&] { insertDelete(false, true, 2); }, 0xdd82099ca10a8f81, 0xf90a228ca2d87dad},
        {"insert_column", [&] { insertDelete(true, true, 3); }, 0x55a5e13f5c3c8b12, 0x71649a313259f225},
        {"template_inserted",
         [&] { qv::app::LoadTemplateIntoDiagram(*app, folder.path().string(), "links.tpl", "", 17, 1, 0); },
         0x81df4d9925793d60, 0xe88817046a63cbdc},
    };
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "as made");
        std::vector<EditCase> table;
        for (const LinkCase& c : cases) table.push_back({c.name, c.edit, damaged ? c.damaged : c.links});
        expectSavedBytes(damaged ? "damaged" : "links", table, qv::mb::kIdYes);
    }
}

// The template of rungs 1 to 4 inserted from the Edit menu (the first free
// place from the top), into the diagram and into an empty one.
TEST_F(LinkEditBytes, EachTemplateInsertSavesTheBytesItAlwaysSaved) {
    const auto insert = [&] { insertTemplate("links.tpl"); };
    expectSavedBytes("links", {{"template_from_menu", insert, 0x475a9fa94d22418e}}, qv::mb::kIdYes);
    expectSavedBytes("damaged", {{"template_from_menu", insert, 0x26e06b6fba66ef10}}, qv::mb::kIdYes);
    expectSavedBytes("empty", {{"template_from_menu", insert, 0xbbdfe868958fa09d}}, qv::mb::kIdYes);
}
