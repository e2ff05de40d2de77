/*
 * Drives four editing dialogs with simulated keys and mouse clicks, then checks the widgets, the
 * ladder cells, the settings and the result fields they leave behind. The shared fixture opens a
 * diagram first, and a test then puts a symbol or a value into a cell, or a number into the
 * settings, before it builds a dialog. Setup reads that state, so the state has to be in place
 * before Setup, and show has to come before any check on visibility or focus. Widgets are reached
 * by object name, where SSCommand1(0) is Ok and SSCommand1(1) is Cancel. The ladder core and the
 * log size are global, so a test that changes the log size puts it back at its end.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdint>

#include "app/core/widgets/letter_limit.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/dialogs/get_values_dialog.h"
#include "app/editing/dialogs/set_rung_number_dialog.h"
#include "app/editing/dialogs/symbol_connecting_lines_dialog.h"
#include "app/editing/dialogs/xfmr_connection_labels_dialog.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/core/widgets/told_at_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::app::ConnectingLineStub;
using qv::app::GetValuesDialog;
using qv::app::SetRungNumberDialog;
using qv::app::SymbolConnectingLinesDialog;
using qv::app::XfmrConnectionLabelsDialog;
namespace mb = qv::mb;

using qv::test::cellAt;

// Looks through the whole widget tree below the dialog for an object of this name and type. A miss
// is recorded as a failure but does not stop the test: null is still returned, and a caller that
// uses it at once will crash.
template <class T>
T* child(QWidget& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Types as a user does: into the box with the focus, after clearing it.
void retype(QLineEdit* box, const QString& keys) {
    box->setFocus();
    box->selectAll();
    // Emptying the box by key takes the same path as a user's keys, and it leaves the box empty,
    // so its letter limit applies afresh to what is typed next.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, keys);
}

// Gives each test an open diagram, a way to place a symbol by its library name, and a number
// dialog ready for typing.
class EditingDialogs : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // here before the diagram is opened.
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(8, 5));
    }
    // Hands back the result of PlaceSymbol; the tests take a value above zero as placed. The pick
    // is a local passed by address, so it has to outlive the call made inside the lambda.
    int32_t place(const std::string& name, int32_t rung, int32_t layer, int32_t col) {
        const qv::app::LibraryPick pick = standardPick(name);
        return qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, rung, layer, col, 0, 1, &pick); });
    }
    // The number dialog for the cell of rung 2, column 3, shown with its
    // number selected in the box that has the keyboard; the offset is 5.
    QLineEdit* showNumberDialog(GetValuesDialog& dialog, int32_t setup, int32_t entry) {
        // Set again for each dialog, because Enter in a renumber dialog writes the offset back to
        // the settings. Without this, a case that stores -12 would change what the next one opens
        // with.
        app->settings.RenumberOffset = 5;
        dialog.Setup(2, 1, 3, setup, entry);
        dialog.show();
        QLineEdit* box = child<QLineEdit>(dialog, "Text1(0)");
        box->setFocus();
        // With the number selected, the first key or the paste replaces it instead of being added
        // to it.
        box->selectAll();
        return box;
    }
};

// ---------------------------------------------------------- stub dialog --

TEST_F(EditingDialogs, TheStubDialogShowsTheStubsACellHasAndStoresOnlyTheirBits) {
    ASSERT_GT(place("NO Contact", 2, 1, 2), 0);
    SymbolConnectingLinesDialog dialog;
    // Setup tells its failures apart by value: -1 for rung 0, -2 for a cell with nothing in it,
    // and 0 when the dialog is ready.
    EXPECT_EQ(dialog.Setup(0, 1, 2), -1);
    EXPECT_EQ(dialog.Setup(3, 1, 3), -2) << "an empty cell";
    // Asks isHidden and not isVisible, since before show no child is visible and that check would
    // pass whatever Setup had done.
    for (int32_t i = 1; i <= 6; ++i) EXPECT_TRUE(dialog.stub(i)->isHidden());
    ASSERT_EQ(dialog.Setup(2, 1, 2), 0);
    dialog.show();
    // A contact joins its neighbours through its two middle connections.
    for (int32_t i = 1; i <= 4; ++i) EXPECT_FALSE(dialog.stub(i)->isVisible()) << i;
    for (int32_t i : {5, 6}) {
        EXPECT_TRUE(dialog.stub(i)->isVisible()) << i;
        EXPECT_EQ(dialog.stub(i)->size(), QSize(30, 9));
    }
    const QWidget* symbol = dialog.findChild<QWidget*>(QStringLiteral("picSymbol"));
    EXPECT_EQ(symbol->size(), QSize(31, 31));
    // QRect::right() is left plus width minus one, so one is added to get the edge where the
    // neighbour starts. The bottom edge works the same way in the vertical test.
    EXPECT_EQ(dialog.stub(5)->geometry().right() + 1, symbol->geometry().left()) << "flush left of the symbol";
    EXPECT_EQ(dialog.stub(6)->geometry().left(), symbol->geometry().right() + 1);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("SSPanel1"))->text(),
              QStringLiteral("Click in the white highlighted area to toggle the line between solid and dotted."));
    // A copy from before the click, so that the stored bits can be compared with what the cell
    // held and not with a fixed value.
    const LADINDEX before = cellAt(2, 1, 2);
    QTest::mouseClick(dialog.stub(5), Qt::LeftButton);
    EXPECT_TRUE(dialog.stub(5)->dotted());
    qv::test::saveWindowShot(dialog, "dialog_symbol_connecting_lines");
    QTest::mouseClick(child<QPushButton>(dialog, "SSCommand1(0)"), Qt::LeftButton);
    const LADINDEX after = cellAt(2, 1, 2);
    // Stub n goes with bit n - 1 of DashedLines: stub 5 gives 1 << 4, which is 0x10. Comparing the
    // whole field also shows that the other bits were left as they were.
    EXPECT_EQ(after.DashedLines, before.DashedLines | 0x10) << "bit 4 only";
}

// The contact stands on layer 0 here, where the test above used layer 1, and its stubs 5 and 6 lie
// above and below the symbol instead of left and right. Their size is turned as well, from 30 by 9
// to 9 by 30.
TEST_F(EditingDialogs, AStubToggledTwiceLeavesTheCellAndAVerticalCellHasTallStubs) {
    ASSERT_GT(place("NO Contact", 3, 0, 2), 0);
    const LADINDEX before = cellAt(3, 0, 2);
    SymbolConnectingLinesDialog dialog;
    ASSERT_EQ(dialog.Setup(3, 0, 2), 0);
    dialog.show();
    const QWidget* symbol = dialog.findChild<QWidget*>(QStringLiteral("picSymbol"));
    ConnectingLineStub* above = dialog.stub(5);
    ASSERT_TRUE(above->isVisible());
    EXPECT_EQ(above->size(), QSize(9, 30));
    EXPECT_EQ(above->geometry().bottom() + 1, symbol->geometry().top()) << "above the symbol";
    EXPECT_EQ(dialog.stub(6)->geometry().top(), symbol->geometry().bottom() + 1) << "below it";
    qv::test::saveWindowShot(dialog, "dialog_symbol_connecting_lines_vertical");
    QTest::mouseClick(above, Qt::LeftButton);
    QTest::mouseDClick(above, Qt::LeftButton);  // the press of a double click toggles too
    QTest::mouseClick(child<QPushButton>(dialog, "SSCommand1(0)"), Qt::LeftButton);
    const LADINDEX after = cellAt(3, 0, 2);
    // Two toggles cancel out, so pressing Ok writes back the same bits the cell started with.
    EXPECT_EQ(after.DashedLines, before.DashedLines);
}

// -------------------------------------------------------- rung numbers --

TEST_F(EditingDialogs, ARungNumberUpTo98000IsTakenAndALargerOneRefused) {
    // Text size and justification belong to the ladder core and not to a cell. They are set before
    // Setup so that the dialog has known values to open with.
    SETRUNGNUMBERFONTSIZE(9);
    SETRUNGNUMBERJUSTIFICATION(0);
    SetRungNumberDialog dialog(*app);
    dialog.Setup(2, 1, 1);
    dialog.show();
    auto* number = child<QLineEdit>(dialog, "Text1");
    // A Property1 of zero stands for automatic numbering: the box shows this text, with its
    // leading blank, and cannot be typed in until the other option is chosen.
    EXPECT_EQ(number->text(), QStringLiteral(" <Auto>"));
    EXPECT_FALSE(number->isEnabled());
    EXPECT_EQ(child<QComboBox>(dialog, "cmbTextSize")->currentText(), QStringLiteral("9"));
    EXPECT_EQ(child<QComboBox>(dialog, "cmbTextSize")->count(), 6);
    EXPECT_TRUE(child<QRadioButton>(dialog, "SSOption2(0)")->isChecked());
    qv::test::saveWindowShot(dialog, "dialog_set_rung_number");

    QTest::mouseClick(child<QRadioButton>(dialog, "SSOption1(1)"), Qt::LeftButton);
    EXPECT_TRUE(number->isEnabled());
    EXPECT_TRUE(number->text().isEmpty());
    // Only digits go in.
    QTest::keyClicks(number, QStringLiteral("9a8-0.0x12"));
    EXPECT_EQ(number->text(), QStringLiteral("98001")) << "five digits at most";
    // The keys that type nothing keep their work: Ctrl+A takes the whole
    // number, and the digits typed next replace it.
    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(number->selectedText(), QStringLiteral("98001"));
    QTest::keyClicks(number, QStringLiteral("98001"));
    EXPECT_EQ(number->text(), QStringLiteral("98001"));
    // The answer has to be queued before the click, because the message box is raised while the
    // click is being handled.
    host.answerNext(mb::kIdOk);
    QTest::mouseClick(child<QPushButton>(dialog, "SSCommand1(0)"), Qt::LeftButton);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The maximum number allowed is 98000.");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
    EXPECT_TRUE(dialog.isVisible()) << "the window stays";
    // A refused number must not reach the cell, which still holds the zero it had when the dialog
    // opened.
    EXPECT_EQ(cellAt(2, 1, 1).Property1, 0.0f);

    // 98000 is the limit itself and is accepted, so the check refuses numbers above it and not
    // from it.
    retype(number, QStringLiteral("98000"));
    QTest::mouseClick(child<QComboBox>(dialog, "cmbTextSize"), Qt::LeftButton);
    // Index 4 of the six sizes is 11, the size read back from the core after Ok.
    child<QComboBox>(dialog, "cmbTextSize")->setCurrentIndex(4);
    QTest::mouseClick(child<QRadioButton>(dialog, "SSOption2(1)"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "SSCommand1(0)"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cellAt(2, 1, 1).Property1, 98000.0f);
    EXPECT_EQ(GETRUNGNUMBERFONTSIZE(), 11);
    EXPECT_EQ(GETRUNGNUMBERJUSTIFICATION(), 1);
}

TEST_F(EditingDialogs, ARungNumberRefusedOnLeavingTheBoxAndAutoStoresZero) {
    // A number other than zero makes the dialog open with the number option chosen and the box
    // filled.
    SETLADINDEXPROPERTY1(3, 1, 1, 120.0f);
    SetRungNumberDialog dialog(*app);
    dialog.Setup(3, 1, 1);
    dialog.show();
    // Focus moves between widgets only in the active window, and the check under test runs when
    // the box loses the focus.
    QApplication::setActiveWindow(&dialog);
    auto* number = child<QLineEdit>(dialog, "Text1");
    EXPECT_TRUE(child<QRadioButton>(dialog, "SSOption1(1)")->isChecked());
    EXPECT_EQ(number->text(), QStringLiteral("120"));
    retype(number, QStringLiteral("99999"));
    child<QComboBox>(dialog, "cmbTextSize")->setFocus();
    // Lets the event loop run, so that work put off by the focus change, such as selecting the
    // text again, is done before the checks.
    QTest::qWait(20);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The maximum number allowed is 98000.");
    EXPECT_EQ(number->selectedText(), QStringLiteral("99999")) << "selected again";

    // Going back to Auto gives up the refused 99999 still in the box: Ok then stores zero and not
    // that number.
    QTest::mouseClick(child<QRadioButton>(dialog, "SSOption1(0)"), Qt::LeftButton);
    EXPECT_FALSE(number->isEnabled());
    QTest::mouseClick(child<QPushButton>(dialog, "SSCommand1(0)"), Qt::LeftButton);
    EXPECT_EQ(cellAt(3, 1, 1).Property1, 0.0f) << "Auto";
}

// A number the cell held that no key could type (below zero) is shown as
// it is; what is put into it, pasted or typed, is held to digits all the
// same, and Ok stores the number the box shows.
TEST_F(EditingDialogs, ARungNumberShownBelowZeroTakesOnlyDigits) {
    SETLADINDEXPROPERTY1(3, 1, 1, -5.0f);
    SetRungNumberDialog dialog(*app);
    dialog.Setup(3, 1, 1);
    dialog.show();
    auto* number = child<QLineEdit>(dialog, "Text1");
    ASSERT_EQ(number->text(), QStringLiteral("-5"));
    // Moves the cursor to the end without marking anything, so that what follows is added after -5
    // and does not replace it.
    number->end(false);
    // insert puts its text in as one piece, as a paste does, while keyClicks below sends one
    // letter at a time. So "-1" is refused together with its digit, but of "x7." the 7 gets in.
    number->insert(QStringLiteral("x"));
    number->insert(QStringLiteral("-1"));
    EXPECT_EQ(number->text(), QStringLiteral("-5")) << "a paste holding other than digits is refused whole";
    QTest::keyClicks(number, QStringLiteral("x7."));
    EXPECT_EQ(number->text(), QStringLiteral("-57"));
    QTest::mouseClick(child<QPushButton>(dialog, "SSCommand1(0)"), Qt::LeftButton);
    EXPECT_TRUE(host.messageBoxes().empty());
    // The upper limit is the one bound tested on Ok here: -57 is stored without a message.
    EXPECT_EQ(cellAt(3, 1, 1).Property1, -57.0f);
}

// ------------------------------------------------------ number dialog --

TEST_F(EditingDialogs, TheNumberDialogAsksWhatItsSetUpSaysAndFiltersItsEntry) {
    SETLADINDEXPROPERTY1(2, 1, 3, 25.0f);
    // The setup number picks the title, the prompt, the letter limit and whether the option
    // buttons are seen. Setup 4 has one letter more than the others, which leaves room for a minus
    // sign.
    struct Case {
        int32_t setup;
        const char* caption;
        const char* label;
        int maxLength;
        bool options;
    } cases[] = {{1, "Counter Value", "Number:", 5, false},
                 {2, "Counter Value", "Number:", 5, false},
                 {3, "Log Size", "Maximum Lines:", 5, false},
                 {4, "Renumber", "Offset:", 6, true}};
    for (const Case& c : cases) {
        GetValuesDialog dialog(*app);
        dialog.Setup(2, 1, 3, c.setup, c.setup == 4 ? 1 : 0);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(child<QLabel>(dialog, "SSPanel1(0)")->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(qv::app::StoredLetterLimit(*child<QLineEdit>(dialog, "Text1(0)")), c.maxLength);
        EXPECT_EQ(child<QRadioButton>(dialog, "SSOption1(0)")->isVisible(), c.options);
        // The two counter setups take their first value from Property1 of the cell, set to 25
        // above.
        if (c.setup <= 2) {
            EXPECT_EQ(child<QLineEdit>(dialog, "Text1(0)")->text(), QStringLiteral("25"));
        }
        if (c.setup == 2) {
            EXPECT_EQ(child<QLabel>(dialog, "SSPanel1(1)")->text(),
                      QStringLiteral("Enter the number that the counter will count up to."));
        }
        qv::test::saveWindowShot(dialog, std::string("dialog_get_values_") + std::to_string(c.setup));
    }

    // Entry type 0: digits only, the minus sign refused; 1: a leading minus.
    struct Entry {
        // The minus sign counts by its place: with type 1, "4-5" loses it because a digit stands
        // before it, and "--7" keeps the first and drops the second. Type 2 lets letters in too,
        // so "x-1" stays whole.
        int32_t type;
        const char* keys;
        const char* text;
    } entries[] = {{0, "-12a3", "123"}, {1, "-3", "-3"}, {1, "4-5", "45"}, {1, "--7", "-7"}, {2, "x-1", "x-1"}};
    for (const Entry& e : entries) {
        GetValuesDialog dialog(*app);
        // Setup 4 serves for the three types because its limit of six is longer than any of these
        // entries, so a missing letter can be put down to the filter and not to the length.
        dialog.Setup(2, 1, 3, 4, e.type);
        dialog.show();
        QLineEdit* box = child<QLineEdit>(dialog, "Text1(0)");
        retype(box, QString::fromLatin1(e.keys));
        EXPECT_EQ(box->text(), QString::fromLatin1(e.text)) << e.type << " " << e.keys;
    }
}

// A value longer than what may be typed opens whole, and Ok without typing
// keeps it; the box takes no more than it had, and typing anew stops at the
// limit.
TEST_F(EditingDialogs, TheNumberDialogKeepsAStoredValueLongerThanItsLimit) {
    SETLADINDEXPROPERTY1(2, 1, 3, 123456.0f);
    // The log size is global and outlives this test. The checks up to the restoring line are of
    // the kind that carries on after a failure, so a failed one does not skip it.
    const int32_t logLines = GETLOGMAXLINES();
    SETLOGMAXLINES(654321);
    app->settings.RenumberOffset = -123456;
    struct Case {
        // The letter limit counts the minus sign: five letters of "9876543" leave 98765, and six
        // of "-9876543" leave -98765.
        int32_t setup, entry;
        const char* shown;
        const char* retyped;
        const char* limited;
    } cases[] = {{1, 0, "123456", "9876543", "98765"},
                 {2, 0, "123456", "9876543", "98765"},
                 {3, 0, "654321", "9876543", "98765"},
                 {4, 1, "-123456", "-9876543", "-98765"}};
    for (const Case& c : cases) {
        {
            // The first dialog ends with this block, before the second one is set up from the same
            // stored value.
            GetValuesDialog dialog(*app);
            dialog.Setup(2, 1, 3, c.setup, c.entry);
            dialog.show();
            QLineEdit* box = child<QLineEdit>(dialog, "Text1(0)");
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.setup;
            box->setFocus();
            // The cursor goes to the end with nothing selected, so the 7 would lengthen the number
            // if it were let in.
            box->end(false);
            QTest::keyClicks(box, QStringLiteral("7"));
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.setup << ": nothing more gets in";
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(dialog.PRV_TextBox, qv::app::WholeNumberOf(QString::fromLatin1(c.shown))) << c.setup;
        }
        GetValuesDialog dialog(*app);
        dialog.Setup(2, 1, 3, c.setup, c.entry);
        dialog.show();
        QLineEdit* box = child<QLineEdit>(dialog, "Text1(0)");
        // Once the box is emptied, the extra room for the long stored value is gone and the usual
        // limit holds.
        retype(box, QString::fromLatin1(c.retyped));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.limited)) << c.setup;
    }
    SETLOGMAXLINES(logLines);
}

// What is pasted is the number the dialog hands on, as its box then shows
// it: leading zeros past the box's length go, and a number longer than the
// box is refused whole, the number shown before staying to be kept.
TEST_F(EditingDialogs, TheNumberDialogHandsOnTheNumberPastedNeverACutOne) {
    SETLADINDEXPROPERTY1(2, 1, 3, 25.0f);
    const int32_t logLines = GETLOGMAXLINES();
    SETLOGMAXLINES(300);
    // Zeros go only when the text is too long for the box: "000012345" becomes 12345, while
    // "00012" fits in five and is kept as it is. "123456" has six digits that count, so 25 stays,
    // and "1234567" is one over the six of the offset, so 5 stays. With a sign, "-00000012" keeps
    // the minus and becomes -12.
    struct Case {
        int32_t setup, entry;
        const char* pasted;
        const char* shown;
        int32_t handed;
    } const cases[] = {
        {qv::app::kCounterUpValue, qv::app::kDigitsOnly, "000012345", "12345", 12345},
        {qv::app::kCounterDownValue, qv::app::kDigitsOnly, "0000000012", "12", 12},
        {qv::app::kCounterUpValue, qv::app::kDigitsOnly, "00012", "00012", 12},
        {qv::app::kCounterUpValue, qv::app::kDigitsOnly, "123456", "25", 25},
        {qv::app::kLogSize, qv::app::kDigitsOnly, "000000250", "250", 250},
        {qv::app::kRenumberOffset, qv::app::kSignedDigits, "-00000012", "-12", -12},
        {qv::app::kRenumberOffset, qv::app::kSignedDigits, "1234567", "5", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        GetValuesDialog dialog(*app);
        QLineEdit* box = showNumberDialog(dialog, c.setup, c.entry);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        // Pastes by key and not by insert, so the text goes through the clipboard and the box's
        // own handling of Ctrl+V.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text().toStdString(), c.shown);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(dialog.PRV_FormCanceled, 0);
        EXPECT_EQ(dialog.PRV_TextBox, c.handed);
    }
    SETLOGMAXLINES(logLines);
}

// What the number dialog's box does not take, typed or pasted, is told at
// the box with the numbers it takes, the box keeping what it showed: twenty
// digits typed as the offset leave six and say so.
TEST_F(EditingDialogs, TheNumberDialogTellsWhatItsBoxDoesNotTake) {
    SETLADINDEXPROPERTY1(2, 1, 3, 25.0f);
    // The ranges told follow from the letter limits: six letters with a sign allowed give -99999
    // to 999999, and five digits give 0 to 99999. A pasted "1e3" is refused whole, being read
    // neither as 1000 nor as 13.
    struct Case {
        int32_t setup, entry;
        const char* typed;   // over the selected number
        const char* pasted;  // then over the selected number, if any
        const char* shown;
        const char* told;
    } const cases[] = {
        {qv::app::kRenumberOffset, qv::app::kSignedDigits, "12345678901234567890", "", "123456",
         "Please enter a number from -99999 to 999999."},
        {qv::app::kRenumberOffset, qv::app::kSignedDigits, "", "1e3", "5", "Please enter a number from -99999 to 999999."},
        {qv::app::kCounterUpValue, qv::app::kDigitsOnly, "x", "", "25", "Please enter a number from 0 to 99999."},
        {qv::app::kCounterUpValue, qv::app::kDigitsOnly, "", "12ab", "25", "Please enter a number from 0 to 99999."},
        {qv::app::kCounterDownValue, qv::app::kDigitsOnly, "", "123456", "25", "Please enter a number from 0 to 99999."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + c.pasted);
        GetValuesDialog dialog(*app);
        QLineEdit* box = showNumberDialog(dialog, c.setup, c.entry);
        // A case leaves one of the two strings empty, and that step is then passed over, so the
        // notice comes from the typing or from the paste but not from both.
        if (*c.typed) QTest::keyClicks(box, QString::fromLatin1(c.typed));
        if (*c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(qv::test::toldAtBox(*box).toStdString(), c.told);
    }
}

TEST_F(EditingDialogs, TheRenumberOffsetAndBoxKindAreKeptAndCancellingGivesNothing) {
    app->settings.RenumberOffset = 5;
    app->settings.RenumberBoxType = 1;
    {
        GetValuesDialog dialog(*app);
        // The renumber setup reads the offset and the box kind from the settings, so no real cell
        // is named.
        dialog.Setup(0, 0, 0, 4, 1);
        dialog.show();
        EXPECT_EQ(child<QLineEdit>(dialog, "Text1(0)")->text(), QStringLiteral("5"));
        EXPECT_TRUE(child<QRadioButton>(dialog, "SSOption1(1)")->isChecked());
        retype(child<QLineEdit>(dialog, "Text1(0)"), QStringLiteral("-3"));
        QTest::mouseClick(child<QRadioButton>(dialog, "SSOption1(0)"), Qt::LeftButton);
        QTest::keyClick(child<QLineEdit>(dialog, "Text1(0)"), Qt::Key_Return);  // Enter works as Ok
        EXPECT_EQ(dialog.PRV_FormCanceled, 0);
        EXPECT_EQ(dialog.PRV_TextBox, -3);
        EXPECT_EQ(dialog.PRV_OptionBoxSelected, 0);
    }
    // Ok has written both values to the settings, and the dialog below opens with them.
    EXPECT_EQ(app->settings.RenumberOffset, -3);
    EXPECT_EQ(app->settings.RenumberBoxType, 0);
    GetValuesDialog dialog(*app);
    dialog.Setup(0, 0, 0, 4, 1);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "SSCommand1(1)"), Qt::LeftButton);
    // Cancelling sets this flag to -1, while the labels dialog uses 1. The number handed on is
    // then 0, which could also be typed, so the flag has to be looked at before the number.
    EXPECT_EQ(dialog.PRV_FormCanceled, -1);
    EXPECT_EQ(dialog.PRV_TextBox, 0);
    EXPECT_EQ(app->settings.RenumberOffset, -3);
    // Text without digits counts as 0, and a number too large for 32 bits is held at the highest
    // one, 2147483647.
    EXPECT_EQ(qv::app::WholeNumberOf(QString()), 0);
    EXPECT_EQ(qv::app::WholeNumberOf(QStringLiteral("-")), 0);
    EXPECT_EQ(qv::app::WholeNumberOf(QStringLiteral("99999999999")), 2147483647);
}

// The offset is stored as the box shows it, or held at the end of its
// 32-bit range: the lowest offset, left as shown, came back one higher.
TEST_F(EditingDialogs, TheRenumberOffsetIsStoredAsShownOrHeldAtItsEnds) {
    // Changing one digit keeps the length, so these long numbers can still be edited past the
    // usual limit. In "-2147483648" position 10 is the last digit, and a 9 there goes one below
    // the range; in "2147483647" position 0 is the first digit. A length of 0 just places the
    // cursor, which turns -5 into -55.
    struct Case {
        int32_t offset;    // as the settings hold it
        int from, length;  // selected before typing; from -1: nothing typed
        const char* typed;
        const char* shown;
        int32_t stored;
    } const cases[] = {
        {INT32_MIN, -1, 0, "", "-2147483648", INT32_MIN},
        {INT32_MIN, 10, 1, "9", "-2147483649", INT32_MIN},
        {INT32_MAX, 0, 1, "9", "9147483647", INT32_MAX},
        {-5, 2, 0, "5", "-55", -55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        app->settings.RenumberOffset = c.offset;
        GetValuesDialog dialog(*app);
        dialog.Setup(0, 0, 0, 4, 1);
        dialog.show();
        QLineEdit* box = child<QLineEdit>(dialog, "Text1(0)");
        box->setFocus();
        // This has to run before setSelection, or the box's own selection would come later and
        // undo the one the case asks for.
        QApplication::processEvents();  // the box selects its text on the focus
        if (c.from >= 0) {
            box->setSelection(c.from, c.length);
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
        }
        // The box goes on showing the number as typed, even out of range; it is the value handed
        // on and stored that is held at the end.
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(dialog.PRV_TextBox, c.stored);
        EXPECT_EQ(app->settings.RenumberOffset, c.stored);
    }
}

// ---------------------------------------------------- transformer labels --

TEST_F(EditingDialogs, TheLabelBoxesStandAtTheTerminalsTheWindingsHave) {
    // Labels are counted from 1 to match the boxes, so entry 0 is unused. Slot 6 is given two
    // blanks to show that they are trimmed away.
    std::array<QString, 8> labels{QString(), "H1", "H3", "H2", "H4", "X1", "  ", "X2"};
    // Style and winding together decide which boxes are seen: 4 with 0 leaves out 2, 3 and 6,
    // while 4 with 2 leaves out 6 alone, and 6 with 0 leaves out 3.
    struct Case {
        int32_t style, winding;
        std::vector<int32_t> shown;
        const char* shot;
    } cases[] = {{4, 0, {1, 4, 5, 7}, "dialog_xfmr_labels_two_wire_single"},
                 {5, 1, {1, 2, 3, 4, 5, 6, 7}, "dialog_xfmr_labels_centre_tapped_parallel"},
                 {4, 2, {1, 2, 3, 4, 5, 7}, "dialog_xfmr_labels_two_wire_series"},
                 {6, 0, {1, 2, 4, 5, 6, 7}, "dialog_xfmr_labels_three_phase"}};
    for (const Case& c : cases) {
        XfmrConnectionLabelsDialog dialog;
        dialog.Setup(c.style, c.winding, labels);
        dialog.show();
        std::vector<int32_t> shown;
        for (int32_t slot = 1; slot <= 7; ++slot) {
            QLineEdit* box = dialog.box(slot);
            EXPECT_EQ(qv::app::StoredLetterLimit(*box), 2);
            if (box->isVisible()) shown.push_back(slot);
        }
        EXPECT_EQ(shown, c.shown) << c.style << "/" << c.winding;
        // The text is checked for hidden boxes as well: slot 6 is filled and trimmed even where
        // the winding does not show it.
        EXPECT_EQ(dialog.box(6)->text(), QString()) << "trailing blanks go";
        qv::test::saveWindowShot(dialog, c.shot);
    }
}

TEST_F(EditingDialogs, EnterInTheLastLabelBoxMovesToOkAndTheBoxTextsComeBack) {
    std::array<QString, 8> labels{QString(), "H1", "H3", "H2", "H4", "X1", "", "X2"};
    XfmrConnectionLabelsDialog dialog;
    dialog.Setup(4, 0, labels);
    dialog.show();
    // hasFocus is true only in the active window, so the checks on where Enter leads depend on
    // this.
    QApplication::setActiveWindow(&dialog);
    dialog.box(5)->setFocus();
    QTest::keyClick(dialog.box(5), Qt::Key_Return);
    EXPECT_TRUE(dialog.box(7)->hasFocus()) << "the hidden centre-tap box is skipped";
    retype(dialog.box(7), QStringLiteral("Y2Z"));
    EXPECT_EQ(dialog.box(7)->text(), QStringLiteral("Y2"));
    QTest::keyClick(dialog.box(7), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter does not close the dialog";
    EXPECT_TRUE(child<QPushButton>(dialog, "SSCommand1(0)")->hasFocus());
    QTest::mouseClick(child<QPushButton>(dialog, "SSCommand1(0)"), Qt::LeftButton);
    EXPECT_EQ(dialog.Form_Canceled, 0);
    EXPECT_EQ(dialog.PRV_Label[7], QStringLiteral("Y2"));
    // A label that was not touched comes back as it was passed in.
    EXPECT_EQ(dialog.PRV_Label[1], QStringLiteral("H1"));

    XfmrConnectionLabelsDialog cancelled;
    cancelled.Setup(4, 0, labels);
    cancelled.show();
    cancelled.close();
    EXPECT_EQ(cancelled.Form_Canceled, 1) << "the close box cancels";
}

// A label's two letters count as stored: a letter pasted as a base and a
// combining mark is one of them.
TEST_F(EditingDialogs, ALabelLetterWithACombiningMarkIsOneOfItsTwo) {
    std::array<QString, 8> labels{QString(), "H1", "H3", "H2", "H4", "X1", "", "X2"};
    XfmrConnectionLabelsDialog dialog;
    dialog.Setup(4, 0, labels);
    dialog.show();
    QLineEdit* box = dialog.box(1);
    box->clear();
    // The bytes CC 81 are the UTF-8 form of the combining acute accent. The literal is split
    // because a hex escape takes in every hex digit after it, and the 1 would otherwise become
    // part of it. The accented E and the 1 are two letters though they take three QString units;
    // the X is the third letter and is cut off, where the number dialog would refuse the whole
    // text.
    box->insert(QString::fromUtf8("E\xCC\x81" "1X"));
    EXPECT_EQ(box->text(), QString::fromUtf8("E\xCC\x81" "1"));
    QTest::mouseClick(child<QPushButton>(dialog, "SSCommand1(0)"), Qt::LeftButton);
    EXPECT_EQ(dialog.PRV_Label[1], QString::fromUtf8("E\xCC\x81" "1"));
}

// Enter after the last box reaches Ok; the next Enter presses it. Enter on
// a focused Cancel cancels.
TEST_F(EditingDialogs, EnterOnTheFocusedButtonOfTheLabelsDialogPressesIt) {
    std::array<QString, 8> labels{QString(), "H1", "H3", "H2", "H4", "X1", "", "X2"};
    struct Case {
        const char* button;
        int32_t canceled;
    } cases[] = {{"SSCommand1(0)", 0}, {"SSCommand1(1)", 1}};
    for (const Case& c : cases) {
        XfmrConnectionLabelsDialog dialog;
        dialog.Setup(4, 0, labels);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.box(7)->setFocus();
        retype(dialog.box(7), QStringLiteral("Y2"));
        QTest::keyClick(dialog.box(7), Qt::Key_Return);
        QPushButton* button = child<QPushButton>(dialog, c.button);
        // Enter in the last box has led to Ok; setting the focus by hand lets the same steps serve
        // for Cancel.
        button->setFocus();
        ASSERT_TRUE(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible()) << c.button;
        EXPECT_EQ(dialog.Form_Canceled, c.canceled) << c.button;
        // The typed label is handed back after Cancel too, so a caller has to go by Form_Canceled
        // and not by the labels.
        EXPECT_EQ(dialog.PRV_Label[7], QStringLiteral("Y2")) << c.button;
    }
}

}  // namespace
