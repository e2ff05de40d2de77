#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/core/util/fixed_text.h"
#include "app/core/widgets/window_utils.h"
#include "app/symbols/window/class_properties_dialog.h"
#include "tests/app/symbols/window/library_window_support.h"
#include "tests/support/scripted_host.h"

using namespace qv::app;

namespace {

class ClassPropertiesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::test::ensureLibraryWidgetApplication();
        StoreFixedText(properties.OemPartNumber, 40, "OEM-1");
        StoreFixedText(properties.CompanyPartNumber, 40, "CO-2");
    }
    static void ok(QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("ssCommandButton(0)"), Qt::LeftButton);
    }
    static int64_t cost(const SYMBOLPROPERTIES_PACKED& p) {
        int64_t value = 0;
        std::memcpy(&value, p.PartCost, 8);
        return value;
    }
    // A pushbutton's dialog over the library's cost and contact count, shown,
    // with no message told yet.
    std::unique_ptr<ClassPropertiesDialog> pushbutton(int64_t partCost, int16_t count) {
        SYMBOLPROPERTIES_PACKED stored = properties;
        std::memcpy(stored.PartCost, &partCost, 8);
        stored.Value1 = count;
        host.clearRecords();
        auto dialog = std::make_unique<ClassPropertiesDialog>(40, 14, "Pushbutton", stored);
        dialog->show();
        return dialog;
    }
    qv::test::ScriptedHost host;
    SYMBOLPROPERTIES_PACKED properties{};
};

TEST_F(ClassPropertiesDialogTest, AFourWaySwitchBecomesNcStyle) {
    properties.Value2 = 2;
    ClassPropertiesDialog dialog(28, 2, " Selector Switch  ", properties);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Symbol Properties (Selector Switch)");
    auto* fourWay = dialog.findChild<QRadioButton*>("SSOption3(2)");
    ASSERT_NE(fourWay, nullptr);
    EXPECT_EQ(fourWay->text().toStdString(), "4-Way Style");
    EXPECT_TRUE(fourWay->isChecked());
    qv::test::saveScreenshot(dialog, "class_properties_dialog_switch");
    dialog.findChild<QRadioButton*>("SSOption3(1)")->setChecked(true);
    ok(dialog);
    EXPECT_FALSE(dialog.Canceled());
    EXPECT_EQ(dialog.Properties().Value2, 1);
    EXPECT_EQ(FixedText(dialog.Properties().OemPartNumber, 40), PadText("OEM-1", 40));
}

// The window is wide enough for its title bar to show the whole title,
// the longest class names included.
TEST_F(ClassPropertiesDialogTest, TheTitleShowsWhole) {
    const struct {
        int32_t classNumber, classType;
        const char* name;
    } classes[] = {{28, 2, "Selector Switch"},
                   {56, 20, "Counter"},
                   {1, 1, "Normally Closed Timed Opening Contact"},
                   {1, 14, "Maintained Contact Push Button Station"}};
    for (const auto& c : classes) {
        ClassPropertiesDialog dialog(c.classNumber, c.classType, c.name, properties);
        dialog.show();
        QApplication::processEvents();
        EXPECT_GE(dialog.width(), qv::app::TitleBarWidth(dialog)) << c.name;
        if (c.classNumber == 1 && c.classType == 1) qv::test::saveScreenshot(dialog, "class_properties_dialog_title");
    }
}

// Part numbers are 8-bit text in the library file: shown from it, and
// stored into it one byte a letter (a letter it has no place for as "?").
TEST_F(ClassPropertiesDialogTest, PartNumbersAreTheLibrarysEightBitText) {
    StoreFixedText(properties.OemPartNumber, 40, "Z\xE9-1");
    ClassPropertiesDialog dialog(28, 2, "Selector Switch", properties);
    dialog.show();
    auto* oem = dialog.findChild<QLineEdit*>("txtAll(0)");
    auto* company = dialog.findChild<QLineEdit*>("txtAll(1)");
    ASSERT_NE(oem, nullptr);
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(oem->text().toStdString(), "Zé-1");
    oem->setText(QString::fromUtf8("Ø-Ж5 µ"));
    company->setText(QString(40, QChar(0x0416)));  // forty Cyrillic letters
    host.clearRecords();
    ok(dialog);
    // The user is told once which letters cannot be kept.
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("cannot be kept"), std::string::npos);
    EXPECT_EQ(FixedText(dialog.Properties().OemPartNumber, 40), PadText("\xD8-?5 \xB5", 40));
    EXPECT_EQ(FixedText(dialog.Properties().CompanyPartNumber, 40), std::string(40, '?'));
}

