#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "tests/app/core/widgets/told_at_box.h"

#include "app/core/widgets/number_box.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using qv::app::NumberBoxKind;

// A number box of the kind and length, taking the numbers from 1 to 99.
void makeBox(QLineEdit& box, NumberBoxKind kind = NumberBoxKind::Whole, int32_t limit = 0) {
    qv::app::MakeNumberBox(box, kind, limit, qv::app::NumbersFrom(1, 99));
}
const char kRange[] = "Please enter a number from 1 to 99.";

// The ways a text goes into a box besides typing: pasted by Ctrl+V, by
// Shift+Insert or by the Paste of the box's menu (over the selection), and
// dropped (where the pointer is, here the end).
enum class Way { CtrlV, ShiftInsert, MenuPaste, Drop };
const char* nameOf(Way way) {
    switch (way) {
    case Way::CtrlV: return "Ctrl+V";
    case Way::ShiftInsert: return "Shift+Insert";
    case Way::MenuPaste: return "the menu's Paste";
    case Way::Drop: return "dropped";
    }
    return "";
}
void putIn(QLineEdit& box, const QString& text, Way way) {
    QApplication::clipboard()->setText(text);
    switch (way) {
    case Way::CtrlV:
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::MenuPaste:
        box.paste();
        break;
    case Way::Drop: {
        QMimeData dropped;
        dropped.setText(text);
        QDropEvent drop(QPointF(box.width() - 1, box.height() / 2), Qt::CopyAction, &dropped, Qt::LeftButton,
                        Qt::NoModifier);
        // As the drag ends over the box: no drag manager stands behind a
        // drop sent in a test.
        static_cast<QObject&>(box).event(&drop);
        break;
    }
    }
}

TEST(NumberBox, TakesDigitsAndEditingKeysOnly) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    QLineEdit box;
    makeBox(box);
    box.show();
    QTest::keyClicks(&box, "1%2'3.4a-5 ");
    EXPECT_EQ(box.text(), QStringLiteral("12345"));
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    QTest::keyClick(&box, Qt::Key_End);
    box.insert(QStringLiteral("7.5"));  // a paste of a non-number is refused whole
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    box.insert(QStringLiteral("60"));
    EXPECT_EQ(box.text(), QStringLiteral("12360"));
}

// What is put in is judged, typed or pasted alike, not the text the
// program showed: a number no key could type stays open to digits, and
// Undo brings back what the box held.
TEST(NumberBox, JudgesWhatIsPutInNotWhatWasShown) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    struct Case {
        const char* what;
        NumberBoxKind kind;
        const char* shown;  // set by the program
        const char* typed;  // at the end
        const char* pasted; // at the end after the typing
        const char* after;
    } const cases[] = {
        {"digits into a number below zero", NumberBoxKind::Whole, "-4", "1", "23", "-4123"},
        {"a minus into a number below zero", NumberBoxKind::Whole, "-4", "-", "-2", "-4"},
        {"a point into a whole number", NumberBoxKind::Whole, "4", ".", "1.5", "4"},
        {"one point typed", NumberBoxKind::Decimal, "4", ".5.", "", "4.5"},
        {"one point pasted", NumberBoxKind::Decimal, "4", "", "1.5", "41.5"},
        {"a second point pasted", NumberBoxKind::Decimal, "4.5", "", "1.5", "4.5"},
        {"a point pasted twice over", NumberBoxKind::Decimal, "", "", "1..5", ""},
        {"a letter pasted with digits", NumberBoxKind::Decimal, "", "", "7.5x", ""},
        {"digits into a number the program showed with letters", NumberBoxKind::Decimal, "1e5", "2", "x", "1e52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        makeBox(box, c.kind);
        box.setText(QString::fromLatin1(c.shown));
        box.show();
        box.end(false);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        box.insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(box.text().toStdString(), c.after);
    }
    // The minus the program showed, taken away and brought back by Undo,
    // leaves the box taking digits as before.
    QLineEdit box;
    makeBox(box);
    box.setText(QStringLiteral("-4"));
    box.show();
    box.home(false);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("4"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("-4"));
    box.end(false);
    QTest::keyClicks(&box, "1x");
    box.insert(QStringLiteral("-"));
    EXPECT_EQ(box.text(), QStringLiteral("-41"));
}

