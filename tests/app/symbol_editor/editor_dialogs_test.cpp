// The symbol editor's two dialogs on their own: Display Properties and
// Save Symbol As.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "app/core/util/qb_colors.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/symbol_editor/object_properties_dialog.h"
#include "app/symbol_editor/save_as_dialog.h"
#include "platform/host/message_box.h"
#include "tests/app/symbol_editor/editor_test_support.h"
#include "tests/support/typed_text.h"

using namespace qv::app;

namespace {

// Drives the two dialogs through their own widgets, found by object name, and checks both what
// they show and what they hand back. A properties test calls Setup, in some cases the colour
// calls, then show, works the controls, presses Ok or Cancel and reads the getters. A save test
// needs a library file on disk first, because the dialog's Setup reads it and must return 0 before
// the dialog is shown. Message boxes land in the scripted host, whose records build up during a
// test, so the counts checked are running totals unless the records are cleared.
constexpr SwatchLayout kLayout{3, 3, 0, 16, 8, 2, 16, 1, 16, 1};

// GoogleTest builds a new fixture for each test, so no option, colour or recorded message carries
// over from one test to the next.
class PropertiesDialog : public ::testing::Test {
protected:
    void SetUp() override { qv::test::ensureLibraryWidgetApplication(); }
    // findChild returns null when no child of that type has the name, and the tests use the result
    // unchecked, so the names must match the dialog's object names exactly.
    QRadioButton* option(const char* name) { return dialog.findChild<QRadioButton*>(name); }
    void ok() { QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton); }
    // Declared before the dialog, so it is built first and destroyed last and is there for the
    // dialog's whole life.
    qv::test::ScriptedHost host;
    SymbolObjectPropertiesDialog dialog;
};

TEST_F(PropertiesDialog, SharedBitsShowTheirOptionAndDifferingOnesNone) {
    // The first four arguments are the states for editing, running, printing and rotating: 0
    // checks option (0), 1 checks option (1), and -1, for objects that differ, checks neither. The
    // two false flags keep SSFrame6 and SSFrame7 hidden.
    dialog.Setup(-1, 1, 0, -1, kLayout, false, "", false, -1);
    // With -1 and 0 here the fill label stays hidden and the hint speaks of the left button alone;
    // QBColor(15) and 1 in the Cancel test bring the label back.
    dialog.SetColorLabels(QBColor(4), -1, 0);
    dialog.SetPalette();
    dialog.show();
    EXPECT_FALSE(option("optEditing(0)")->isChecked());
    EXPECT_FALSE(option("optEditing(1)")->isChecked());
    EXPECT_TRUE(option("optRunning(1)")->isChecked()) << "a set bit shows No";
    EXPECT_TRUE(option("optPrinting(0)")->isChecked());
    EXPECT_FALSE(dialog.findChild<QGroupBox*>("SSFrame6")->isVisible());
    EXPECT_FALSE(dialog.findChild<QGroupBox*>("SSFrame7")->isVisible());
    // Only unfilled objects: no fill, and the right button does nothing.
    EXPECT_FALSE(dialog.findChild<QLabel*>("Label1(1)")->isVisible());
    EXPECT_EQ(dialog.findChild<QLabel*>("SSPanel1(0)")->text(), QStringLiteral("Use the left mouse button to select the color."));
    QWidget* palette = dialog.findChild<QWidget*>("Picture1(0)");
    // Swatches are 16 wide with a gap of 1, so columns start 17 apart from x = 3, and 8 more hits
    // the middle. x = 3 + 34 + 8 = 45 is column 2 of the top row, a real swatch, so the -1 below
    // is not just a missed click.
    QTest::mouseClick(palette, Qt::RightButton, {}, QPoint(3 + 2 * 17 + 8, 11));
    EXPECT_EQ(dialog.FillColor(), -1);
    // Column 1 of the second row, at x = 28 and y = 28. With eight swatches to a row that is
    // colour 1 * 8 + 1 = 9.
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(3 + 1 * 17 + 8, 3 + 17 + 8));
    EXPECT_EQ(dialog.ForeColor(), QBColor(9));
    option("optEditing(0)")->click();
    ok();
    // Editing went from -1 to the clicked 0, running kept the 1 it was set up with, and rotating
    // was left alone, so its -1 comes back and the objects' differing values are not forced into
    // one.
    EXPECT_EQ(dialog.RetEdit(), 0);
    EXPECT_EQ(dialog.RetRun(), 1);
    EXPECT_EQ(dialog.RetRotate(), -1);
    EXPECT_EQ(dialog.FontSize(), -1);
    EXPECT_EQ(dialog.TextboxText(), kUnchangedText);
}