// The boxes show the part numbers without the blanks that pad them to the
// field's forty letters, so there is room to type; what is stored is the
// library's padded field again.
TEST_F(ClassPropertiesDialogTest, PartNumberBoxesTakeTypingUpToFortyLetters) {
    struct Case {
        const char* stored;  // the field before the blanks that pad it
        const char* typed;
        const char* shown;   // after typing
        std::string kept;    // the field, padding left off
    } cases[] = {
        {"", "AB-123", "AB-123", "AB-123"},
        {"X", "7", "X7", "X7"},
        {"Z\xE9", "1", "Zé1", "Z\xE9" "1"},
        // Typing stops at forty letters.
        {"", "0123456789012345678901234567890123456789XYZ", "0123456789012345678901234567890123456789",
         "0123456789012345678901234567890123456789"},
    };
    for (const Case& c : cases) {
        StoreFixedText(properties.OemPartNumber, 40, c.stored);
        std::memset(properties.CompanyPartNumber, ' ', 40);
        ClassPropertiesDialog dialog(4, 4, "Light", properties);
        dialog.show();
        auto* oem = dialog.findChild<QLineEdit*>("txtAll(0)");
        auto* company = dialog.findChild<QLineEdit*>("txtAll(1)");
        EXPECT_EQ(company->text(), QString()) << c.stored;
        oem->setFocus();
        oem->end(false);
        QTest::keyClicks(oem, c.typed);
        QTest::keyClicks(company, "CO 9");
        EXPECT_EQ(oem->text().toStdString(), c.shown) << c.stored;
        ok(dialog);
        EXPECT_EQ(FixedText(dialog.Properties().OemPartNumber, 40), PadText(c.kept, 40)) << c.stored;
        EXPECT_EQ(FixedText(dialog.Properties().CompanyPartNumber, 40), PadText("CO 9", 40)) << c.stored;
    }
}

// A field padded with zeros shows empty too; left so, Ok keeps its bytes,
// typed into, it is stored padded with blanks.
TEST_F(ClassPropertiesDialogTest, AFieldPaddedWithZerosIsKeptUnlessChanged) {
    std::memset(properties.OemPartNumber, 0, 40);
    std::memcpy(properties.CompanyPartNumber, "K7\0\0", 4);
    std::memset(properties.CompanyPartNumber + 4, 0, 36);
    for (const bool typed : {false, true}) {
        ClassPropertiesDialog dialog(4, 4, "Light", properties);
        dialog.show();
        auto* oem = dialog.findChild<QLineEdit*>("txtAll(0)");
        auto* company = dialog.findChild<QLineEdit*>("txtAll(1)");
        EXPECT_EQ(oem->text(), QString());
        EXPECT_EQ(company->text(), QStringLiteral("K7"));
        if (typed) QTest::keyClicks(oem, "P1");
        ok(dialog);
        EXPECT_EQ(FixedText(dialog.Properties().OemPartNumber, 40), typed ? PadText("P1", 40) : std::string(40, '\0'));
        EXPECT_EQ(FixedText(dialog.Properties().CompanyPartNumber, 40), FixedText(properties.CompanyPartNumber, 40));
    }
}

// Letters pasted as a base and a combining mark count once against the
// forty, as they are stored: forty such letters fit and are kept.
TEST_F(ClassPropertiesDialogTest, PastedLettersWithCombiningMarksFitAndAreKept) {
    std::memset(properties.OemPartNumber, ' ', 40);
    ClassPropertiesDialog dialog(4, 4, "Light", properties);
    dialog.show();
    auto* oem = dialog.findChild<QLineEdit*>("txtAll(0)");
    const QString muehle = QString::fromUtf8("Mu\xCC\x88hle ");  // six letters, seven characters
    QString pasted;
    for (int i = 0; i < 7; ++i) pasted += muehle;                  // 42 letters
    oem->insert(pasted);
    host.clearRecords();
    ok(dialog);
    EXPECT_TRUE(host.messageBoxes().empty()) << "nothing is lost, nothing is told";
    std::string expected;
    for (int i = 0; i < 7; ++i) expected += "M\xFChle ";
    EXPECT_EQ(FixedText(dialog.Properties().OemPartNumber, 40), expected.substr(0, 40));
}

