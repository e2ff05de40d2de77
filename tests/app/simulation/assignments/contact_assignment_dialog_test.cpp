/*
 * Drives the assignment dialog through its named controls on a real diagram and checks what the
 * engine holds afterwards. A typical test places devices, opens the dialog for a child cell, picks
 * a parent's line, presses Ok and reads cells and records back. A parent's AssignmentPtr is its
 * group's number and a child's is the same number negated, while the members of a common point
 * group all hold it positive; switch groups use Assignment2Ptr. Group numbers shift when groups
 * are rebuilt or removed, so many checks compare two cells instead of a fixed number. Recorded
 * message boxes are cleared after the set-up, so that counts cover the step under test.
 */
#include <QFocusEvent>
#include <QListWidget>
#include <map>

#include "app/core/util/messages.h"
#include "app/core/widgets/letter_limit.h"
#include "app/editing/cells/assignment_links.h"
#include "app/simulation/assignments/assignment_list_delegate.h"
#include "app/simulation/assignments/assignment_storing.h"
#include "app/simulation/assignments/contact_logic_dialog.h"
#include "app/simulation/assignments/delay_setting_dialog.h"
#include "tests/app/simulation/assignments/assignment_fixture.h"

namespace {

using qv::test::At;
using qv::test::AssignmentTest;
using qv::test::cellOf;
using qv::test::saveWindowShot;

// Finds the record by the child's position each time, because a record's index changes when its
// group is rebuilt. The child must already be assigned, as the index found is passed on unchecked.
LADASSIGNMENT recordOf(const At& child) {
    LADASSIGNMENT record{};
    GETLADASSIGNMENTSTRUCTURE(GETASSIGNMENTINDEXFROMCHILDPOSITION(child.rung, child.layer, child.col), &record);
    return record;
}

// The text as the cell stores it, with its line breaks and runs of blanks, unlike the collapsed
// form shown in the dialog's list.
std::string description(const At& at) {
    return qv::app::CellText(at.rung, at.layer, at.col, qv::app::kCellDescription);
}

// A box left the way a user leaves it: focused, typed into, then Tab.
void typeAndLeave(QLineEdit& box, const QString& typed) {
    // The order matters: the box goes back to the text it had at focus-in when it refuses a value,
    // and it judges the value at focus-out. Sending the events directly works without showing the
    // dialog.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &in);
    box.setText(typed);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
}

// The numbers of parents differ from tab to tab: two standard relays, one interval relay, five
// pushbuttons and no counter. The item count on a tab therefore shows that its list was filtered
// by class, and covers the wordings for none, one and several.
TEST_F(AssignmentTest, AContactsCandidatesStandOnTheTabsOfTheirClass) {
    ASSERT_TRUE(startWithDiagram(12, 5));
    put("Motor Starter", {1, 1, 3}, "M1");
    put("Interval Relay", {2, 1, 3}, "TR1");
    put("Control Relay", {12, 1, 3}, "CR1");
    for (int32_t rung = 6; rung <= 10; ++rung) put("NO Pushbutton", {rung, 1, 2}, "PB" + std::to_string(rung));
    const At contact = put("NO Contact", {4, 1, 1});

    auto dialog = assignmentDialog(contact);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Contact Assignment"));
    EXPECT_EQ(dialog->helpContext(), 7000);
    qv::app::TabStrip* tabs = dialog->tabStrip();
    ASSERT_EQ(tabs->count(), 8);
    // Eight tabs at five to a row make two rows.
    EXPECT_EQ(tabs->rows(), 2);
    EXPECT_EQ(tabs->tabText(6), QStringLiteral("Multi-Position Switches"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(text(*dialog, "SSPanel1(2)"), QStringLiteral("<No Assignment>"));
    EXPECT_EQ(text(*dialog, "SSPanel2(0)"), QStringLiteral("Type"));
    EXPECT_EQ(text(*dialog, "SSPanel2(1)"), QStringLiteral("Description"));
    EXPECT_EQ(text(*dialog, "SSPanel2(2)"), QStringLiteral("Rung/Col/Position"));

    // Standard relays in the order of the diagram, nothing selected.
    const auto& items = dialog->listItems();
    // The motor starter counts as a standard relay too, while the interval relay on rung 2,
    // between the two, is left to its own tab.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Description, "M1");
    EXPECT_EQ(items[1].First, "Standard Relay");
    EXPECT_EQ(items[1].Description, "CR1");
    EXPECT_EQ(items[1].Position, "12,3,Horizontal");
    // The list item holds the three columns as one text joined by bars, in the order of the
    // headings checked above.
    EXPECT_EQ(dialog->list()->item(1)->text(), QStringLiteral("Standard Relay|CR1|12,3,Horizontal"));
    EXPECT_EQ(items[1].Mode, 0);
    EXPECT_EQ(text(*dialog, "SSPanel1(1)"), QStringLiteral("2 Items Available"));
    // With no line chosen there is no parent to store, so Ok is disabled and the reaction choice
    // is shown but locked.
    EXPECT_FALSE(control<QPushButton>(*dialog, "SSCommand1(0)")->isEnabled());
    // isVisibleTo tells whether the control would show once the dialog does. Plain isVisible would
    // be false here for all controls, because the dialog is not shown yet.
    EXPECT_TRUE(control<QWidget>(*dialog, "SSFrame1(2)")->isVisibleTo(dialog.get())) << "Reaction Type";
    EXPECT_FALSE(control<QWidget>(*dialog, "SSFrame1(2)")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*dialog, "SSOption1(0)")->isChecked());
    EXPECT_FALSE(control<QWidget>(*dialog, "SSFrame1(1)")->isVisibleTo(dialog.get())) << "no delays for contacts";

    tabs->setCurrentIndex(1);
    EXPECT_EQ(text(*dialog, "SSPanel1(1)"), QStringLiteral("1 Item Available"));
    // On this tab the line itself brings the mode, so there is nothing for the user to choose and
    // the Reaction Type frame is hidden.
    EXPECT_EQ(dialog->listItems()[0].Mode, 1) << "an interval relay's contacts wait for it";
    EXPECT_FALSE(control<QWidget>(*dialog, "SSFrame1(2)")->isVisibleTo(dialog.get()));
    tabs->setCurrentIndex(5);
    EXPECT_EQ(text(*dialog, "SSPanel1(1)"), QStringLiteral("5 Items Available"));
    EXPECT_EQ(dialog->listItems()[0].First, "Normally Open Pushbutton");
    dialog->show();
    saveWindowShot(*dialog, "contact_assignment_pushbuttons_scrolling");
    tabs->setCurrentIndex(7);
    EXPECT_EQ(text(*dialog, "SSPanel1(1)"), QStringLiteral("No Items Available"));
    // Changing the tab is enough to keep it; Ok has not been pressed.
    EXPECT_EQ(app->editing.AssignmentTab, 7) << "the tab is kept for the next dialog";

    // The next contact without a parent opens on that tab.
    const At second = put("NC Contact", {5, 1, 1});
    // The temporary dialog lives until the whole expression has been evaluated, so its tab strip
    // is still there when the index is read.
    EXPECT_EQ(assignmentDialog(second)->tabStrip()->currentIndex(), 7);
}

// Takes one contact through a first assignment, a look at the stored state and a re-assignment,
// with a second contact beside it to show that a contact's own name is not overwritten.
TEST_F(AssignmentTest, OkStoresTheContactInItsCoilsGroup) {
    ASSERT_TRUE(startWithDiagram(6, 5));
    const At relay = put("Control Relay", {1, 1, 3}, "Main   pump\r\nstarter");
    const At contact = put("NO Contact", {2, 1, 1});
    const At named = put("NO Contact", {3, 1, 1}, "Own name");
    app->ClearDiagramModified();
    ASSERT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);

    auto dialog = assignmentDialog(contact);
    // Runs of white space in a description collapse to one blank.
    ASSERT_EQ(dialog->listItems().size(), 1u);
    EXPECT_EQ(dialog->listItems()[0].Description, "Main pump starter");
    pick(*dialog, relay);
    EXPECT_TRUE(control<QPushButton>(*dialog, "SSCommand1(0)")->isEnabled());
    EXPECT_TRUE(control<QWidget>(*dialog, "SSFrame1(2)")->isEnabled());
    click(*dialog, "SSOption1(1)");
    dialog->show();
    saveWindowShot(*dialog, "contact_assignment_standard_relay_chosen");
    click(*dialog, "SSCommand1(0)");
    EXPECT_EQ(dialog->result(), qv::app::AssignmentResult::Stored);

    // The first group made is number 1: the coil holds 1 and its contact -1.
    EXPECT_EQ(cellOf(relay).AssignmentPtr, 1);
    EXPECT_EQ(cellOf(contact).AssignmentPtr, -1);
    const LADASSIGNMENT record = recordOf(contact);
    // This is the contact's own class. Its class type, 10, is a different number and is what
    // chooses the kind of dialog.
    EXPECT_EQ(record.ChildClass, 24);
    EXPECT_EQ(record.Mode, 1) << "delayed";
    // The copy is taken from the cell and not from the list's line, so the line break and the
    // extra blanks survive.
    EXPECT_EQ(description(contact), "Main   pump\r\nstarter") << "a contact without a name takes its coil's";
    // Storing also enters the group as the first one to highlight. Type 1 goes with a coil's
    // group; a common point group is entered with type 2.
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPPTR(0), 1);
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPTYPES(0), 1);

    assign(named, relay);
    EXPECT_EQ(description(named), "Own name");
    EXPECT_EQ(GETTOTALASSIGNMENTS(relay.rung, relay.layer, relay.col), 2);
    EXPECT_EQ(recordOf(named).Mode, 0);

    // Opened again: the relay's line is chosen, starred, with the contact's mode.
    auto again = assignmentDialog(contact);
    EXPECT_EQ(text(*again, "SSPanel1(2)"), QStringLiteral("Main pump starter"));
    EXPECT_EQ(again->tabStrip()->currentIndex(), 0);
    // The row is chosen by the dialog itself on opening, which is why Ok is enabled further down
    // without a call to pick.
    ASSERT_EQ(again->list()->currentRow(), 0);
    EXPECT_TRUE(again->list()->currentItem()->isSelected());
    EXPECT_EQ(again->listItems()[0].First, "* Standard Relay");
    EXPECT_TRUE(control<QRadioButton>(*again, "SSOption1(1)")->isChecked());
    EXPECT_TRUE(control<QPushButton>(*again, "SSCommand1(0)")->isEnabled());
    // Ok again re-assigns it: still two children, its mode changed.
    click(*again, "SSOption1(0)");
    // The old record has to go when the new one is written. If it were only added to, the relay
    // would count three contacts here.
    click(*again, "SSCommand1(0)");
    EXPECT_EQ(GETTOTALASSIGNMENTS(relay.rung, relay.layer, relay.col), 2);
    EXPECT_EQ(recordOf(contact).Mode, 0);
    EXPECT_EQ(cellOf(contact).AssignmentPtr, -cellOf(relay).AssignmentPtr);
}