// Setup gets definite values here, 0 for printing and two real colours, yet after Cancel the
// getters give -1 and kUnchangedText. Those results mean no change, so a caller can read the same
// getters whichever button was pressed.
TEST_F(PropertiesDialog, CancelChangesNothing) {
    dialog.Setup(0, 0, 0, 0, kLayout, true, "XY", true, 12);
    dialog.SetColorLabels(QBColor(0), QBColor(15), 1);
    dialog.SetPalette();
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("XY"));
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbFontSize")->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(dialog.findChild<QLabel*>("Label1(1)")->isVisible());
    option("optPrinting(1)")->click();
    dialog.findChild<QLineEdit*>("Text1")->setText("Q");
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(1)"), Qt::LeftButton);
    EXPECT_EQ(dialog.RetPrint(), -1);
    EXPECT_EQ(dialog.ForeColor(), -1);
    EXPECT_EQ(dialog.FillColor(), -1);
    EXPECT_EQ(dialog.TextboxText(), kUnchangedText);
}

TEST_F(PropertiesDialog, ATextsLettersThatCannotBeKeptAreToldOnOk) {
    dialog.Setup(0, 0, 0, 0, kLayout, true, "XY", false, -1);
    dialog.show();
    auto* text = dialog.findChild<QLineEdit*>("Text1");
    text->clear();
    qv::test::typeText(text, QStringLiteral("\u03A9 1"));  // "Ω 1"
    EXPECT_TRUE(host.messageBoxes().empty()) << "nothing while typing";
    // The check runs on Ok, over the whole text. The omega cannot be stored and becomes one
    // question mark, so the three typed letters stay three.
    ok();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, UnkeptCharactersMessage("\u03A9"));
    EXPECT_EQ(dialog.TextboxText(), "? 1");
    // The text left as it was: nothing to tell.
    dialog.Setup(0, 0, 0, 0, kLayout, true, "XY", false, -1);
    ok();
    // The records were not cleared, so a total still at 1 shows that the second Ok added no box.
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

// The text's four letters count as stored: a letter pasted as a base and a
// combining mark is one of them.
TEST_F(PropertiesDialog, ATextsLetterWithACombiningMarkIsOneOfItsFour) {
    dialog.Setup(0, 0, 0, 0, kLayout, true, "XY", false, -1);
    dialog.show();
    auto* text = dialog.findChild<QLineEdit*>("Text1");
    text->clear();
    // The u and the bytes CC 88, a combining diaeresis in UTF-8, become one stored letter, FC. The
    // six characters are five letters, and the limit of four drops the e. A limit on characters
    // would have stopped after the h, with only three letters kept.
    text->insert(QString::fromUtf8("Mu\xCC\x88hle"));
    ok();
    EXPECT_TRUE(host.messageBoxes().empty());
    // The hex escape ends at the h, which is no hex digit, so the literal is the four bytes M, FC,
    // h and l.
    EXPECT_EQ(dialog.TextboxText(), "M\xFChl");
}

// Gives each test its own folder and a library of 40 symbols. Tests that need other contents write
// the same path again before they call Setup.
class SaveAsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        qv::test::ensureLibraryWidgetApplication();
        library = folder.file("LIB.SLB");
        std::vector<qv::test::TestSymbol> symbols;
        // Sorted by letters, SYM10 would follow SYM1 and SYM9 would come last. Tests that expect
        // SYM40 at the end and SYM3 in third place therefore also show that the list keeps this
        // order.
        for (int i = 1; i <= 40; ++i) symbols.push_back({"SYM" + std::to_string(i), 1, 1, qv::test::recordOf(1)});
        qv::test::writeLibrary(library, "Many", symbols);
    }
    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    std::filesystem::path library;
};