TEST_F(ClassPropertiesDialogTest, ACounterOfClass56ChangesOnlyItsResetType) {
    properties.Value2 = 7;
    ClassPropertiesDialog dialog(56, 20, "Counter", properties);
    dialog.show();
    EXPECT_EQ(dialog.findChild<QWidget*>("SSFrame2(0)"), nullptr);
    dialog.findChild<QRadioButton*>("SSOption1(1)")->setChecked(true);
    qv::test::saveScreenshot(dialog, "class_properties_dialog_counter");
    ok(dialog);
    EXPECT_EQ(dialog.Properties().Value1, 1);
    EXPECT_EQ(dialog.Properties().Value2, 7);
}

TEST_F(ClassPropertiesDialogTest, PartCostsAreCheckedAndKeepFourDecimals) {
    struct Case {
        const char* typed;
        bool refused;
        int64_t stored;
    } cases[] = {{"1000000000", true, 0},      {"999999999", false, 9999999990000},
                 {"12.3456", false, 123456},   {"1.23456", false, 12346},
                 {"", false, 0}};
    for (const Case& c : cases) {
        host.clearRecords();
        ClassPropertiesDialog dialog(4, 4, "Light", properties);
        dialog.findChild<QLineEdit*>("txtCurrency(0)")->setText(c.typed);
        ok(dialog);
        EXPECT_EQ(dialog.Canceled(), c.refused) << c.typed;
        if (c.refused) {
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            EXPECT_EQ(host.messageBoxes()[0].text, "Part costs cannot exceed $999,999,999.");
        } else {
            EXPECT_EQ(cost(dialog.Properties()), c.stored) << c.typed;
            // An indicator light always gets Value1 = 0.
            EXPECT_EQ(dialog.Properties().Value1, 0);
        }
    }
}

// A number of the library that its box cannot take back (a cost below zero
// or past the limit, a negative count) is kept by Ok as it was shown, with
// no word: the box read it back as 0, or refused Ok, so a look at the
// properties changed the symbol. Typed into, the box's rules apply.
TEST_F(ClassPropertiesDialogTest, NumbersLeftAsShownAreKeptByOk) {
    struct Case {
        const char* what;
        int64_t cost;
        int16_t value1;
        const char* box;  // the box typed into, if any
    } const cases[] = {
        {"a cost below zero", -125000, 2, nullptr},
        {"a cost past the limit", int64_t{2000000000} * 10000, 2, nullptr},
        {"a negative count of contacts", 50000, -4, nullptr},
        // Longer than may be typed into the box: shown whole all the same.
        {"a cost below zero longer than its box", -10000000000001, 2, nullptr},  // -1000000000.0001
        {"a cost past the limit longer than its box", 123456789012345, 2, nullptr},  // 12345678901.2345
        {"a cost field of eight blanks", 0x2020202020202020, 2, nullptr},
        {"a cost below zero typed into", -125000, 2, "txtCurrency(0)"},
        {"a long cost typed into", 123456789012345, 2, "txtCurrency(0)"},
        {"a negative count typed into", 50000, -4, "txtWhole(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = pushbutton(c.cost, c.value1);
        ClassPropertiesDialog& dialog = *shown;
        if (c.box) {
            auto* box = dialog.findChild<QLineEdit*>(c.box);
            box->clear();
            QTest::keyClicks(box, "7");
        }
        ok(dialog);
        EXPECT_FALSE(dialog.Canceled());
        EXPECT_TRUE(host.messageBoxes().empty());
        const bool costTyped = c.box && std::string(c.box) == "txtCurrency(0)";
        const bool countTyped = c.box && std::string(c.box) == "txtWhole(0)";
        EXPECT_EQ(cost(dialog.Properties()), costTyped ? 70000 : c.cost);
        EXPECT_EQ(dialog.Properties().Value1, countTyped ? 7 : c.value1);
    }
}

// A stored cost longer than may be typed is shown whole; typing into it is
// still held to the box's 15 characters and checked by the cost's rules.
TEST_F(ClassPropertiesDialogTest, ALongCostIsShownWholeAndTypingIsStillHeld) {
    const int64_t stored = 123456789012345;  // 12345678901.2345
    std::memcpy(properties.PartCost, &stored, 8);
    {
        ClassPropertiesDialog dialog(4, 4, "Light", properties);
        dialog.show();
        auto* box = dialog.findChild<QLineEdit*>("txtCurrency(0)");
        EXPECT_EQ(box->text().toStdString(), "12345678901.2345");
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, "9");
        EXPECT_EQ(box->text().toStdString(), "12345678901.2345") << "a full box takes no more";
        host.clearRecords();
        ok(dialog);
        EXPECT_FALSE(dialog.Canceled());
        EXPECT_TRUE(host.messageBoxes().empty());
        EXPECT_EQ(cost(dialog.Properties()), stored);
    }
    ClassPropertiesDialog dialog(4, 4, "Light", properties);
    dialog.show();
    auto* box = dialog.findChild<QLineEdit*>("txtCurrency(0)");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "1234567890123456");
    EXPECT_EQ(box->text().toStdString(), "123456789012345");
    host.clearRecords();
    ok(dialog);
    EXPECT_TRUE(dialog.Canceled()) << "refused: the dialog stays";
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Part costs cannot exceed $999,999,999.");
}

