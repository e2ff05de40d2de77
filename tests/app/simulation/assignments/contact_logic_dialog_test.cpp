/*
 * Drives the contact logic dialog through a real diagram: a selector head and contacts are put in
 * cells, tied into an assignment group, and then shown as a grid with a row per contact and a
 * column per switch position. The dialog reads the group in Setup, so the group has to exist
 * first. Clicks change only the dialog's own records, which the tests read through contact(); the
 * stored records, read back through positionsOf, change on Ok.
 */
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "app/editing/cells/assignment_links.h"
#include "app/simulation/assignments/contact_logic_dialog.h"
#include "tests/app/simulation/assignments/assignment_fixture.h"

namespace {

using qv::app::ContactLogicDialog;
using qv::test::At;
using qv::test::AssignmentTest;
using qv::test::cellOf;
using qv::test::saveWindowShot;

class ContactLogic : public AssignmentTest {
protected:
    // The caller holds the dialog although it also has a parent, so it has to be destroyed before
    // the window; a local in the test body does that. Setup reads the diagram as it stands, so a
    // later change to the group calls for a new dialog.
    std::unique_ptr<ContactLogicDialog> logicDialog(const At& head) {
        auto dialog = std::make_unique<ContactLogicDialog>(*app, &window());
        dialog->Setup(head.rung, head.layer, head.col);
        return dialog;
    }

    // The head's group made of contacts in column 1 of the given rungs.
    void groupContacts(const At& head, int32_t firstRung, int32_t lastRung) {
        // Both rungs are inclusive: 2 to 4 makes three members named "Contact 2" to "Contact 4".
        // The names carry the rung number so that a row label tells which contact it shows.
        std::vector<LADASSIGNMENT> members;
        for (int32_t rung = firstRung; rung <= lastRung; ++rung) {
            put("NO Contact", {rung, 1, 1}, "Contact " + std::to_string(rung));
            LADASSIGNMENT member{};
            member.Rung = rung, member.Layer = 1, member.Col = 1, member.ChildClass = 24;
            members.push_back(member);
        }
        qv::app::CreateAssignmentGroup(head.rung, head.layer, head.col, members);
    }

    // Looks the contact up by its cell in the stored assignment records, not in an open dialog, so
    // it shows what Ok really wrote.
    static int32_t positionsOf(const At& contact) {
        LADASSIGNMENT record{};
        GETLADASSIGNMENTSTRUCTURE(GETASSIGNMENTINDEXFROMCHILDPOSITION(contact.rung, contact.layer, contact.col),
                                  &record);
        return record.Positions;
    }

    // The click goes to the viewport because that is the widget that receives an item view's mouse
    // events, and visualItemRect is in its coordinates. The item must exist and be scrolled into
    // view, so show the dialog first.
    static void clickCell(QTableWidget& grid, int row, int column) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, column)).center());
    }
};

TEST_F(ContactLogic, EachHeadHasAColumnPerSwitchPosition) {
    ASSERT_TRUE(startWithDiagram(6, 5));
    const std::tuple<const char*, int32_t, const char*> heads[] = {
        {"3-Pos Selector, Contact", 3, "three_position_with_contact"},
        {"2-Position Selector", 2, "two_position"},
        {"8-Position Selector", 8, "eight_position"},
    };
    int32_t col = 2;
    // The heads land side by side on rung 1, in columns 2, 3 and 4 in table order. The code after
    // the loop finds them again by these columns, so the order of the table matters.
    for (const auto& [symbol, positions, shot] : heads) {
        const At head = put(symbol, {1, 1, col}, std::string(symbol) + " head");
        auto dialog = logicDialog(head);
        EXPECT_EQ(dialog->positions(), positions) << symbol;
        EXPECT_EQ(dialog->grid()->columnCount(), positions) << symbol;
        EXPECT_EQ(text(*dialog, "SSPanel1(2)"), QStringLiteral("No Contacts Assigned"));
        // isVisibleTo asks whether the grid would show if the dialog did; plain isVisible would be
        // false for any child here, as the dialog is not shown yet.
        EXPECT_FALSE(dialog->grid()->isVisibleTo(dialog.get()));
        // Eight position labels exist whatever the head. With three positions, labels 0 to 2 are
        // enabled and 3 to 7 are not.
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(control<QLabel>(*dialog, QStringLiteral("SSPanel4(%1)").arg(j))->isEnabled(), j < positions);
        ++col;
    }
    // With contacts assigned.
    const At head = {1, 1, 2};
    // Rungs 2 to 4 give rows 0 to 2, so row 2 is the contact on rung 4 and label 3 has no contact
    // to show.
    groupContacts(head, 2, 4);
    auto dialog = logicDialog(head);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Multi-Position Switch Contact Configuration"));
    EXPECT_EQ(text(*dialog, "SSPanel1(0)"), QStringLiteral("Control Head:"));
    EXPECT_EQ(text(*dialog, "SSPanel1(1)"), QStringLiteral("3-Pos Selector, Contact head"));
    EXPECT_EQ(text(*dialog, "SSPanel1(2)"), QStringLiteral("3 Contacts Assigned"));
    EXPECT_EQ(dialog->grid()->rowCount(), 3);
    EXPECT_EQ(text(*dialog, "SSPanel2(0)"), QStringLiteral("Contact 2"));
    EXPECT_EQ(text(*dialog, "SSPanel3(2)"), QStringLiteral("4,1,Horizontal"));
    EXPECT_FALSE(control<QLabel>(*dialog, "SSPanel2(3)")->isVisibleTo(dialog.get()));
    dialog->show();
    saveWindowShot(*dialog, "contact_logic_three_position_with_contact");

    // The three position head was pictured above. The others get one contact each on rung 5, in
    // the head's own column, which also checks the singular "1 Contact Assigned".
    for (const auto& [symbol, positions, shot] : heads) {
        if (positions == 3) continue;
        const At other = {1, 1, positions == 2 ? 3 : 4};
        std::vector<LADASSIGNMENT> members(1);
        members[0].Rung = 5, members[0].Layer = 1, members[0].Col = other.col, members[0].ChildClass = 24;
        put("NC Contact", {5, 1, other.col}, "Step");
        qv::app::CreateAssignmentGroup(other.rung, other.layer, other.col, members);
        auto shown = logicDialog(other);
        EXPECT_EQ(text(*shown, "SSPanel1(2)"), QStringLiteral("1 Contact Assigned"));
        shown->show();
        saveWindowShot(*shown, std::string("contact_logic_") + shot);
    }
}