TEST_F(SaveAsDialog, ALongListScrollsAndKeysPickNames) {
    SymbolSaveAsDialog dialog(library, "Many", "Old Name", {});
    ASSERT_EQ(dialog.Setup(), 0);
    dialog.show();
    const int32_t rows = dialog.RowsShown();
    // The scroll checks below mean something only if part of the list is out of view.
    ASSERT_GT(rows, 1);
    ASSERT_LT(rows, 40);
    auto* scroll = dialog.findChild<QScrollBar*>("VScroll1");
    EXPECT_TRUE(scroll->isVisible());
    // The bar counts rows and stops where the last page is full: with 10 rows shown it would end
    // at 30.
    EXPECT_EQ(scroll->maximum(), 40 - rows);
    auto* name = dialog.findChild<QLineEdit*>("txtSymbolName");
    EXPECT_EQ(name->text(), QStringLiteral("Old Name"));
    EXPECT_EQ(name->selectedText(), QStringLiteral("Old Name"));
    QWidget* list = dialog.findChild<QWidget*>("Picture1");
    dialog.activateWindow();
    // Qt gives keyboard focus only within an active window. Without the wait, setFocus might bring
    // no focus event yet, and the check after it would pass without testing anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The focus coming in chooses no name: the box keeps its own.
    list->setFocus();
    EXPECT_EQ(name->text(), QStringLiteral("Old Name"));
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(name->text(), QStringLiteral("SYM40"));
    EXPECT_EQ(scroll->value(), 40 - rows);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(name->text(), QStringLiteral("SYM39"));
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(scroll->value(), 0);
    // A press on the third row picks it.
    auto* names = static_cast<SaveAsNameList*>(list);
    // Row 2 counted from 0, three pixels below its top edge. Which name lies there depends on the
    // scroll position, which Home has just put back to 0.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(10, 2 * names->rowHeight() + 3));
    EXPECT_EQ(name->text(), QStringLiteral("SYM3"));
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(1)"), Qt::LeftButton);
    EXPECT_TRUE(dialog.SaveCanceled());
    // The picked SYM3 is dropped on Cancel, so the caller gets no name it could save under.
    EXPECT_TRUE(dialog.SymbolName().empty());
}

TEST_F(SaveAsDialog, AnEmptyNameIsAskedForAndAnOverwriteRefusedStays) {
    SymbolSaveAsDialog dialog(library, "Many", "", {});
    ASSERT_EQ(dialog.Setup(), 0);
    dialog.show();
    auto* ok = dialog.findChild<QPushButton*>("SSCommand1(0)");
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Please enter a symbol name.");
    EXPECT_TRUE(dialog.isVisible());
    // The spaces are trimmed and case is ignored in the comparison, so this meets the existing
    // SYM5. The name handed back in the end is sym5, trimmed but in the case typed.
    QTest::keyClicks(dialog.findChild<QLineEdit*>("txtSymbolName"), " sym5 ");
    QTest::mouseClick(ok, Qt::LeftButton);  // No to the overwrite
    EXPECT_EQ(host.messageBoxes().back().text, "This symbol already exists. Do you wish to overwrite?");
    // The second button, No, is the default, so pressing Enter on the question does not overwrite.
    EXPECT_EQ(host.messageBoxes().back().style,
              qv::mb::kYesNo | qv::mb::kIconExclamation | qv::mb::kDefaultButton2);
    EXPECT_TRUE(dialog.isVisible());
    // The box is answered while the click is being handled, so the Yes must be queued before it.
    // With nothing queued, the earlier question came back as No.
    host.answerNext(qv::mb::kIdYes);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.SymbolName(), "sym5");
    EXPECT_FALSE(dialog.SaveCanceled());
}