// Children are appended to the newest group only: an older parent's group
// is rebuilt as the newest before a child joins it, in rung order.
TEST_F(AssignmentTest, AnOlderGroupIsRebuiltAsTheNewestToTakeAChild) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    const At r1 = put("Control Relay", {1, 1, 3}, "R1"), r2 = put("Contactor", {2, 1, 3}, "R2");
    // The contacts lie on rungs 3, 5 and 4 and are assigned in the order c2, c3, c1, so neither
    // the order of assigning nor that of the names can pass for the rung order checked below.
    const At c1 = put("NO Contact", {3, 1, 1}), c2 = put("NO Contact", {5, 1, 1}), c3 = put("NC Contact", {4, 1, 1});
    assign(c2, r1);
    assign(c3, r2);
    // Groups are numbered as they are made: R1 has group 1 with c2, and R2 has group 2 with c3.
    ASSERT_EQ(cellOf(r1).AssignmentPtr, 1);
    ASSERT_EQ(cellOf(r2).AssignmentPtr, 2);
    // R1's group is not the newest now. It is taken out, which moves R2's group from 2 down to 1,
    // and is built again as 2 with c1 in it. The cells of both coils and of the contacts that stay
    // put must follow the new numbers.
    assign(c1, r1);
    EXPECT_EQ(cellOf(r1).AssignmentPtr, 2);
    EXPECT_EQ(cellOf(r2).AssignmentPtr, 1);
    EXPECT_EQ(cellOf(c3).AssignmentPtr, -1);
    EXPECT_EQ(cellOf(c1).AssignmentPtr, -2);
    EXPECT_EQ(cellOf(c2).AssignmentPtr, -2);
    // Sorted by rung: c1 (rung 3) before c2 (rung 5).
    const int32_t start = GETLADASSIGNMENTPTRSSTART(2);
    // The group's range gives the index of its first record, so neighbouring indexes prove both
    // the order and that the two records stand together.
    EXPECT_EQ(GETASSIGNMENTINDEXFROMCHILDPOSITION(c1.rung, c1.layer, c1.col), start);
    EXPECT_EQ(GETASSIGNMENTINDEXFROMCHILDPOSITION(c2.rung, c2.layer, c2.col), start + 1);
    // Moving the last child of a group away takes the group with it.
    assign(c3, r1);
    // R2 lost c3, its one contact, so its cell goes back to 0 and its range is removed. R1 drops
    // from 2 to 1 as the group that is left, with three contacts.
    EXPECT_EQ(cellOf(r2).AssignmentPtr, 0);
    EXPECT_EQ(cellOf(r1).AssignmentPtr, 1);
    EXPECT_EQ(GETTOTALASSIGNMENTS(r1.rung, r1.layer, r1.col), 3);
    EXPECT_EQ(GETUBLADASSIGNMENTPTRS(), 1);
}