// A number typed or pasted into a box is stored as the box shows it, or
// refused with the cost's message or the count's range; never wrapped round
// or held at an end into another number, never read as 0 for a minus sign
// the library's own number showed.
TEST_F(ClassPropertiesDialogTest, NumbersTypedAreStoredAsShownHeldOrRefused) {
    constexpr int64_t kEightBlanks = 0x2020202020202020;  // 231488553081845.3536
    struct Case {
        const char* what;
        int64_t cost;  // as the library holds them
        int16_t count;
        const char* box;
        int from, length;  // selected before typing; from -1: the cursor at the end
        const char* typed;
        bool pasted;
        const char* shown;  // after typing
        bool refused;
        int64_t storedCost;
        int16_t storedCount;
    } const cases[] = {
        {"fifteen nines", 0, 3, "txtCurrency(0)", 0, 1, "999999999999999", false, "999999999999999", true, 0, 3},
        {"twenty digits pasted over eight blanks", kEightBlanks, 3, "txtCurrency(0)", 0, 20, "99999999999999999999",
         true, "99999999999999999999", true, 0, 3},
        {"twenty other digits pasted over eight blanks", kEightBlanks, 3, "txtCurrency(0)", 0, 20,
         "18446744073709551616", true, "18446744073709551616", true, 0, 3},
        {"a cost below the field's bottom", INT64_MIN, 3, "txtCurrency(0)", 2, 1, "3", false,
         "-932337203685477.5808", true, 0, 3},
        {"sixteen digits in the count", 0, 3, "txtWhole(0)", 0, 1, "9999999999999999", false, "9999999999999999",
         true, 0, 3},
        {"sixteen other digits in the count", 0, 3, "txtWhole(0)", 0, 1, "1234567890123456", false,
         "1234567890123456", true, 0, 3},
        {"a count just past the top", 0, 3, "txtWhole(0)", 0, 1, "32768", false, "32768", true, 0, 3},
        {"a cost below zero edited", -126000, 3, "txtCurrency(0)", -1, 0, "5", false, "-12.65", false, -126500, 3},
        {"a cost below the limit edited", -10000000000001, 3, "txtCurrency(0)", 15, 1, "2", false,
         "-1000000000.0002", false, -10000000000002, 3},
        {"a negative count edited", 0, -5, "txtWhole(0)", -1, 0, "5", false, "-55", false, 0, -55},
        {"a negative count edited past the bottom", 0, -5, "txtWhole(0)", -1, 0, "99999999999999", false,
         "-599999999999999", true, 0, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = pushbutton(c.cost, c.count);
        ClassPropertiesDialog& dialog = *shown;
        auto* box = dialog.findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        if (c.from < 0)
            box->end(false);
        else
            box->setSelection(c.from, c.length);
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, c.typed);
        }
        EXPECT_EQ(box->text().toStdString(), c.shown);
        ok(dialog);
        EXPECT_EQ(dialog.Canceled(), c.refused);
        if (c.refused) {
            const bool count = std::string(c.box) == "txtWhole(0)";
            EXPECT_EQ(host.messageBoxes().size(), 1u);
            if (!host.messageBoxes().empty()) {
                EXPECT_EQ(host.messageBoxes()[0].text, count ? "Please enter a number from -32768 to 32767."
                                                             : "Part costs cannot exceed $999,999,999.");
            }
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
            EXPECT_EQ(box->text().toStdString(), c.shown) << "the text to correct";
            EXPECT_EQ(cost(dialog.Properties()), c.cost) << "nothing stored";
            EXPECT_EQ(dialog.Properties().Value1, c.count) << "nothing stored";
            continue;
        }
        EXPECT_TRUE(host.messageBoxes().empty());
        EXPECT_EQ(cost(dialog.Properties()), c.storedCost);
        EXPECT_EQ(dialog.Properties().Value1, c.storedCount);
    }
}