TEST_F(SaveAsDialog, ANamesLettersThatCannotBeKeptAreToldBeforeItIsTaken) {
    SymbolSaveAsDialog dialog(library, "Many", "", {});
    ASSERT_EQ(dialog.Setup(), 0);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>("txtSymbolName");
    qv::test::typeText(name, QStringLiteral("\u0420\u0435\u043B\u0435 K1"));  // "Реле K1"
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, UnkeptCharactersMessage("\u0420\u0435\u043B\u0435"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.SymbolName(), "???? K1");
}

// Each name typed is told of once: Ok pressed again on the same name after
// No to the overwrite asks only about the overwrite.
TEST_F(SaveAsDialog, ANamesUnkeptLettersAreToldOnceForIt) {
    // The library now holds the stored form of the name typed below. The overwrite check must
    // compare stored forms, or the typed name would pass as new and replace this symbol unasked.
    qv::test::writeLibrary(library, "Many", {{"???? K1", 1, 1, qv::test::recordOf(1)}});
    SymbolSaveAsDialog dialog(library, "Many", "", {});
    ASSERT_EQ(dialog.Setup(), 0);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>("txtSymbolName");
    auto* ok = dialog.findChild<QPushButton*>("SSCommand1(0)");
    const std::string told = UnkeptCharactersMessage("\u0420\u0435\u043B\u0435");
    const std::string exists = "This symbol already exists. Do you wish to overwrite?";
    qv::test::typeText(name, QStringLiteral("\u0420\u0435\u043B\u0435 K1"));  // "Реле K1" is "???? K1"
    for (int press = 0; press < 3; ++press) QTest::mouseClick(ok, Qt::LeftButton);  // No each time
    std::vector<std::string> texts;
    for (const auto& box : host.messageBoxes()) texts.push_back(box.text);
    // The first press gives two boxes, the notice and the question, and the next two give only the
    // question: 2 + 1 + 1 = 4.
    EXPECT_EQ(texts, (std::vector<std::string>{told, exists, exists, exists}));
    EXPECT_TRUE(dialog.isVisible());
    // Another name is told of again, though its letters are the same.
    host.clearRecords();
    name->selectAll();
    qv::test::typeText(name, QStringLiteral("\u0420\u0435\u043B\u0435 K2"));
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, told);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.SymbolName(), "???? K2");
}

// The name box holds a symbol name's 25 letters as they are stored: a
// letter pasted as a base and a combining mark counts once.
TEST_F(SaveAsDialog, TheNameBoxCountsLettersAsStored) {
    SymbolSaveAsDialog dialog(library, "Many", "", {});
    ASSERT_EQ(dialog.Setup(), 0);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>("txtSymbolName");
    const QString muehle = QString::fromUtf8("Mu\xCC\x88hle ");  // six letters, seven characters
    // Of the 29 letters the limit of 25 keeps the four words with their spaces, 24 letters, and
    // the M of Motor. In characters the text is 33 long, and a cut at 25 would fall inside the
    // fourth word.
    name->insert(muehle + muehle + muehle + muehle + "Motor");       // 29 letters
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(dialog.SymbolName(), "M\xFChle M\xFChle M\xFChle M\xFChle M");
}

TEST_F(SaveAsDialog, AFewSymbolsNeedNoScrollBarAndAnUnreadableLibraryNoDialog) {
    qv::test::writeLibrary(library, "Few", {{"ONE", 1, 1, qv::test::recordOf(1)}, {"TWO", 1, 1, qv::test::recordOf(1)}});
    {
        // The inner block destroys this dialog before its library file is overwritten below.
        SymbolSaveAsDialog dialog(library, "Few", "", {});
        ASSERT_EQ(dialog.Setup(), 0);
        dialog.show();
        EXPECT_EQ(dialog.RowsShown(), 2);
        EXPECT_FALSE(dialog.findChild<QScrollBar*>("VScroll1")->isVisible());
    }
    qv::test::writeBytes(library, "not a library");
    SymbolSaveAsDialog dialog(library, "Few", "", {});
    // Setup shows the error itself, naming the library by the title it was given, so a caller that
    // gets -1 has only to leave the dialog unshown.
    EXPECT_EQ(dialog.Setup(), -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error reading the library [Few].");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
}

}  // namespace