// Covers a parent exactly at its limit, a child that is already counted in that limit, and a
// parent above its limit.
TEST_F(AssignmentTest, AParentAtItsLimitRefusesAndTheContactKeepsItsCoil) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    const At limited = put("Control Relay", {1, 1, 3}, "CR1");
    const At other = put("Contactor", {2, 1, 3}, "C2");
    const At c1 = put("NO Contact", {3, 1, 1}), c2 = put("NO Contact", {4, 1, 1}), c3 = put("NC Contact", {5, 1, 1});
    const At c4 = put("NC Contact", {6, 1, 1});
    LADSYMBOL symbol{};
    // The whole structure is read, changed in one field and written back, so the symbol's other
    // properties stay as they were. Value1 is the greatest number of contacts the relay takes.
    GETLADSYMBOLSTRUCTURE(cellOf(limited).SymbolPtr, &symbol);
    symbol.Properties.Value1 = 2;
    SETLADSYMBOLSTRUCTURE(cellOf(limited).SymbolPtr, &symbol);
    assign(c1, limited);
    assign(c2, limited);
    assign(c3, other);
    const int32_t otherGroup = cellOf(other).AssignmentPtr;
    ASSERT_EQ(cellOf(c3).AssignmentPtr, -otherGroup);
    // Placing and assigning have marked the diagram as modified. Clearing the flag here lets the
    // check after the refusal show that nothing was written.
    app->ClearDiagramModified();
    host.clearRecords();

    auto dialog = assignmentDialog(c3);
    pick(*dialog, limited);
    click(*dialog, "SSCommand1(0)");
    // The dialog reports a refusal as a result of its own, apart from Stored and Unchanged.
    EXPECT_EQ(dialog->result(), qv::app::AssignmentResult::Refused);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "This item has reached it's maximum of 2 contact(s). Additional contacts may not be added.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style & qv::mb::kIconMask, qv::mb::kIconInformation);
    // Refused before anything moved: the contact is still the other relay's.
    EXPECT_EQ(cellOf(c3).AssignmentPtr, cellOf(other).AssignmentPtr * -1);
    EXPECT_EQ(GETTOTALASSIGNMENTS(other.rung, other.layer, other.col), 1);
    EXPECT_EQ(GETTOTALASSIGNMENTS(limited.rung, limited.layer, limited.col), 2);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);

    // A child of the limited relay may move within it; a parent holding
    // more than its limit (an older diagram) takes no further child.
    assign(c1, limited);
    // c1 is one of the two contacts already counted, so assigning it again does not need a third
    // place.
    EXPECT_EQ(GETTOTALASSIGNMENTS(limited.rung, limited.layer, limited.col), 2);
    // The limit drops below the two contacts present. A test for equality would let c4 in, since 2
    // is not 1; the count has to be compared as at or above the limit.
    symbol.Properties.Value1 = 1;
    SETLADSYMBOLSTRUCTURE(cellOf(limited).SymbolPtr, &symbol);
    host.clearRecords();
    assign(c4, limited);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "This item has reached it's maximum of 1 contact(s). Additional contacts may not be added.");
    // c4 had no parent before, so after the refusal it must still have none.
    EXPECT_EQ(cellOf(c4).AssignmentPtr, 0);
}

