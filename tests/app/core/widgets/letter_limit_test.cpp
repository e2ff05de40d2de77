#include "app/core/widgets/letter_limit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/core/util/stored_letters.h"
#include "app/core/widgets/number_box.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/typed_text.h"

namespace {

using namespace qv::app;

// "Mühle" with the umlaut as a combining mark: five letters, six characters.
const QString kMuehle = QString::fromUtf8("Mu\xCC\x88hle");

TEST(LetterLimit, LettersAreCountedAsStored) {
    const struct {
        QString text;
        int32_t letters;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("AB-1"), 4},
        {kMuehle, 5},
        {QString::fromUtf8("q\xCC\x81"), 2},           // an accent no q has stays a character
        {QString::fromUtf8("\xF0\x9F\x94\x8C" "1"), 2},  // one plug, two halves
        {QStringLiteral("A\nB"), 4},                    // a line break is stored CR LF
        {QStringLiteral("A\u2029B\u2028"), 6},          // as are a box's own separators
    };
    for (const auto& c : cases) EXPECT_EQ(StoredLetterCount(c.text), c.letters) << c.text.toStdString();
}

// What goes past the limit is cut where the insert ends, the text after
// the cursor kept.
TEST(LetterLimit, AnInsertIsCutAtItsEnd) {
    const struct {
        QString before;
        int cursor;
        QString inserted;
        int32_t limit;
        QString after;
    } cases[] = {
        {QString(), 0, kMuehle, 5, kMuehle},  // fits whole though six characters
        {QString(), 0, kMuehle + "nrad", 5, kMuehle},
        {QStringLiteral("ab"), 1, QStringLiteral("XYZ"), 3, QStringLiteral("aXb")},
        {QStringLiteral("abcd"), 4, kMuehle, 6, QString::fromUtf8("abcdMu\xCC\x88")},  // "ü" is one letter
        {QStringLiteral("abcd"), 4, kMuehle, 5, QStringLiteral("abcdM")},  // and goes whole
        {QStringLiteral("abcde"), 5, QString::fromUtf8("\xCC\x81"), 5, QString::fromUtf8("abcde\xCC\x81")},
        {QStringLiteral("a"), 1, QString::fromUtf8("\xF0\x9F\x94\x8C\xF0\x9F\x94\x8C"), 2,
         QString::fromUtf8("a\xF0\x9F\x94\x8C")},  // never half a plug
    };
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    for (const auto& c : cases) {
        QLineEdit box(c.before);
        LimitStoredLetters(box, c.limit);
        EXPECT_EQ(StoredLetterLimit(box), c.limit);
        box.setCursorPosition(c.cursor);
        box.insert(c.inserted);
        EXPECT_EQ(box.text(), c.after) << c.before.toStdString() << " + " << c.inserted.toStdString();
    }
}

TEST(LetterLimit, TypingStopsAtTheLimit) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    QLineEdit box;
    LimitStoredLetters(box, 5);
    box.show();
    qv::test::typeText(&box, kMuehle + "n");
    EXPECT_EQ(box.text(), kMuehle);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, "ex");
    EXPECT_EQ(box.text(), kMuehle);
    EXPECT_EQ(StoredLetterLimit(QLineEdit()), 0);
}

// The limit is on typing: a text the program puts in the box, set before
// or after the limit, is shown whole however long, so a box left as shown
// still holds the stored value. The user adds nothing to it; shortened, it
// is held to its new length, down to the limit.
TEST(LetterLimit, AProgramsTextIsShownWholeAndTypingIsStillHeld) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    const QString stored = QStringLiteral("12345678901.2345");
    for (const bool limitFirst : {false, true}) {
        SCOPED_TRACE(limitFirst ? "limited, then filled" : "filled, then limited");
        QLineEdit box;
        if (limitFirst) {
            LimitStoredLetters(box, 5);
            box.setText(stored);
        } else {
            box.setText(stored);
            LimitStoredLetters(box, 5);
        }
        EXPECT_EQ(box.text(), stored);
        box.show();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_End);
        QTest::keyClicks(&box, "9");
        EXPECT_EQ(box.text(), stored) << "nothing more goes in";
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, "78");
        EXPECT_EQ(box.text(), QStringLiteral("12345678901.234")) << "held to its new length";
        for (int i = 0; i < 13; ++i) QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, "4567");
        EXPECT_EQ(box.text(), QStringLiteral("12456")) << "shortened below it, the box's own limit holds";
        box.setText(stored);
        EXPECT_EQ(box.text(), stored) << "set again, shown whole again";
    }
}

// A box with rules of its own (a number box) keeps them under the limit,
// whichever was given first.
TEST(LetterLimit, TheBoxsOwnRulesStillCheckWhatIsTyped) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    for (const bool limitFirst : {false, true}) {
        SCOPED_TRACE(limitFirst ? "limit, then number box" : "number box, then limit");
        QLineEdit box(QStringLiteral("123456"));
        if (limitFirst) {
            LimitStoredLetters(box, 3);
            qv::app::MakeNumberBox(box, qv::app::NumberBoxKind::Whole, 0, qv::app::NumbersFrom(0, 99999));
        } else {
            qv::app::MakeNumberBox(box, qv::app::NumberBoxKind::Whole, 0, qv::app::NumbersFrom(0, 99999));
            LimitStoredLetters(box, 3);
        }
        EXPECT_EQ(StoredLetterLimit(box), 3);
        EXPECT_EQ(box.text(), QStringLiteral("123456"));
        box.show();
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, "4a.-5 67");
        EXPECT_EQ(box.text(), QStringLiteral("456"));
        // The number box holds the length: a paste is the number it makes,
        // never cut into another.
        box.selectAll();
        box.insert(QStringLiteral("0000789"));
        EXPECT_EQ(box.text(), QStringLiteral("789"));
        box.selectAll();
        box.insert(QStringLiteral("1234"));
        EXPECT_EQ(box.text(), QStringLiteral("789"));
    }
}

}  // namespace
