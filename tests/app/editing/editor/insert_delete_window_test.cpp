/*
 * Drives the Insert/Delete window through real widgets and key events and checks the result in
 * three places: the cells of the diagram, the message boxes the host recorded and the caption of
 * the Undo action. The fixture makes a small diagram with one contact and opens the window; a test
 * then sets the two pairs of choices, puts a number in the box and acts by button or Enter. Where
 * the contact stands afterwards tells which rung or column was acted on, if any. Recorded messages
 * pile up, so a test that counts them after earlier actions clears them first.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <string>
#include <utility>

#include "app/editing/cells/cell_placement.h"
#include "app/editing/editor/insert_delete_window.h"
#include "engine/rungcore.h"
#include "tests/app/core/widgets/told_at_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::test::EditingTest;

// Starts the tests here on a diagram of 50 rungs and 6 columns with a contact on rung 4, column 2,
// and the window open. Both the ranges expected (1 to 49, 1 to 5) and the cells looked at follow
// from these numbers, so changing the setup changes the expected values throughout.
class InsertDeleteWindowTest : public EditingTest {
protected:
    // A skip or a failed assertion in the base setup returns only from the base function, so the
    // skip is asked about before the diagram is touched. The contact goes in before the window
    // opens. Tests later expect the Undo caption to read "Can't Undo" with this contact in place,
    // so placing it must leave no edit to undo.
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(50, 6));
        const qv::app::LibraryPick pick = standardPick("NO Contact");
        contact = qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 4, 1, 2, 0, 1, &pick); });
        ASSERT_GT(contact, 0);
        dialog = editor->ShowInsertDeleteWindow();
        ASSERT_NE(dialog, nullptr);
    }

    // Finds a control by object name and type in the window that dialog points to now. The result
    // is null when either does not match, and callers use it unchecked, so a renamed control stops
    // the test run rather than failing one check. In the names used here optColRung(0) is rungs
    // and (1) columns, optInsertDelete(0) is insert and (1) delete.
    template <class T>
    T* control(const char* name) {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }

    // Replaces what the box holds by key events, so the box judges each character as it would a
    // user's: "99x" leaves "99". The box is emptied first, whatever it held, and an empty text
    // therefore just leaves it empty.
    void typeNumber(const QString& text) {
        QLineEdit* box = control<QLineEdit>("Text1");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        box->clear();
        QTest::keyClicks(box, text);
    }

    // The window the helpers work on. A test that closes the window and asks for it again stores
    // the new pointer here before it calls control.
    qv::app::InsertDeleteWindow* dialog = nullptr;
    // The symbol number that setup got for the contact, above zero. Cells are compared with it, so
    // a check proves that this very contact is there; an empty cell reads 0 and a line cell -1.
    int32_t contact = 0;
};

// The maximum shown is one less than the size of the diagram: 50 rungs give 49, 6 columns give 5.
// The caption of the action button is made from both choices, so changing the two turns "Insert
// Rung" into "Delete Column".
TEST_F(InsertDeleteWindowTest, StartsOnInsertRungWithTheMaximumShown) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Insert/Delete Rungs And Columns"));
    EXPECT_TRUE(control<QRadioButton>("optInsertDelete(0)")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optColRung(0)")->isChecked());
    EXPECT_EQ(control<QPushButton>("SSCommand1(0)")->text(), QStringLiteral("Insert Rung"));
    EXPECT_EQ(control<QLabel>("SSPanel1(2)")->text(), QStringLiteral("(Maximum = 49)"));
    EXPECT_EQ(control<QLabel>("SSPanel1(1)")->text(), QStringLiteral("Number:"));
    EXPECT_TRUE(control<QCheckBox>("SSCheck1")->isChecked());
    EXPECT_TRUE(control<QLabel>("SSPanel1(0)")->text().startsWith(QStringLiteral("Enter the rung or column number")));
    qv::test::saveWindowShot(*dialog, "editing_insert_delete_window");

    control<QRadioButton>("optColRung(1)")->click();
    control<QRadioButton>("optInsertDelete(1)")->click();
    EXPECT_EQ(control<QPushButton>("SSCommand1(0)")->text(), QStringLiteral("Delete Column"));
    EXPECT_EQ(control<QLabel>("SSPanel1(2)")->text(), QStringLiteral("(Maximum = 5)"));
    // The choices come back at the next opening.
    dialog->close();
    // Lets whatever the close has queued run before the window is asked for again.
    QApplication::processEvents();
    dialog = editor->ShowInsertDeleteWindow();
    EXPECT_TRUE(control<QRadioButton>("optColRung(1)")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optInsertDelete(1)")->isChecked());
}

// Edit > Insert/Delete while the window is open and the main window has the
// keyboard: the window takes it back as the user left it.
TEST_F(InsertDeleteWindowTest, AskedForWhileOpenItTakesTheKeyboardAsLeft) {
    // Activation comes back from the window system some time after it is asked for, so this keeps
    // processing events until the window is active and gives false when the wait runs out.
    const auto activeBecomes = [](QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    };
    ASSERT_TRUE(activeBecomes(dialog));
    control<QRadioButton>("optColRung(1)")->click();
    typeNumber(QStringLiteral("3"));
    QWidget* main = dialog->parentWidget();
    main->activateWindow();
    ASSERT_TRUE(activeBecomes(main));
    // The same pointer back means that the open window was brought forward and no second one made;
    // the choice and the 3 checked below would be lost with a new one.
    EXPECT_EQ(editor->ShowInsertDeleteWindow(), dialog);
    EXPECT_TRUE(activeBecomes(dialog));
    EXPECT_TRUE(control<QRadioButton>("optColRung(1)")->isChecked());
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("3"));
}

// The window asks for a number: each way the user asks for it, what is typed
// at once goes into its Number box, over what it held, the choices as the
// user left them.
TEST_F(InsertDeleteWindowTest, AskedForItTakesTheNumberTypedAtOnce) {
    // Read once, before the loop closes and reopens the window. The lambdas below reach dialog
    // through the fixture, so they act on the pointer stored by the round before.
    QWidget* main = dialog->parentWidget();
    const auto activeBecomes = [](QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    };
    control<QRadioButton>("optColRung(1)")->click();
    control<QRadioButton>("optInsertDelete(1)")->click();
    const struct {
        const char* way;
        // Brings about the situation the row names, just before the window is asked for. An
        // assertion that fails inside it leaves only the lambda, so the loop still goes on to its
        // own checks.
        std::function<void()> before;
        // Differs from row to row, so a number left from the round before, or one typed beside it
        // ("54" for 4 over 5), does not pass.
        const char* typed;
    } ways[] = {
        {"opened", [] {}, "5"},
        {"asked for again, the keyboard left on a choice and the main window active",
         [&] {
             control<QRadioButton>("optInsertDelete(1)")->setFocus();
             main->activateWindow();
             ASSERT_TRUE(activeBecomes(main));
         },
         "4"},
        {"asked for again from the window itself, the keyboard on its check box",
         [&] { control<QCheckBox>("SSCheck1")->setFocus(); }, "3"},
        {"closed and opened again",
         [&] {
             dialog->close();
             QApplication::processEvents();
         },
         "2"},
    };
    for (const auto& way : ways) {
        way.before();
        dialog = editor->ShowInsertDeleteWindow();
        ASSERT_NE(dialog, nullptr) << way.way;
        ASSERT_TRUE(activeBecomes(dialog)) << way.way;
        QApplication::processEvents();
        QLineEdit* number = control<QLineEdit>("Text1");
        EXPECT_EQ(QApplication::focusWidget(), number) << way.way;
        // The keys go to whichever widget has the focus, not to the box by name; with the focus
        // elsewhere the digit would miss the box and the next check would show it.
        if (QWidget* focus = QApplication::focusWidget()) QTest::keyClicks(focus, QString::fromLatin1(way.typed));
        EXPECT_EQ(number->text(), QString::fromLatin1(way.typed)) << way.way;
        EXPECT_TRUE(control<QRadioButton>("optColRung(1)")->isChecked()) << way.way;
        EXPECT_TRUE(control<QRadioButton>("optInsertDelete(1)")->isChecked()) << way.way;
        EXPECT_EQ(control<QPushButton>("SSCommand1(0)")->text(), QStringLiteral("Delete Column")) << way.way;
    }
}

// A number typed for rungs (maximum 49) stays in the box when the kind
// changes to columns (maximum 5): the action refuses it.
TEST_F(InsertDeleteWindowTest, TheActionChecksTheNumberAgainstTheKindChosenNow) {
    // A line cell in the last column that can be chosen. Were 40 cut down to 5, a column inserted
    // there would leave the contact in column 2 alone, and only this cell would move, from 5 to 6.
    qv::test::byHand([&] { return qv::app::PlaceLineCell(*app, 4, 1, 5, 1); });
    typeNumber(QStringLiteral("40"));
    ASSERT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("40"));
    control<QRadioButton>("optColRung(1)")->click();
    ASSERT_EQ(control<QLabel>("SSPanel1(2)")->text(), QStringLiteral("(Maximum = 5)"));
    host.clearRecords();
    control<QPushButton>("SSCommand1(0)")->click();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Please enter a column number from 1 to 5.");
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 2), contact) << "nothing moved";
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 5), -1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 6), 0);
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("Can't Undo"));
    EXPECT_EQ(control<QLineEdit>("Text1")->selectedText(), QStringLiteral("40")) << "selected for the next try";
}

// A number past the maximum stands as typed, and the action tells it with
// the numbers it takes: never cut short into a number within the maximum
// ("1" of a typed 10) that the action would then take. Nothing is inserted
// or deleted, Undo stays as it was, the number is selected to be typed over.
TEST_F(InsertDeleteWindowTest, ANumberPastTheMaximumIsToldWithTheRange) {
    QLineEdit* box = control<QLineEdit>("Text1");
    // The wrong numbers are picked so that a shortened one would be accepted: "490" without its
    // last digit is 49. 50 and 6 are the first numbers past each maximum, 0 lies just below the
    // range, and "99x" has a letter the box drops.
    const struct {
        bool column, remove, byEnter;
        const char* typed;
        const char* told;
    } cases[] = {
        {false, true, true, "50", "Please enter a rung number from 1 to 49."},
        {false, false, false, "99x", "Please enter a rung number from 1 to 49."},
        {false, true, false, "490", "Please enter a rung number from 1 to 49."},
        {true, true, true, "10", "Please enter a column number from 1 to 5."},
        {true, false, false, "6", "Please enter a column number from 1 to 5."},
        {false, true, true, "0", "Please enter a rung number from 1 to 49."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        control<QRadioButton>(c.column ? "optColRung(1)" : "optColRung(0)")->click();
        control<QRadioButton>(c.remove ? "optInsertDelete(1)" : "optInsertDelete(0)")->click();
        typeNumber(QString::fromLatin1(c.typed));
        const QString typed = QString::fromLatin1(c.typed).remove(QLatin1Char('x'));
        EXPECT_EQ(box->text(), typed) << "the digits as typed; letters never pass";
        host.clearRecords();
        if (c.byEnter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            control<QPushButton>("SSCommand1(0)")->click();
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, c.told);
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 2), contact) << "nothing moved";
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 2), 0);
        // The contact alone cannot show every edit: deleting rung 49 leaves rung 4 where it is.
        // The Undo caption would change even then.
        EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("Can't Undo"));
        EXPECT_EQ(box->selectedText(), typed) << "selected for the next try";
    }
    // Within the maximum the same typing acts.
    control<QRadioButton>("optColRung(0)")->click();
    control<QRadioButton>("optInsertDelete(0)")->click();
    typeNumber(QStringLiteral("4"));
    host.clearRecords();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(host.messageBoxes().empty());
    // An insert at 4 pushes rung 4 itself down, so the contact is now on rung 5.
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(5, 1, 2), contact);
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("&Undo Insert Rung"));
}

// A paste the Number box refuses is told at the box with the range the
// action would tell, the box keeping the number it showed; Enter then acts
// on that number, the user having been told.
TEST_F(InsertDeleteWindowTest, APasteTheNumberBoxRefusesIsToldWithTheRange) {
    QLineEdit* box = control<QLineEdit>("Text1");
    // None of these is digits with blanks around them: letters follow or split the digits, or a
    // blank stands between them, and joining "2 0" would make another number.
    const struct {
        bool column;
        const char* pasted;
        const char* told;
    } cases[] = {
        {false, "12ab", "Please enter a rung number from 1 to 49."},
        {false, "1e3", "Please enter a rung number from 1 to 49."},
        {true, "2 0", "Please enter a column number from 1 to 5."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        control<QRadioButton>(c.column ? "optColRung(1)" : "optColRung(0)")->click();
        typeNumber(QStringLiteral("3"));
        // Typing the 3 must leave nothing told at the box, so that the words found after the paste
        // belong to this paste and not to the round before.
        ASSERT_TRUE(qv::test::toldAtBox(*box).isEmpty());
        box->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("3"));
        EXPECT_EQ(qv::test::toldAtBox(*box).toStdString(), c.told);
    }
}

// The number acted on is the number written: leading zeros and blanks
// around it are neither cut away with digits nor a cause to refuse a paste
// (which left the number before it to be acted on), and every number
// outside the range is told with the range. Delete Rung on a diagram with
// contacts on rungs 1, 4 and 12: which rung went, or what was told.
TEST_F(InsertDeleteWindowTest, TheNumberActedOnIsTheNumberWritten) {
    const qv::app::LibraryPick pick = standardPick("NO Contact");
    const int32_t first = qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 1, 1, 2, 0, 1, &pick); });
    const int32_t twelfth = qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 12, 1, 2, 0, 1, &pick); });
    ASSERT_GT(first, 0);
    ASSERT_GT(twelfth, 0);
    QLineEdit* box = control<QLineEdit>("Text1");
    control<QRadioButton>("optInsertDelete(1)")->click();
    // What goes in, what the box then shows, and which rung goes. A row with deleted 0 needs its
    // told text, which is compared only then; the others leave it null. The twenty digits are too
    // large even for a signed 64-bit integer, so they check that overflow does not wrap into the
    // range. An empty box gets words of its own, without a range.
    const struct {
        const char* put;
        bool pasted;  // over a 7 the box held, selected; else typed into the emptied box
        const char* shown;
        int32_t deleted;  // 0: refused
        const char* told;
    } cases[] = {
        {"00012", false, "00012", 12, nullptr},
        {"00012", true, "00012", 12, nullptr},
        {" 12", true, "12", 12, nullptr},
        {"12 ", true, "12", 12, nullptr},
        {"0000000000000000000000000000012", false, "0000000000000000000000000000012", 12, nullptr},
        {"0004", false, "0004", 4, nullptr},
        {"0", false, "0", 0, "Please enter a rung number from 1 to 49."},
        {"000", false, "000", 0, "Please enter a rung number from 1 to 49."},
        {"00050", true, "00050", 0, "Please enter a rung number from 1 to 49."},
        {"12345678901234567890", false, "12345678901234567890", 0, "Please enter a rung number from 1 to 49."},
        {"", false, "", 0, "Please enter a valid number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pasted ? "pasted " : "typed ") + "\"" + c.put + "\"");
        if (c.pasted) {
            // The 7 gives a refused paste away: the box would still show it, and Enter would
            // delete rung 7, which moves the contact of rung 12 to 11.
            typeNumber(QStringLiteral("7"));
            box->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(c.put));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeNumber(QString::fromLatin1(c.put));
        }
        EXPECT_EQ(box->text().toStdString(), c.shown);
        host.clearRecords();
        QTest::keyClick(box, Qt::Key_Return);
        // Where a rung stands after the deletion: those below the deleted one move up by one. With
        // 4 deleted, 12 becomes 11 and 1 stays; with 12 deleted, 1 and 4 stay; with 0 nothing
        // moves.
        const auto rungAfter = [&c](int32_t rung) { return c.deleted != 0 && c.deleted < rung ? rung - 1 : rung; };
        if (c.deleted == 0) {
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            EXPECT_EQ(host.messageBoxes()[0].text, c.told);
            EXPECT_EQ(box->selectedText().toStdString(), c.shown) << "selected for the next try";
            // Holds because each row that deleted a rung was undone at the end of its round,
            // leaving no edit behind.
            EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("Can't Undo"));
        } else {
            EXPECT_TRUE(host.messageBoxes().empty());
        }
        for (const auto& [rung, symbol] : {std::pair{1, first}, std::pair{4, contact}, std::pair{12, twelfth}}) {
            if (rung == c.deleted) continue;
            EXPECT_EQ(GETLADINDEXSYMBOLPTR(rungAfter(rung), 1, 2), symbol) << "the contact of rung " << rung;
        }
        if (c.deleted == 0) continue;
        // The rung that moved up into this place, 5 or 13, has nothing in column 2, so the cell
        // reads empty.
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(c.deleted, 1, 2), 0) << "the rung went";
        // The rows share one diagram, so the deletion is taken back and all three contacts must be
        // home again; otherwise the test stops here, as later rows would count from wrong rungs.
        window().action(QStringLiteral("mnuEditUndo"))->trigger();
        ASSERT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 2), first);
        ASSERT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 2), contact);
        ASSERT_EQ(GETLADINDEXSYMBOLPTR(12, 1, 2), twelfth);
    }
}

// The box judges the characters typed; the keys that type none do in it
// what they do in every box, and pasted text keeps to digits as typed text.
TEST_F(InsertDeleteWindowTest, KeysThatTypeNoDigitEditMoveAndCloseFromTheNumber) {
    QLineEdit* box = control<QLineEdit>("Text1");
    typeNumber(QStringLiteral("49"));
    const struct {
        Qt::Key key;
        const char* text;
        // The steps build on each other: Home puts the cursor before the 4 of "49", Delete takes
        // the 4, End goes behind the remaining 9 and Left steps back before it.
        int position;
    } edits[] = {{Qt::Key_Home, "49", 0}, {Qt::Key_Delete, "9", 0}, {Qt::Key_End, "9", 1}, {Qt::Key_Left, "9", 0}};
    for (const auto& edit : edits) {
        QTest::keyClick(box, edit.key);
        EXPECT_EQ(box->text(), QString::fromLatin1(edit.text)) << "key " << edit.key;
        EXPECT_EQ(box->cursorPosition(), edit.position) << "key " << edit.key;
    }
    box->selectAll();
    // Puts the text over the selection through the box's own validation, without the clipboard. As
    // the result is not valid, the selected 9 stays.
    box->insert(QStringLiteral("4x"));
    EXPECT_EQ(box->text(), QStringLiteral("9")) << "a paste holding a letter is refused whole";

    QTest::keyClick(box, Qt::Key_Tab);
    // Asks the window for its own focus widget, which is known even while another window is
    // active.
    EXPECT_EQ(dialog->focusWidget(), control<QCheckBox>("SSCheck1")) << "Tab leaves the box";
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(dialog->focusWidget(), box) << "Shift+Tab leaves the box";
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible()) << "Escape in the box closes the window";
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 2), contact) << "nothing inserted or deleted";
    EXPECT_TRUE(host.messageBoxes().empty());
}

// Follows the contact through both actions: an insert at 3 pushes it from rung 4 to 5, and
// deleting rung 5 then takes it away. The button and the Enter key are both used, and the window
// has to stay open between them.
TEST_F(InsertDeleteWindowTest, TheActionButtonInsertsAndDeletesAndStaysOpen) {
    typeNumber(QStringLiteral("3"));
    QTest::mouseClick(control<QPushButton>("SSCommand1(0)"), Qt::LeftButton);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 2), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(5, 1, 2), contact);
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("&Undo Insert Rung"));
    EXPECT_TRUE(dialog->isVisible());

    control<QRadioButton>("optInsertDelete(1)")->click();
    typeNumber(QStringLiteral("5"));
    QTest::keyClick(control<QLineEdit>("Text1"), Qt::Key_Return);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(5, 1, 2), 0);
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("&Undo Delete Rung"));

    typeNumber(QString());
    QTest::mouseClick(control<QPushButton>("SSCommand1(0)"), Qt::LeftButton);
    // The records are not cleared in this test, so a count of one also says that the insert and
    // the delete before it told nothing.
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Please enter a valid number.");
}

}  // namespace