// The list is filled by resizing the engine's arrays directly, as reaching the limit through
// dialogs would take thousands of contacts.
TEST_F(AssignmentTest, AFullAssignmentListRefusesBeforeAnythingChanges) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At relay = put("Control Relay", {1, 1, 3}, "CR1");
    const At contact = put("NO Contact", {2, 1, 1});
    // Another relay's group fills the list to its last record.
    SIZELADASSIGNMENTARRAY(32675);
    // The group list gets an entry to match the records: group 1 spans 1 to 32675, so a group for
    // CR1 would need record 32676.
    SIZELADASSIGNMENTPTRSARRAY(1);
    const LADASSIGNMENTPTRS range{1, 32675};
    SETLADASSIGNMENTPTRSSTRUCTURE(1, &range);
    host.clearRecords();
    assign(contact, relay);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The maximum number of assignments has been reached. This assignment cannot be added.");
    // Neither cell may point to a group, and both upper bounds must stand as set, so the refusal
    // has to come before the relay is given a group.
    EXPECT_EQ(cellOf(relay).AssignmentPtr, 0);
    EXPECT_EQ(cellOf(contact).AssignmentPtr, 0);
    EXPECT_EQ(GETUBLADASSIGNMENT(), 32675);
    EXPECT_EQ(GETUBLADASSIGNMENTPTRS(), 1);
}

// Follows the two delays of a reaction through storing and reopening. Property1 holds the first
// row in seconds; Property2 holds the second row and, by its sign, the manual reset as well.
TEST_F(AssignmentTest, AMotorsReactionWithItsDelaysAndManualReset) {
    ASSERT_TRUE(startWithDiagram(6, 5));
    const At motor = put("Motor", {1, 1, 4}, "PUMP");
    put("Red Pilot Light", {2, 1, 4}, "RUN");
    put("Horn", {4, 1, 4}, "ALARM");
    const At sw = put("NO Toggle Switch", {3, 1, 1});

    auto dialog = assignmentDialog(sw);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Associated Reaction Assignment"));
    EXPECT_EQ(dialog->helpContext(), 7100);
    ASSERT_EQ(dialog->tabStrip()->count(), 3);
    EXPECT_EQ(dialog->tabStrip()->tabText(2), QStringLiteral("Motors"));
    EXPECT_TRUE(control<QWidget>(*dialog, "SSFrame1(1)")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(control<QWidget>(*dialog, "SSFrame1(0)")->isVisibleTo(dialog.get()));
    // The reaction type belongs to contacts; a switch gets the two delay frames in its place.
    EXPECT_FALSE(control<QWidget>(*dialog, "SSFrame1(2)")->isVisibleTo(dialog.get()));
    EXPECT_EQ(text(*dialog, "SSPanel1(4)"), QStringLiteral("Hours     Min      Sec    100th's"));
    // Two characters are enough for each part of a delay, since the greatest values are 23, 59, 59
    // and 99.
    EXPECT_EQ(qv::app::StoredLetterLimit(*control<QLineEdit>(*dialog, "Text1(0)")), 2);
    dialog->show();
    saveWindowShot(*dialog, "contact_assignment_reaction_horns");

    dialog->tabStrip()->setCurrentIndex(2);
    const auto& items = dialog->listItems();
    // Both lines belong to one motor and differ in their mode: 0 for the normal run and 1 for the
    // overload. The second leaves its type and position blank, so its mode is what tells it apart.
    ASSERT_EQ(items.size(), 2u) << "a motor is listed twice";
    EXPECT_EQ(items[0].First, "Single-Phase Motor");
    EXPECT_EQ(items[0].Description, "PUMP [Normal Run]");
    EXPECT_EQ(items[0].Position, "1,4,Horizontal");
    EXPECT_EQ(items[0].Mode, 0);
    EXPECT_EQ(items[1].First, "");
    EXPECT_EQ(items[1].Description, "PUMP [Overloaded]");
    EXPECT_EQ(items[1].Position, "");
    EXPECT_EQ(items[1].Mode, 1);
    EXPECT_TRUE(dialog->list()->item(1)->data(qv::app::kOverloadRole).toBool());
    // The overload line is chosen by its row, since pick without a mode would stop at the first
    // line of the motor.
    dialog->list()->setCurrentRow(1);
    setBoxes(*dialog, "Text1", {0, 1, 0, 0});
    setBoxes(*dialog, "Text2", {0, 0, 1, 50});
    click(*dialog, "SSCheck1");
    EXPECT_FALSE(control<QLineEdit>(*dialog, "Text2(0)")->isEnabled()) << "a manual reset locks the fields";
    saveWindowShot(*dialog, "contact_assignment_reaction_motors");
    click(*dialog, "SSCommand1(0)");
    LADINDEX cell = cellOf(sw);
    EXPECT_EQ(cell.AssignmentPtr, -cellOf(motor).AssignmentPtr);
    // One minute is stored as 60 seconds.
    EXPECT_EQ(cell.Property1, 60.0f);
    // 1 second and 50 hundredths make 1.5, and the minus sign records the ticked manual reset.
    EXPECT_EQ(cell.Property2, -1.5f);
    EXPECT_EQ(recordOf(sw).Mode, 1) << "reacts to the overload";

    // Opened again on the overload line with the delays as stored.
    auto again = assignmentDialog(sw);
    EXPECT_EQ(again->tabStrip()->currentIndex(), 2);
    EXPECT_EQ(again->list()->currentRow(), 1);
    EXPECT_TRUE(control<QCheckBox>(*again, "SSCheck1")->isChecked());
    // Loading undoes the sum: 60 seconds come back as 0 hours, 1 minute, 0 seconds and 0
    // hundredths.
    EXPECT_EQ(boxes(*again, "Text1"), (std::vector<QString>{"0", "1", "0", "0"}));
    // The sign goes to the check box alone, so the fields show 1 and 50 without a minus.
    EXPECT_EQ(boxes(*again, "Text2"), (std::vector<QString>{"0", "0", "1", "50"}));
    EXPECT_FALSE(control<QLineEdit>(*again, "Text2(3)")->isEnabled());
    // A manual reset without a delay.
    click(*again, "SSCheck1");
    EXPECT_TRUE(control<QLineEdit>(*again, "Text2(0)")->isEnabled());
    // This button sets the second row back to zeros. The box is unticked first, which unlocks the
    // fields, and ticked again afterwards.
    click(*again, "SSCommand1(4)");
    EXPECT_EQ(boxes(*again, "Text2"), (std::vector<QString>{"0", "0", "0", "0"}));
    click(*again, "SSCheck1");
    click(*again, "SSCommand1(0)");
    // Zero has no negative to carry the manual reset, so this value stands for a reset with no
    // delay.
    EXPECT_EQ(cellOf(sw).Property2, -999999.0f);
    auto third = assignmentDialog(sw);
    EXPECT_TRUE(control<QCheckBox>(*third, "SSCheck1")->isChecked());
    EXPECT_EQ(boxes(*third, "Text2"), (std::vector<QString>{"0", "0", "0", "0"}));
    // Without the manual reset the second delay is stored as it stands.
    click(*third, "SSCheck1");
    setBoxes(*third, "Text2", {0, 0, 2, 0});
    click(*third, "SSCommand1(0)");
    EXPECT_EQ(cellOf(sw).Property2, 2.0f);
}

// Looking at another tab and coming back reloads the list: the Manual Reset
// box keeps what the user made of it.
TEST_F(AssignmentTest, ManualResetSurvivesALookAtAnotherTab) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At light = put("Red Pilot Light", {1, 1, 4}, "RUN");
    const At sw = put("NO Toggle Switch", {2, 1, 1});
    // Storing with the boxes untouched leaves both delays at 0 and no manual reset, which is what
    // the first step starts from.
    assign(sw, light);
    ASSERT_EQ(cellOf(sw).Property2, 0.0f);
    struct Step {
        float stored;  // Property2 when the dialog opens
        float after;   // Property2 after the click, the tab round trip and Ok
    } steps[] = {{0.0f, -999999.0f}, {-999999.0f, 0.0f}};
    // The steps form a chain: the first ticks the box and stores -999999, which the second starts
    // from, unticks and stores as 0. They cannot be swapped.
    for (const Step& step : steps) {
        ASSERT_EQ(cellOf(sw).Property2, step.stored);
        auto dialog = assignmentDialog(sw);
        // The dialog opens on the tab of the present parent, so this index is the one to come back
        // to.
        const int lights = dialog->tabStrip()->currentIndex();
        ASSERT_EQ(dialog->list()->currentRow(), rowOf(*dialog, light));
        QCheckBox* manual = control<QCheckBox>(*dialog, "SSCheck1");
        const bool ticked = manual->isChecked();
        click(*dialog, "SSCheck1");
        dialog->tabStrip()->setCurrentIndex(lights == 0 ? 1 : 0);
        dialog->tabStrip()->setCurrentIndex(lights);
        // The reload chooses the light's line again by itself. That line is the stored assignment,
        // so loading its delays afresh would bring back the old state of the box.
        ASSERT_EQ(dialog->list()->currentRow(), rowOf(*dialog, light));
        EXPECT_EQ(manual->isChecked(), !ticked) << step.stored;
        // The click reversed the box, so the fields are now open exactly when it was ticked
        // before.
        EXPECT_EQ(control<QLineEdit>(*dialog, "Text2(0)")->isEnabled(), ticked) << step.stored;
        click(*dialog, "SSCommand1(0)");
        EXPECT_EQ(cellOf(sw).Property2, step.after) << step.stored;
    }
}