// Blanks around a number put in (a line copied with its end, a cell of a
// table) are no part of it: the number goes in without them, never refused
// whole for them, the number before left to be acted on. Blanks alone, or
// between digits, are refused as the keys refuse them.
TEST(NumberBox, BlanksAroundANumberPutInAreLeftOut) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    struct Case {
        NumberBoxKind kind;
        const char* shown;
        const char* pasted;  // over the whole text
        const char* after;
    } const cases[] = {
        {NumberBoxKind::Whole, "7", " 12", "12"},
        {NumberBoxKind::Whole, "7", "12 ", "12"},
        {NumberBoxKind::Whole, "7", "\t12\r\n", "12"},
        {NumberBoxKind::Whole, "7", "  00012  ", "00012"},
        {NumberBoxKind::Decimal, "7", " 1.5 ", "1.5"},
        {NumberBoxKind::Whole, "7", " ", "7"},
        {NumberBoxKind::Whole, "7", "1 2", "7"},
        {NumberBoxKind::Whole, "7", " -12", "7"},
        {NumberBoxKind::Whole, "7", " 1.5", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        QLineEdit box;
        makeBox(box, c.kind);
        box.setText(QString::fromLatin1(c.shown));
        box.show();
        box.selectAll();
        box.insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(box.text().toStdString(), c.after);
        // Typed on, the box goes on taking digits.
        box.end(false);
        QTest::keyClicks(&box, " 3 ");
        EXPECT_EQ(box.text().toStdString(), std::string(c.after) + "3");
    }
}

// A box of a few characters judges what is put in as the number it would
// then hold: leading zeros that would take it past its limit go, and a
// number that still does not fit is refused whole, the box keeping what it
// showed; what is put in is never cut into another number.
TEST(NumberBox, WhatIsPutInPastTheLimitIsTheNumberOrRefusedWhole) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    struct Case {
        int32_t limit;
        NumberBoxKind kind;
        const char* typed;   // over the whole text "7"
        const char* pasted;  // after the typing
        const char* after;
    } const cases[] = {
        {3, NumberBoxKind::Whole, "", "00012", "12"},
        {3, NumberBoxKind::Whole, "00012", "", "12"},
        {3, NumberBoxKind::Whole, "", " 00012\n", "12"},
        {3, NumberBoxKind::Whole, "", "0000", "0"},
        {3, NumberBoxKind::Whole, "", "1234", "7"},
        {3, NumberBoxKind::Whole, "1234", "", "123"},
        {3, NumberBoxKind::Whole, "", "012", "012"},
        {5, NumberBoxKind::Whole, "", "000012345", "12345"},
        {5, NumberBoxKind::Whole, "000012345", "", "12345"},
        {5, NumberBoxKind::Whole, "", "00012", "00012"},
        {5, NumberBoxKind::Whole, "", "123456", "7"},
        {5, NumberBoxKind::Whole, "123456", "", "12345"},
        {5, NumberBoxKind::Whole, "", "0000012a", "7"},
        {5, NumberBoxKind::Decimal, "", "0000001.5", "1.5"},
        {5, NumberBoxKind::Decimal, "", "000.25", "0.25"},
        {2, NumberBoxKind::Whole, "", "007", "7"},
        {2, NumberBoxKind::Whole, "0", "12", "12"},
        {2, NumberBoxKind::Whole, "", "100", "7"},
        {2, NumberBoxKind::Whole, "99", "9", "99"},
        {6, NumberBoxKind::Signed, "", "-0000012", "-12"},
        {6, NumberBoxKind::Signed, "-000001234", "", "-1234"},
        {6, NumberBoxKind::Signed, "", " -000000 ", "-0"},
        {6, NumberBoxKind::Signed, "", "-12345", "-12345"},
        {6, NumberBoxKind::Signed, "", "-123456", "7"},
        {6, NumberBoxKind::Signed, "", "1234567", "7"},
        {6, NumberBoxKind::Signed, "", "0001234567", "7"},
        {6, NumberBoxKind::Signed, "4-5", "", "45"},
        {6, NumberBoxKind::Signed, "--7", "", "-7"},
        {6, NumberBoxKind::Signed, "12", "-", "12"},
        {6, NumberBoxKind::Signed, "", "12-3", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " typed " + c.typed + " pasted " + c.pasted);
        QLineEdit box;
        makeBox(box, c.kind, c.limit);
        box.setText(QStringLiteral("7"));
        box.show();
        box.selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        box.insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(box.text().toStdString(), c.after);
    }
}

// A number the program shows past the limit is shown whole and kept as it
// is; typed into, it takes nothing more, and shortened, the limit follows it
// back down to the box's own.
TEST(NumberBox, ANumberShownPastTheLimitStaysWhole) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    QLineEdit box;
    makeBox(box, NumberBoxKind::Whole, 3);
    box.setText(QStringLiteral("123456"));
    box.show();
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
    box.end(false);
    QTest::keyClicks(&box, "7");
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, "9");
    EXPECT_EQ(box.text(), QStringLiteral("1234"));
    box.selectAll();
    box.insert(QStringLiteral("0000000056"));
    EXPECT_EQ(box.text(), QStringLiteral("56"));
    QTest::keyClicks(&box, "78");
    EXPECT_EQ(box.text(), QStringLiteral("567"));
}

