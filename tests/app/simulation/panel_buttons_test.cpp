/*
 * Tests the panel buttons from their texts to their effect in a run. The stored PBASSIGNMENT
 * records are the state shared by all parts: storeButton or the assignment dialog writes one, and
 * the panel window takes its captions and layout from them. The dialog tests add lines from the
 * candidate list to the assignment list, press Ok and read the record back. The last test presses
 * a panel button while the circuit runs and waits for the motor.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "app/core/widgets/unkept_characters.h"
#include "app/simulation/panel_button_assignment_dialog.h"
#include "app/simulation/panel_button_lines.h"
#include "app/simulation/panel_buttons_window.h"
#include "tests/app/marks_outside.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/support/typed_text.h"

namespace {

using namespace qv::app;
using qv::test::RunTest;
using qv::test::saveWindowShot;

// Writes a button's record directly, without the dialog. Each entry is rung, layer, column, class
// type and action. The record has room for ten entries, and the caption is copied without a
// terminator into a field filled with blanks, so it must fit that field.
void storeButton(int32_t n, const char* caption, std::vector<std::array<int32_t, 5>> entries) {
    PBASSIGNMENT record{};
    std::memset(record.Caption, ' ', sizeof record.Caption);
    std::memcpy(record.Caption, caption, std::strlen(caption));
    int32_t i = 0;
    for (const auto& e : entries) {
        // Raised before use, so entries fill the slots from 1, slot 0 stays zero, and Count is
        // also the index of the last entry.
        ++i;
        record.Rung[i] = e[0], record.Layer[i] = e[1], record.Col[i] = e[2];
        record.ClassType[i] = e[3], record.Action[i] = e[4];
    }
    record.Count = i;
    SETPANELBUTTONSTRUCTURE(n, &record);
}

TEST(PanelButtonLines, HeaderAndAssignmentLineFormats) {
    // The last three arguments are rung, layer and column. Layer 1 reads as Horizontal and 0 as
    // Vertical; the kind is put in capitals, the description keeps its case.
    EXPECT_EQ(PanelHeaderLine("Contact", "", 3, 1, 2), "[CONTACT], <No Description Available>, Rung: 3, Column: 2, Horizontal");
    EXPECT_EQ(PanelHeaderLine("Switch", "Pump\r\n  start", 1, 0, 4), "[SWITCH], Pump start, Rung: 1, Column: 4, Vertical");
    EXPECT_EQ(PanelAssignmentLine("[SWITCH], PUMP START, Rung: 1, Column: 4, Horizontal", "Toggle"),
              "[SWITCH], PUMP START, Rung: 1, Column: 4, Horizontal - TOGGLE");
    EXPECT_EQ(PanelActionLine("Next Position"), "   - Next Position");
}

TEST(PanelButtonLines, EveryRunOfWhiteSpaceBecomesOneBlank) {
    EXPECT_EQ(OneLineDescription("A   B"), "A B");  // an odd run joins the words once
    EXPECT_EQ(OneLineDescription("A    B"), "A B");
    // White space alone counts as no description, the same as an empty text.
    EXPECT_EQ(OneLineDescription(" \r\n "), "<No Description Available>");
}

TEST(PanelButtonLines, ActionsOfEachKind) {
    // An action code has a meaning only together with its kind: 1 is Deactivate for a contact but
    // Previous Position for a multi-position head, which has no text for 0.
    EXPECT_EQ(PanelActionText(PanelDeviceKind::Contact, 1), "Deactivate");
    EXPECT_EQ(PanelActionText(PanelDeviceKind::MultiPositionHead, 0), "");
    EXPECT_EQ(PanelActionText(PanelDeviceKind::MultiPositionHead, 1), "Previous Position");
    EXPECT_EQ(PanelActionText(PanelDeviceKind::PushbuttonHead, 2), "Press Button");
    EXPECT_EQ(StoredClassTypeOf(PanelDeviceKindOf(14)), 14);
    EXPECT_EQ(StoredClassTypeOf(PanelDeviceKindOf(10)), 10);
}

TEST(PanelButtonRecord, InterfaceLayout) {
    // The offsets follow from five arrays of eleven four-byte numbers: three of them end at 132,
    // the fourth at 176, the fifth at 220. The caption takes the 96 bytes up to 316, and Count
    // ends the record at 320. A field added or resized moves all that follow it.
    EXPECT_EQ(sizeof(PBASSIGNMENT), 320u);
    EXPECT_EQ(offsetof(PBASSIGNMENT, ClassType), 132u);
    EXPECT_EQ(offsetof(PBASSIGNMENT, Action), 176u);
    EXPECT_EQ(offsetof(PBASSIGNMENT, Caption), 220u);
    EXPECT_EQ(offsetof(PBASSIGNMENT, Count), 316u);
    EXPECT_EQ(sizeof(PBASSIGNMENT_PACKED), 153u);
}

TEST_F(RunTest, CaptionsAndLayoutsOfThePanelButtonsWindow) {
    RunInterface& run = openCircuit();
    // Three cases of caption: no entries and no caption shows the button's number counted from 1,
    // entries without a caption show the placeholder, and a caption is shown without its outer
    // blanks.
    storeButton(4, "", {});
    storeButton(5, "", {{1, 1, 2, 14, 2}});
    storeButton(6, "  Pump Start  ", {{1, 1, 2, 14, 2}});
    run.ShowPanelButtons(true);
    PanelButtonsWindow& panel = run.panelButtons();
    EXPECT_EQ(panel.windowTitle(), "Panel Buttons");
    EXPECT_EQ(find<QPushButton>("pnlPanelButton(4)")->text(), "(Panel Button 5)");
    EXPECT_EQ(panel.button(5)->text(), "[No Description Set]");
    EXPECT_EQ(panel.button(6)->text(), "Pump Start");
    EXPECT_EQ(panel.height(), 5 * PanelButtonsWindow::kButtonHeight + 2);
    saveWindowShot(panel, "panel_buttons_design");

    // Mode 1 hides buttons without entries and cuts the window after the last row that has an
    // assigned one.
    panel.SetDisplayMode(1);  // buttons 5 and 6: row 2
    EXPECT_EQ(panel.height(), 2 * PanelButtonsWindow::kButtonHeight + 2);
    EXPECT_FALSE(panel.button(4)->isVisible());
    EXPECT_TRUE(panel.button(6)->isVisible());
    saveWindowShot(panel, "panel_buttons_run");

    // With all twenty cleared, the one button stored next decides the height. There are four to a
    // row, so 19 / 4 + 1 gives row 5 and 0 / 4 + 1 gives row 1. SetDisplayMode is called after
    // each change so that the layout is worked out from the new records.
    for (int32_t n = 0; n < 20; ++n) storeButton(n, "", {});
    storeButton(19, "Last", {{1, 1, 2, 14, 2}});
    panel.SetDisplayMode(1);
    EXPECT_EQ(panel.height(), 5 * PanelButtonsWindow::kButtonHeight + 2);
    storeButton(19, "", {});
    storeButton(0, "First", {{1, 1, 2, 14, 2}});
    panel.SetDisplayMode(1);
    EXPECT_EQ(panel.height(), 1 * PanelButtonsWindow::kButtonHeight + 2);
    storeButton(0, "", {});
    panel.SetDisplayMode(1);
    EXPECT_EQ(panel.height(), 1 * PanelButtonsWindow::kButtonHeight + 2) << "one row when none is assigned";
}

TEST_F(RunTest, InDesignAPressOpensTheAssignmentOnlyForTheLeftButtonOrSpace) {
    RunInterface& run = openCircuit();
    run.ShowPanelButtons(true);
    std::vector<int32_t> opened;
    // Stands in for the dialog and notes the button numbers, so no modal window holds up the test.
    run.panelButtons().openAssignment = [&](int32_t n) { opened.push_back(n); };
    QTest::mouseClick(run.panelButtons().button(3), Qt::RightButton);
    QTest::mouseClick(run.panelButtons().button(3), Qt::MiddleButton);
    QTest::mouseClick(run.panelButtons().button(3), Qt::LeftButton);
    run.panelButtons().button(7)->setFocus();
    QTest::keyClick(run.panelButtons().button(7), Qt::Key_Space);
    EXPECT_EQ(opened, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(app->run.PanelButtonBusy[3], 0) << "the busy flags are cleared afterwards";
}

class AssignmentDialogTest : public RunTest {
protected:
    // Finds the first line with exactly this text. ADD_FAILURE does not stop the test, so a caller
    // must check for -1 before using the row.
    int rowOf(QListWidget* list, const std::string& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().toStdString() == text) return i;
        ADD_FAILURE() << "no line " << text;
        return -1;
    }
    // Makes the row both current and selected, since a list keeps the two apart. The row must
    // exist, as item() gives null otherwise.
    void select(QListWidget* list, int row) {
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
    std::string lastMessage() { return host.messageBoxes().empty() ? "" : host.messageBoxes().back().text; }
};

TEST_F(AssignmentDialogTest, CandidatesAddItemChecksAndOk) {
    openCircuit();
    // Opened as its launcher opens it: inside an edit.
    const qv::test::AsItsLauncher launcher(*app);
    PanelButtonAssignmentDialog dialog(*app, &window());
    dialog.Setup(2);
    QListWidget* from = dialog.candidates();
    QListWidget* to = dialog.assignments();
    EXPECT_EQ(from->item(0)->text(), "[PUSHBUTTON CONTROL HEAD], STOP, Rung: 1, Column: 1, Horizontal");
    EXPECT_EQ(from->item(1)->text(), "   - Press Button");
    // The actions stand below their header, so rows are counted from it: +1 is Toggle and +3 is
    // Activate, stored further down as actions 0 and 2.
    const int contactHeader = rowOf(from, "[CONTACT], <No Description Available>, Rung: 2, Column: 2, Horizontal");
    ASSERT_GE(contactHeader, 0);
    EXPECT_EQ(from->item(contactHeader + 1)->text(), "   - Toggle");
    EXPECT_EQ(from->item(contactHeader + 3)->text(), "   - Activate");

    // Clears the selection and the current row alike, so that the button finds no line at all to
    // add.
    from->clearSelection();
    from->setCurrentItem(nullptr);
    QTest::mouseClick(dialog.findChild<QPushButton*>("ssCommand2"), Qt::LeftButton);
    EXPECT_EQ(lastMessage(), kSelectFirstText);
    select(from, contactHeader);
    dialog.AddItem();
    EXPECT_EQ(lastMessage(), kHeaderLineText);
    EXPECT_EQ(to->count(), 0);

    // A pushbutton alone, then nothing more.
    select(from, 1);
    dialog.AddItem();
    ASSERT_EQ(to->count(), 1);
    EXPECT_EQ(to->item(0)->text(), "[PUSHBUTTON CONTROL HEAD], STOP, Rung: 1, Column: 1, Horizontal - PRESS BUTTON");
    select(from, contactHeader + 1);
    dialog.AddItem();
    EXPECT_EQ(lastMessage(), kPushbuttonAloneText);
    select(to, 0);
    dialog.DeleteItem();
    EXPECT_EQ(to->count(), 0);

    // Contacts up to ten; a pushbutton is refused among them.
    select(from, contactHeader + 3);
    dialog.AddItem();
    select(from, 1);
    dialog.AddItem();
    EXPECT_EQ(lastMessage(), kPushbuttonMixedText);
    // The same line may be added again and again: one Activate and nine Toggles make the ten that
    // a record can hold.
    for (int i = 0; i < 9; ++i) {
        select(from, contactHeader + 1);
        dialog.AddItem();
    }
    EXPECT_EQ(to->count(), 10);
    select(from, contactHeader + 2);
    dialog.AddItem();
    EXPECT_EQ(lastMessage(), kTenAssignmentsText);
    EXPECT_EQ(to->count(), 10);

    select(to, 0);
    // Moves the Activate line down one place and keeps it current, so a Toggle now comes first.
    // The stored order below depends on this.
    dialog.MoveItem(1);
    EXPECT_EQ(to->currentRow(), 1);
    EXPECT_EQ(to->item(1)->text(), "[CONTACT], <No Description Available>, Rung: 2, Column: 2, Horizontal - ACTIVATE");
    // The lines below move up after each deletion, so row 2 is deleted every time. 10 - 8 leaves
    // the Toggle and the Activate.
    for (int i = 0; i < 8; ++i) {
        select(to, 2);
        dialog.DeleteItem();
    }
    dialog.label()->setText(QStringLiteral("  Seal  "));
    saveWindowShot(dialog, "panel_button_assignment");
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);

    PBASSIGNMENT record{};
    GETPANELBUTTONSTRUCTURE(2, &record);
    // Ok trims the blanks around Seal, and the rest of the field is filled with blanks, not zeros.
    EXPECT_EQ(std::string(record.Caption, 4), "Seal");
    EXPECT_EQ(record.Caption[4], ' ');
    EXPECT_EQ(record.Count, 2);
    EXPECT_EQ(record.ClassType[1], 10);
    EXPECT_EQ(record.Action[1], 0);
    EXPECT_EQ(record.Action[2], 2);
    EXPECT_EQ(record.Rung[2], 2);
    EXPECT_EQ(record.Layer[2], 1);
    EXPECT_EQ(record.Col[2], 2);
    // Slots after Count are stored as zero.
    EXPECT_EQ(record.ClassType[3], 0);

    // Opened again it shows the stored lines.
    PanelButtonAssignmentDialog again(*app, &window());
    again.Setup(2);
    EXPECT_EQ(again.label()->text(), "Seal");
    ASSERT_EQ(again.assignments()->count(), 2);
    EXPECT_EQ(again.assignments()->item(0)->text(),
              "[CONTACT], <No Description Available>, Rung: 2, Column: 2, Horizontal - TOGGLE");
}

TEST_F(AssignmentDialogTest, ACaptionsLettersThatCannotBeKeptAreToldBeforeItIsStored) {
    openCircuit();
    // Boxes recorded while the circuit opened must not count in the size checked below.
    host.clearRecords();
    // Opened as its launcher opens it: inside an edit.
    const qv::test::AsItsLauncher launcher(*app);
    PanelButtonAssignmentDialog dialog(*app, &window());
    dialog.Setup(3);
    dialog.label()->clear();
    qv::test::typeText(dialog.label(), QStringLiteral("\u041D\u0430\u0441\u043E\u0441 1"));  // "Насос 1"
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // The message names only the letters that are lost; the blank and the 1 are kept. The caption
    // is stored all the same, with a question mark for each of the five letters.
    EXPECT_EQ(host.messageBoxes()[0].text, UnkeptCharactersMessage("\u041D\u0430\u0441\u043E\u0441"));
    PBASSIGNMENT record{};
    GETPANELBUTTONSTRUCTURE(3, &record);
    EXPECT_EQ(std::string(record.Caption, 8), "????? 1 ");
}

// The caption's sixty letters count as stored: letters pasted as a base and
// a combining mark count once, and all sixty are kept.
TEST_F(AssignmentDialogTest, ACaptionPastedWithCombiningMarksKeepsItsSixtyLetters) {
    openCircuit();
    host.clearRecords();
    // Opened as its launcher opens it: inside an edit.
    const qv::test::AsItsLauncher launcher(*app);
    PanelButtonAssignmentDialog dialog(*app, &window());
    dialog.Setup(3);
    dialog.label()->clear();
    QString pasted;
    for (int i = 0; i < 11; ++i) pasted += QString::fromUtf8("Mu\xCC\x88hle");  // 55 letters, 66 characters
    // 66 characters and the five of " Pump" make 71, over the limit if marks counted on their own.
    // Composed, they are 55 + 5 = 60 and just fit.
    dialog.label()->insert(pasted + QStringLiteral(" Pump"));
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    EXPECT_TRUE(host.messageBoxes().empty());
    PBASSIGNMENT record{};
    GETPANELBUTTONSTRUCTURE(3, &record);
    std::string expected;
    // In the record the letter and its mark are the single byte FC. The escape ends before the h,
    // which is no hex digit.
    for (int i = 0; i < 11; ++i) expected += "M\xFChle";
    EXPECT_EQ(std::string(record.Caption, 60), expected + " Pump");
}

TEST_F(AssignmentDialogTest, AnEntryWhoseCellChangedIsDropped) {
    openCircuit();
    // The first entry names a contact, type 10, where the circuit has a pushbutton, so Setup
    // leaves it out. The second matches its cell and becomes the only line.
    storeButton(1, "Two", {{1, 1, 2, 10, 0}, {1, 1, 1, 14, 2}});  // cell 1,2 holds a pushbutton
    // Opened as its launcher opens it: inside an edit.
    const qv::test::AsItsLauncher launcher(*app);
    PanelButtonAssignmentDialog dialog(*app, &window());
    dialog.Setup(1);
    ASSERT_EQ(dialog.assignments()->count(), 1);
    EXPECT_EQ(dialog.assignments()->item(0)->text().toStdString().rfind("[PUSHBUTTON CONTROL HEAD], STOP", 0), 0u);
}

// A panel button assigned to START starts the motor during a run.
TEST_F(RunTest, APanelButtonPressesStartDuringARun) {
    RunInterface& run = openCircuit();
    storeButton(0, "Start", {{1, 1, 2, 14, 2}});
    run.ShowPanelButtons(true);
    QWidget* image = find("PowerSwitchImage(0)");
    pointAt(QPoint(2, 2));
    bool ran = false;
    int waited = 0;
    // The steps run in turn while the mouse press further down is still inside the run. A step
    // that returns false is tried again; the last one presses the power switch a second time,
    // which ends the run and lets the first press return.
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            EXPECT_FALSE(run.panelButtons().button(1)->isVisible()) << "run layout";
            QTest::mouseClick(run.panelButtons().button(0), Qt::LeftButton);
            return true;
        },
        [&] {
            // The motor needs some passes to start, so this waits for the lowest status bit. At
            // the 200th try it goes on regardless, so the power is still switched off and the test
            // fails on ran instead of hanging.
            if (!((simtest::status(motor) & 1) != 0) && ++waited < 200) return false;
            ran = (simtest::status(motor) & 1) != 0;
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(run.panelButtons().button(1)->isVisible()) << "edit layout after the run";
}

}  // namespace