// Parts of a delay are checked when the box is left, while letters are kept out as they are typed,
// so the two need different ways of entering text.
TEST_F(AssignmentTest, DelayBoxesRefuseWhatIsOutOfRange) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At light = put("Red Pilot Light", {1, 1, 4}, "RUN");
    const At sw = put("NO Toggle Switch", {2, 1, 1});
    auto dialog = assignmentDialog(sw);
    EXPECT_FALSE(control<QLineEdit>(*dialog, "Text1(0)")->isEnabled()) << "no parent chosen yet";
    pick(*dialog, light);
    EXPECT_TRUE(control<QLineEdit>(*dialog, "Text1(0)")->isEnabled());
    host.clearRecords();
    QLineEdit* hours = control<QLineEdit>(*dialog, "Text1(0)");
    typeAndLeave(*hours, QStringLiteral("25"));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Maximum hours is 23");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style & qv::mb::kIconMask, qv::mb::kIconInformation);
    EXPECT_EQ(hours->text(), QStringLiteral("0")) << "the text it had when it got the focus";

    // The columns are the box, the text typed, the message expected, with null for a value that is
    // accepted, and the text in the box afterwards.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"Text1(1)", "60", "Maximum minutes is 59", "0"},
        {"Text1(2)", "75", "Maximum seconds is 59", "0"},
        {"Text2(0)", "24", "Maximum hours is 23", "0"},
        {"Text1(3)", "99", nullptr, "99"},  // hundredths: two digits are the limit
        {"Text1(0)", "23", nullptr, "23"},
        {"Text1(1)", "", nullptr, "0"},
        {"Text1(2)", "00", nullptr, "0"},
    };
    // The cases share one dialog and run in order. A refused value goes back to what the box held
    // before, so the expected "0" relies on no earlier case having left another value in that box.
    for (const auto& [name, typed, message, after] : cases) {
        host.clearRecords();
        QLineEdit* box = control<QLineEdit>(*dialog, QString::fromLatin1(name));
        typeAndLeave(*box, QString::fromLatin1(typed));
        if (message) {
            ASSERT_EQ(host.messageBoxes().size(), 1u) << name;
            EXPECT_EQ(host.messageBoxes()[0].text, message);
        } else {
            EXPECT_TRUE(host.messageBoxes().empty()) << name;
        }
        EXPECT_EQ(box->text(), QString::fromLatin1(after)) << name;
    }
    // Only digits get in.
    QLineEdit* minutes = control<QLineEdit>(*dialog, "Text1(1)");
    // These are real key presses, unlike the texts set at once above, so the box filters them one
    // by one: of "4a.5" the 4 and the 5 are left.
    minutes->clear();
    QTest::keyClicks(minutes, QStringLiteral("4a.5"));
    EXPECT_EQ(minutes->text(), QStringLiteral("45"));
}