TEST_F(ContactLogic, AClickTogglesTheContactsPositionBit) {
    ASSERT_TRUE(startWithDiagram(6, 5));
    const At head = put("3-Pos Selector, Contact", {1, 1, 2}, "HOA");
    groupContacts(head, 2, 3);
    const At first{2, 1, 1};
    ASSERT_EQ(positionsOf(first), 0);
    app->ClearDiagramModified();

    auto dialog = logicDialog(head);
    dialog->show();
    QTableWidget* grid = dialog->grid();
    // Column 2 stands for bit 2, so the first click gives 1 << 2 = 4 and the second takes the bit
    // away again.
    clickCell(*grid, 0, 2);
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("X"));
    EXPECT_EQ(dialog->contact(0).Positions, 4) << "position 3 is bit 2";
    clickCell(*grid, 0, 2);
    EXPECT_EQ(grid->item(0, 2)->text(), QString());
    EXPECT_EQ(dialog->contact(0).Positions, 0);
    // The space key toggles the current cell too.
    grid->setCurrentCell(1, 0);
    // The current cell is row 1, column 0, so only the second contact changes, to 1 << 0 = 1.
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(dialog->contact(1).Positions, 1);
    // The two clicks above left this cell empty; marking it once more makes Ok store 4 for the
    // first contact and 1 for the second.
    clickCell(*grid, 0, 2);
    saveWindowShot(*dialog, "contact_logic_marked");
    click(*dialog, "SSCommand1(0)");
    EXPECT_EQ(positionsOf(first), 4);
    EXPECT_EQ(positionsOf({3, 1, 1}), 1);

    // Reopened, the marks are there; Cancel after changes keeps them.
    auto again = logicDialog(head);
    again->show();
    EXPECT_EQ(again->grid()->item(0, 2)->text(), QStringLiteral("X"));
    EXPECT_EQ(again->grid()->item(1, 0)->text(), QStringLiteral("X"));
    // These clicks clear bit 2 of the first contact and add bit 1 to the second, which would make
    // 0 and 3 if stored. Cancel drops both, leaving 4 and 1.
    clickCell(*again->grid(), 0, 2);
    clickCell(*again->grid(), 1, 1);
    click(*again, "SSCommand1(1)");
    EXPECT_EQ(positionsOf(first), 4);
    EXPECT_EQ(positionsOf({3, 1, 1}), 1);
}

// Twelve contacts outnumber the ten row labels, so the labels have to be refilled as the grid
// scrolls.
TEST_F(ContactLogic, RowLabelsFollowTheGridsScrolling) {
    ASSERT_TRUE(startWithDiagram(14, 5));
    const At head = put("4-Position Selector", {1, 1, 3}, "MODE");
    groupContacts(head, 2, 13);
    auto dialog = logicDialog(head);
    dialog->show();
    EXPECT_EQ(text(*dialog, "SSPanel1(2)"), QStringLiteral("12 Contacts Assigned"));
    EXPECT_EQ(dialog->grid()->rowCount(), 12);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(control<QLabel>(*dialog, QStringLiteral("SSPanel2(%1)").arg(k))->isVisibleTo(dialog.get()));
    EXPECT_EQ(text(*dialog, "SSPanel2(0)"), QStringLiteral("Contact 2"));
    saveWindowShot(*dialog, "contact_logic_twelve_contacts");
    // The value counts rows: label k now shows row k + 2. Label 0 gets row 2, on rung 4, and label
    // 9 gets row 11, on rung 13, the last one.
    dialog->grid()->verticalScrollBar()->setValue(2);
    EXPECT_EQ(text(*dialog, "SSPanel2(0)"), QStringLiteral("Contact 4"));
    EXPECT_EQ(text(*dialog, "SSPanel2(9)"), QStringLiteral("Contact 13"));
    EXPECT_EQ(text(*dialog, "SSPanel3(9)"), QStringLiteral("13,1,Horizontal"));
}

}  // namespace