// The count of auxiliary contacts is stored as the box shows it, leading
// zeros and all, or refused with the range its 16-bit field keeps: the
// dialog stays with the text selected to be corrected, and Ok then stores
// the corrected count. A box left empty stores 0 (unlimited).
TEST_F(ClassPropertiesDialogTest, ACountIsStoredAsWrittenOrRefusedWithItsRange) {
    struct Case {
        int16_t count;  // as the library holds it
        const char* put;
        bool pasted;  // over the whole text; else typed at its end after the keys emptied it
        bool cleared;
        const char* shown;
        bool refused;
        int16_t stored;
    } const cases[] = {
        {3, "12345678901234567890", false, true, "12345678901234567890", true, 3},
        {3, "32768", false, true, "32768", true, 3},
        {3, "99999", true, false, "99999", true, 3},
        {3, "32767", false, true, "32767", false, 32767},
        {3, "00012", false, true, "00012", false, 12},
        {3, "00012", true, false, "00012", false, 12},
        {3, " 12", true, false, "12", false, 12},
        {3, "12 ", true, false, "12", false, 12},
        {3, "0", false, true, "0", false, 0},
        {3, "", false, true, "", false, 0},
        {-5, "5", false, false, "-55", false, -55},
        {-5, "99999", false, false, "-599999", true, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pasted ? "pasted " : "typed ") + "\"" + c.put + "\" over " + std::to_string(c.count));
        const auto shown = pushbutton(0, c.count);
        ClassPropertiesDialog& dialog = *shown;
        auto* box = dialog.findChild<QLineEdit*>("txtWhole(0)");
        box->setFocus();
        box->end(false);
        if (c.cleared) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        if (c.pasted) {
            box->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(c.put));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, QString::fromLatin1(c.put));
        }
        EXPECT_EQ(box->text().toStdString(), c.shown);
        ok(dialog);
        EXPECT_EQ(dialog.Properties().Value1, c.stored);
        if (!c.refused) {
            EXPECT_TRUE(host.messageBoxes().empty());
            EXPECT_FALSE(dialog.Canceled());
            continue;
        }
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, "Please enter a number from -32768 to 32767.");
        EXPECT_TRUE(dialog.Canceled());
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
        EXPECT_EQ(box->selectedText().toStdString(), c.shown) << "selected to be typed over";
        EXPECT_EQ(cost(dialog.Properties()), 0);
        QTest::keyClicks(box, "21");
        host.clearRecords();
        ok(dialog);
        EXPECT_TRUE(host.messageBoxes().empty());
        EXPECT_FALSE(dialog.Canceled());
        EXPECT_EQ(dialog.Properties().Value1, 21) << "the count corrected";
    }
}