// Common points have no parent and child: the members are equal and hold the same positive group
// number.
TEST_F(AssignmentTest, CommonPointsJoinAndLeaveGroups) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At a = put("Common Point", {1, 1, 1}), b = put("Common Point", {1, 1, 3});
    const At c = put("Common Point", {2, 1, 1}), d = put("Common Point", {2, 1, 3});
    auto dialog = assignmentDialog(b);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Common Point Group Assignment"));
    EXPECT_EQ(text(*dialog, "SSPanel2(0)"), QStringLiteral("Group"));
    EXPECT_EQ(text(*dialog, "SSPanel1(2)"), QStringLiteral("<No Assignment>"));
    // The list offers the three other points; the cell the dialog was opened for is not among
    // them.
    ASSERT_EQ(dialog->listItems().size(), 3u);
    EXPECT_EQ(dialog->listItems()[0].First, "<Not Assigned>");
    pick(*dialog, a);
    click(*dialog, "SSCommand1(0)");
    // Neither point had a group, so storing makes one and enters both, the picked one included.
    EXPECT_EQ(cellOf(a).AssignmentPtr, 1);
    EXPECT_EQ(cellOf(b).AssignmentPtr, 1);
    assign(d, c);
    EXPECT_EQ(cellOf(c).AssignmentPtr, 2);
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPTYPES(0), 2);

    // A member of the same group: nothing changes.
    app->ClearDiagramModified();
    auto same = assignmentDialog(b);
    EXPECT_EQ(text(*same, "SSPanel1(2)"), QStringLiteral("Group 1"));
    // The star marks a line of the child's present group, and the rest of the column is the
    // group's number.
    EXPECT_EQ(same->listItems()[static_cast<size_t>(rowOf(*same, a))].First, "* 1");
    EXPECT_EQ(same->list()->currentRow(), rowOf(*same, a));
    same->show();
    saveWindowShot(*same, "contact_assignment_common_points");
    click(*same, "SSCommand1(0)");
    EXPECT_EQ(same->result(), qv::app::AssignmentResult::Unchanged);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);

    // Out of a group of two into the other group: the old one goes.
    assign(b, c);
    // A group of one joins nothing, so a is released as well and group 1 disappears. The group of
    // c and d moves from 2 to 1 and takes b in.
    EXPECT_EQ(cellOf(a).AssignmentPtr, 0);
    EXPECT_EQ(cellOf(b).AssignmentPtr, cellOf(c).AssignmentPtr);
    EXPECT_EQ(cellOf(d).AssignmentPtr, cellOf(c).AssignmentPtr);
    EXPECT_EQ(cellOf(c).AssignmentPtr, 1) << "renumbered";
    // Four records less those of a and b, plus the new one of b, leave three.
    EXPECT_EQ(GETUBCOMMONPOINTS(), 3);
}

// A new group needs two records: with room for one only, the parent is not
// left alone in a group of its own.
TEST_F(AssignmentTest, CommonPointGroupsCheckTheirRoomFirst) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At a = put("Common Point", {1, 1, 1}), b = put("Common Point", {1, 1, 3});
    // With this size a check made record by record would let a in and then refuse b, so the room
    // for both has to be tested beforehand.
    RESIZECOMMONPOINTARRAY(32668);
    host.clearRecords();
    assign(b, a);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, qv::app::kCommonPointLimitText);
    EXPECT_EQ(cellOf(a).AssignmentPtr, 0);
    EXPECT_EQ(cellOf(b).AssignmentPtr, 0);
    EXPECT_EQ(GETUBCOMMONPOINTS(), 32668);
}