// A paste the box mends (blanks around the number, leading zeros past the
// box's length) is one step of the box's Undo as any other paste is: Ctrl+Z
// and the box's own Undo bring back what it showed, Redo the number again.
TEST(NumberBox, APasteTheBoxMendsIsTakenBackByUndo) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    struct Case {
        int32_t limit;
        NumberBoxKind kind;
        const char* shown;
        bool overAll;  // pasted over the whole text, else at its end
        const char* pasted;
        const char* after;
    } const cases[] = {
        {3, NumberBoxKind::Whole, "7", true, "00012", "12"},
        {5, NumberBoxKind::Whole, "32857", true, " 12 ", "12"},
        {0, NumberBoxKind::Whole, "5", true, "\t12\r\n", "12"},
        {0, NumberBoxKind::Whole, "5", false, " 12 ", "512"},
        {4, NumberBoxKind::Whole, "0", false, "1234", "1234"},
        {6, NumberBoxKind::Signed, "4", true, " -000012 ", "-12"},
        {5, NumberBoxKind::Decimal, "2.5", true, "0000001.5", "1.5"},
    };
    for (const Case& c : cases) {
        for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::MenuPaste, Way::Drop}) {
            if (way == Way::Drop && c.overAll) continue;
            for (const bool byKeys : {true, false}) {
                SCOPED_TRACE(std::string("\"") + c.pasted + "\" " + nameOf(way) +
                             (byKeys ? ", undone by Ctrl+Z" : ", undone by the box's Undo"));
                QLineEdit box;
                makeBox(box, c.kind, c.limit);
                box.setText(QString::fromLatin1(c.shown));
                box.show();
                box.setFocus();
                if (c.overAll)
                    box.selectAll();
                else
                    box.end(false);
                putIn(box, QString::fromLatin1(c.pasted), way);
                EXPECT_EQ(box.text().toStdString(), c.after);
                if (byKeys)
                    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
                else
                    box.undo();
                EXPECT_EQ(box.text().toStdString(), c.shown);
                if (byKeys)
                    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                else
                    box.redo();
                EXPECT_EQ(box.text().toStdString(), c.after);
            }
        }
    }
}

// A text with a blank inside is no number as written: put in, it is refused
// whole whatever the box showed before, the box keeping its text.
TEST(NumberBox, ATextWithABlankInsideIsRefusedWhateverTheBoxShowed) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    const char* const shownTexts[] = {"32857", "32856", "5000", "4", "10", "11", "7"};
    const char* const pastedTexts[] = {"57 7", "2 0", "1 000", " 1 2 ", "7\t7"};
    for (const char* shown : shownTexts) {
        for (const char* pasted : pastedTexts) {
            for (const bool overAll : {true, false}) {
                SCOPED_TRACE(std::string("\"") + pasted + "\" over " + (overAll ? "all of " : "the end of ") + shown);
                QLineEdit box;
                makeBox(box);
                box.setText(QString::fromLatin1(shown));
                box.show();
                if (overAll)
                    box.selectAll();
                else
                    box.end(false);
                box.insert(QString::fromLatin1(pasted));
                EXPECT_EQ(box.text().toStdString(), shown);
            }
        }
    }
}

// What the box does not take is told at the box, with the numbers it takes,
// whichever way it came, the box keeping its text as it was; what it takes
// is taken without a word and takes the word away.
TEST(NumberBox, WhatTheBoxDoesNotTakeIsToldAtTheBox) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    QLineEdit box;
    makeBox(box, NumberBoxKind::Whole, 3);
    box.show();
    box.setFocus();
    const auto startOver = [&box] {
        box.selectAll();
        QTest::keyClicks(&box, "12");
        ASSERT_EQ(box.text(), QStringLiteral("12"));
        ASSERT_TRUE(qv::test::toldAtBox(box).isEmpty());
    };
    for (const char* typed : {"x", "-", " ", ".", "34"}) {
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        startOver();
        QTest::keyClicks(&box, QString::fromLatin1(typed));
        EXPECT_EQ(box.text(), std::string(typed) == "34" ? QStringLiteral("123") : QStringLiteral("12"));
        EXPECT_EQ(qv::test::toldAtBox(box).toStdString(), kRange);
    }
    for (const char* pasted : {"1e3", "12ab", "1234", "2 0", " ", "-5"}) {
        for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::MenuPaste, Way::Drop}) {
            SCOPED_TRACE(std::string("\"") + pasted + "\" " + nameOf(way));
            startOver();
            box.selectAll();
            putIn(box, QString::fromLatin1(pasted), way);
            EXPECT_EQ(box.text(), QStringLiteral("12"));
            EXPECT_EQ(qv::test::toldAtBox(box).toStdString(), kRange);
        }
    }
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_TRUE(qv::test::toldAtBox(box).isEmpty()) << "a key taken takes the word away";
}

}  // namespace