// Text put into the cost or count box any way but the keys (a paste by
// Ctrl+V, Shift+Insert or the box's menu, a drop) is held to what the keys
// take: refused whole where a key of it would be refused, so that Ok stores
// the number the box shows and tells nothing.
TEST_F(ClassPropertiesDialogTest, EveryWayIntoTheNumberBoxesTakesOnlyWhatTheKeysTake) {
    const auto paste = [](const QString& text) {
        QApplication::clipboard()->setText(text);
    };
    struct Way {
        const char* what;
        std::function<void(QLineEdit&, const QString&)> put;
    } const ways[] = {
        {"Ctrl+V",
         [paste](QLineEdit& box, const QString& text) {
             paste(text);
             QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [paste](QLineEdit& box, const QString& text) {
             paste(text);
             QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the box's menu",
         [paste](QLineEdit& box, const QString& text) {
             paste(text);
             std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
             QAction* item = nullptr;
             for (QAction* action : menu->actions())
                 if (action->text().startsWith(QStringLiteral("&Paste"))) item = action;
             ASSERT_NE(item, nullptr);
             item->trigger();
         }},
        {"a drop at the box's end",
         [](QLineEdit& box, const QString& text) {
             QMimeData data;
             data.setText(text);
             const QPoint end(box.width() - 2, box.height() / 2);
             QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&box, &enter);
             QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&box, &drop);
         }},
    };
    struct Case {
        const char* what;
        int64_t cost;  // as the library holds them
        int16_t count;
        const char* box;
        bool cleared;  // emptied by the keys first, else the text goes at its end
        const char* put;
        const char* shown;
        int64_t storedCost;
        int16_t storedCount;
    } const cases[] = {
        {"a cost with a minus and a letter", 125000, 3, "txtCurrency(0)", true, "-7.5x", "", 0, 3},
        {"a cost far below zero", 125000, 3, "txtCurrency(0)", true, "-999999999999999", "", 0, 3},
        {"a second point in the cost", 125000, 3, "txtCurrency(0)", false, "3.4", "12.5", 125000, 3},
        {"a count below zero", 125000, 3, "txtWhole(0)", true, "-5", "", 125000, 0},
        {"a point in the count", 125000, 3, "txtWhole(0)", true, "7.5", "", 125000, 0},
        {"a cost of digits and a point", 125000, 3, "txtCurrency(0)", true, "7.25", "7.25", 72500, 3},
        {"digits after a stored minus", 125000, -4, "txtWhole(0)", false, "12", "-412", 125000, -412},
    };
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.what) + ": " + c.what);
            const auto shown = pushbutton(c.cost, c.count);
            ClassPropertiesDialog& dialog = *shown;
            auto* box = dialog.findChild<QLineEdit*>(c.box);
            ASSERT_NE(box, nullptr);
            box->setFocus();
            box->end(false);
            if (c.cleared) {
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Backspace);
            }
            way.put(*box, QString::fromLatin1(c.put));
            EXPECT_EQ(box->text().toStdString(), c.shown);
            ok(dialog);
            EXPECT_FALSE(dialog.Canceled());
            EXPECT_TRUE(host.messageBoxes().empty());
            EXPECT_EQ(cost(dialog.Properties()), c.storedCost);
            EXPECT_EQ(dialog.Properties().Value1, c.storedCount);
        }
    }
}

TEST_F(ClassPropertiesDialogTest, TypingRulesAndCancel) {
    properties.Value1 = 3;
    properties.Value2 = 1;
    ClassPropertiesDialog dialog(40, 14, "Pushbutton", properties);
    dialog.show();
    auto* costBox = dialog.findChild<QLineEdit*>("txtCurrency(0)");
    costBox->clear();
    QTest::keyClicks(costBox, "1a2.3.4");
    EXPECT_EQ(costBox->text().toStdString(), "12.34");
    auto* whole = dialog.findChild<QLineEdit*>("txtWhole(0)");
    EXPECT_TRUE(whole->isVisible());
    EXPECT_EQ(whole->text().toStdString(), "3");
    QTest::keyClicks(whole, ".5x");
    EXPECT_EQ(whole->text().toStdString(), "35");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("ssCheckBox(0)")->isChecked());
    qv::test::saveScreenshot(dialog, "class_properties_dialog_pushbutton");
    dialog.findChild<QLineEdit*>("txtAll(0)")->setText("CHANGED");
    QTest::mouseClick(dialog.findChild<QPushButton*>("ssCommandButton(1)"), Qt::LeftButton);
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_EQ(FixedText(dialog.Properties().OemPartNumber, 40), PadText("OEM-1", 40));
    EXPECT_EQ(dialog.Properties().Value1, 3);
}

}  // namespace