// Set type 1 opens the dialog for grouping switches, not for giving one a reaction. The two are
// stored apart, so a switch can have a group and a reaction at once.
TEST_F(AssignmentTest, SwitchesFormAGroupNumberedByTheNextFreeNumber) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At s1 = put("NO Toggle Switch", {1, 1, 1}, "S1"), s2 = put("NC Toggle Switch", {1, 1, 3}, "S2");
    const At s3 = put("NO Limit Switch", {2, 1, 1}, "S3");
    auto dialog = assignmentDialog(s2, 1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Switch Grouping"));
    EXPECT_FALSE(control<QWidget>(*dialog, "SSFrame1(1)")->isVisibleTo(dialog.get()));
    pick(*dialog, s1);
    dialog->show();
    saveWindowShot(*dialog, "contact_assignment_switch_grouping");
    click(*dialog, "SSCommand1(0)");
    // The number is positive in both cells, as with common points, and the switch picked from the
    // list joins along with the one the dialog was opened for.
    EXPECT_EQ(cellOf(s1).Assignment2Ptr, 1);
    EXPECT_EQ(cellOf(s2).Assignment2Ptr, 1);
    EXPECT_EQ(GETUBSWITCHGROUP(), 2);
    // Opened again, the present group's line is the chosen one.
    auto again = assignmentDialog(s3, 1);
    // S3 belongs to no group yet, so no line is chosen for it.
    EXPECT_EQ(again->list()->currentRow(), -1);
    assign(s3, s2, 1);
    EXPECT_EQ(cellOf(s3).Assignment2Ptr, 1);
    auto third = assignmentDialog(s3, 1);
    EXPECT_EQ(text(*third, "SSPanel1(2)"), QStringLiteral("Group 1"));
    // S3 was joined by way of S2, but the dialog chooses the line of S1, the first of the group in
    // the list.
    EXPECT_EQ(third->list()->currentRow(), rowOf(*third, s1));
}

// A switch group shares one reaction: assigning a member takes the
// reaction off the member that had it.
TEST_F(AssignmentTest, ASwitchGroupSharesOneReaction) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At s1 = put("NO Toggle Switch", {1, 1, 1}, "S1"), s2 = put("NO Toggle Switch", {2, 1, 1}, "S2");
    const At red = put("Red Pilot Light", {1, 1, 4}, "RED"), green = put("Green Pilot Light", {2, 1, 4}, "GREEN");
    // The switches are grouped before either has a reaction, so the reaction given to S1 below is
    // the first the group gets.
    assign(s2, s1, 1);
    ASSERT_EQ(cellOf(s2).Assignment2Ptr, 1);
    auto dialog = assignmentDialog(s1);
    pick(*dialog, red);
    setBoxes(*dialog, "Text1", {0, 0, 3, 0});
    click(*dialog, "SSCommand1(0)");
    EXPECT_EQ(cellOf(s1).AssignmentPtr, -cellOf(red).AssignmentPtr);
    EXPECT_EQ(cellOf(s1).Property1, 3.0f);

    assign(s2, green);
    EXPECT_EQ(cellOf(s1).AssignmentPtr, 0) << "the group's reaction moved";
    // The delay goes together with the reaction, or S1 would keep 3 seconds that belong to
    // nothing.
    EXPECT_EQ(cellOf(s1).Property1, 0.0f);
    EXPECT_EQ(cellOf(red).AssignmentPtr, 0) << "a group left without children goes";
    EXPECT_EQ(cellOf(s2).AssignmentPtr, -cellOf(green).AssignmentPtr);
    // What is left is the record of S2 under the green light.
    EXPECT_EQ(GETUBLADASSIGNMENT(), 1);
}

// Two switches with a reaction each, grouped afterwards: modifying either
// one's reaction leaves no record of it behind in its old light's group.
TEST_F(AssignmentTest, AGroupedSwitchWithAReactionOfItsOwnKeepsOneRecord) {
    struct Case {
        bool modifySecond;  // the group's second member, whose reaction the group does not lead with
        bool toOwnLight;    // back to the light it had, else to the other one
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    // Each round starts a new diagram, so the counts and numbers asserted below begin afresh.
    for (const Case& c : cases) {
        ASSERT_TRUE(startWithDiagram(4, 5));
        const At s1 = put("NO Toggle Switch", {1, 1, 1}, "S1"), s2 = put("NO Toggle Switch", {2, 1, 1}, "S2");
        const At red = put("Red Pilot Light", {1, 1, 4}, "RED"), green = put("Green Pilot Light", {2, 1, 4}, "GREEN");
        assign(s1, red);
        assign(s2, green);
        // Grouping comes last on purpose: both switches then have a record of their own, and
        // joining them removes neither, as the count of 2 shows.
        assign(s1, s2, 1);
        ASSERT_EQ(cellOf(s1).Assignment2Ptr, 1);
        ASSERT_EQ(cellOf(s2).Assignment2Ptr, 1);
        ASSERT_EQ(GETUBLADASSIGNMENT(), 2);

        const At child = c.modifySecond ? s2 : s1;
        // The first switch's own light is red and the second's is green. Equal flags therefore
        // mean green: second and own, or first and other.
        const At light = (c.toOwnLight == c.modifySecond) ? green : red;
        assign(child, light);
        const std::string name = std::string(c.modifySecond ? "second" : "first") + (c.toOwnLight ? " own" : " other");
        // The engine's records are gathered by walking the range of each group, independently of
        // what the cells claim, so that the two can be compared.
        std::map<std::pair<int32_t, int32_t>, int32_t> records;  // (rung, column) -> group of its record
        for (int32_t g = 1; g <= GETUBLADASSIGNMENTPTRS(); ++g)
            for (int32_t n = GETLADASSIGNMENTPTRSSTART(g); n >= 1 && n <= GETLADASSIGNMENTPTRSEND(g); ++n) {
                LADASSIGNMENT record{};
                GETLADASSIGNMENTSTRUCTURE(n, &record);
                // A position met before means the switch is recorded twice, in one group or in
                // two.
                EXPECT_EQ(records.count({record.Rung, record.Col}), 0u) << name << ": a second record";
                records[{record.Rung, record.Col}] = g;
            }
        // A switch without a record gives 0, which is also what an unassigned cell holds, so one
        // comparison serves both states.
        const auto groupOf = [&records](const At& at) {
            const auto found = records.find({at.rung, at.col});
            return found == records.end() ? 0 : found->second;
        };
        // The map holds one entry per position reached through a range. A larger total would mean
        // a duplicate or a record outside all the groups.
        EXPECT_EQ(static_cast<size_t>(GETUBLADASSIGNMENT()), records.size()) << name;
        EXPECT_EQ(cellOf(child).AssignmentPtr, -cellOf(light).AssignmentPtr) << name;
        EXPECT_EQ(groupOf(child), cellOf(light).AssignmentPtr) << name;
        // Both switches are checked, whichever was modified: the group that holds the record must
        // be the one the cell names with its sign reversed.
        for (const At& sw : {s1, s2}) EXPECT_EQ(groupOf(sw), -cellOf(sw).AssignmentPtr) << name << " " << sw.rung;
        // The member that carried the group's reaction gave it up.
        if (c.modifySecond) {
            // S1 led the group's reaction, so giving S2 a new one takes it away from S1, even when
            // S2 goes back to its own light.
            EXPECT_EQ(cellOf(s1).AssignmentPtr, 0) << name;
        }
    }
}

TEST_F(AssignmentTest, HelpOpensAtEachKindsContext) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At contact = put("NO Contact", {1, 1, 1}), sw = put("NO Toggle Switch", {2, 1, 1});
    const At point = put("Common Point", {3, 1, 1});
    // The switch is listed twice because its set type changes the help page: 7100 for a reaction,
    // 7000 for grouping.
    const std::tuple<At, int32_t, int> kinds[] = {{contact, 0, 7000}, {sw, 0, 7100}, {sw, 1, 7000}, {point, 0, 7200}};
    for (const auto& [child, setType, context] : kinds) {
        auto dialog = assignmentDialog(child, setType);
        int asked = 0;
        // Help is asked for through a signal that carries the context number, so the test can
        // catch it without a help window.
        QObject::connect(dialog.get(), &qv::app::AssignmentDialog::helpRequested, [&](int c) { asked = c; });
        click(*dialog, "SSCommand1(2)");
        EXPECT_EQ(asked, context);
    }
    const At relay = put("Timer Relay", {4, 1, 3});
    qv::app::DelaySettingDialog delays(*app, &window());
    delays.Setup(qv::app::kStandardRelayDelays, relay.rung, relay.layer, relay.col);
    qv::app::ContactLogicDialog logic(*app, &window());
    logic.Setup(relay.rung, relay.layer, relay.col);
    int asked = 0;
    QObject::connect(&delays, &qv::app::DelaySettingDialog::helpRequested, [&](int c) { asked = c; });
    // This handler adds to the number the other one sets. The final sum shows that the second
    // click raised its own signal once and did not raise the first dialog's again.
    QObject::connect(&logic, &qv::app::ContactLogicDialog::helpRequested, [&](int c) { asked += c; });
    click(delays, "SSCommand1(2)");
    EXPECT_EQ(asked, 7300);
    click(logic, "SSCommand1(2)");
    EXPECT_EQ(asked, 7300 + 7400);
}

// One picture per tab of the contact kind, each with its kind of parent.
TEST_F(AssignmentTest, EveryTabOfTheContactKindPictured) {
    // The parents are spread so that none of the eight tabs is empty, and the contact is placed on
    // a rung of its own.
    ASSERT_TRUE(startWithDiagram(12, 5));
    put("Control Relay", {1, 1, 3}, "CR1");
    put("Dry Contact Relay", {2, 1, 3}, "DCR");
    put("Interval Relay", {3, 1, 3}, "TR1");
    put("Recycling Relay", {4, 1, 3}, "FLASHER");
    put("Latching Relay", {5, 1, 3}, "LR1");
    put("Latch/Unlatch Relay", {6, 1, 3}, "LR2");
    put("Alternating Relay", {7, 1, 3}, "ALT");
    put("NO Pushbutton", {8, 1, 3}, "START");
    put("3-Pos Selector, Contact", {9, 1, 3}, "HAND-OFF-AUTO");
    put("8-Position Selector", {9, 1, 4}, "SPEED");
    put("Up Counter", {10, 1, 3}, "BATCH");
    put("Up/Down Counter", {10, 1, 4}, "STOCK");
    const At contact = put("NO Contact", {12, 1, 1});
    auto dialog = assignmentDialog(contact);
    dialog->show();
    static const char* const kNames[8] = {"standard_relays",  "interval_relays",     "recycling_relays",
                                          "latching_relays",  "alternating_relays",  "pushbuttons",
                                          "multi_position_switches", "counters"};
    // Tabs with two items hold two classes of parent, such as the latching and the latch/unlatch
    // relay, so the counts also check that both reach the same tab.
    const size_t counts[8] = {2, 1, 1, 2, 1, 1, 2, 2};
    for (int tab = 0; tab < 8; ++tab) {
        dialog->tabStrip()->setCurrentIndex(tab);
        EXPECT_EQ(dialog->listItems().size(), counts[tab]) << kNames[tab];
        // A line is chosen so that the picture shows the dialog with a parent picked.
        dialog->list()->setCurrentRow(0);
        saveWindowShot(*dialog, std::string("contact_assignment_") + kNames[tab]);
    }
    // A contact of a class 44 head opens on the multi-position tab, one of a
    // counter on the counters tab.
    pick(*dialog, {9, 1, 3});
    // The loop ended on the counters tab, so pick starts over from tab 0 and stops at tab 6, where
    // the selector's line stands.
    click(*dialog, "SSCommand1(0)");
    EXPECT_EQ(assignmentDialog(contact)->tabStrip()->currentIndex(), 6);
    // The contact moves from the selector to the counter, and the tab on the next opening has to
    // follow the new parent.
    assign(contact, {10, 1, 3});
    EXPECT_EQ(assignmentDialog(contact)->tabStrip()->currentIndex(), 7);
}

}  // namespace
