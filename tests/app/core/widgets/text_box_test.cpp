// The text boxes whose text is stored keep no tab the user puts in: Tab
// moves the keyboard focus, no key types a tab, and a tab pasted, dropped
// or given by an input method becomes a blank. A tab that a loaded text
// holds stays, and what follows it stands in view.

#include "app/core/widgets/text_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <memory>

#include "app/core/widgets/letter_limit.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/gui_support.h"
#include "tests/support/window_system_keys.h"

namespace {

using qv::app::TextBox;

// A window of a button, the box and another button, the box with the focus.
class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qv::test::widgetApplicationReady()) GTEST_SKIP() << "no widget application";
        auto* column = new QVBoxLayout(&window);
        before = new QPushButton(QStringLiteral("Before"));
        box = new TextBox;
        after = new QPushButton(QStringLiteral("After"));
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(box), static_cast<QWidget*>(after)})
            column->addWidget(w);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        focusBox(QStringLiteral("PB1"));
    }
    void focusBox(const QString& text) {
        box->setPlainText(text);
        box->moveCursor(QTextCursor::End);
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // A key as the window system gives it, to the window.
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QTest::sendKeyEvent(QTest::Press, window.windowHandle(), key, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, window.windowHandle(), key, text, modifiers);
        QApplication::processEvents();
    }

    QWidget window;
    QPushButton* before = nullptr;
    TextBox* box = nullptr;
    QPushButton* after = nullptr;
};

// The keys the window system gives a tab as their text, and Shift+Tab
// (which comes with none): none types into the box; those that move the
// focus in any window move it here.
TEST_F(TextBoxTest, NoKeyTypesATabAndTabMovesTheFocus) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int moves;  // 1 to the next control, -1 to the one before, 0 stays
    } keys[] = {
        {"Tab", Qt::Key_Tab, {}, "\t", 1},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", -1},
        {"Meta+Tab", Qt::Key_Tab, Qt::MetaModifier, "\t", 1},
        {"Alt+Tab", Qt::Key_Tab, Qt::AltModifier, "\t", 0},
        {"Ctrl+Alt+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier, "\t", 0},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, "\t", 0},
        {"Ctrl+I", Qt::Key_I, Qt::ControlModifier, "\t", 0},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        focusBox(QStringLiteral("PB1"));
        ASSERT_TRUE(box->hasFocus());
        type(k.key, k.modifiers, QString::fromLatin1(k.text));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("PB1"));
        QWidget* focus = k.moves > 0 ? static_cast<QWidget*>(after) : k.moves < 0 ? static_cast<QWidget*>(before) : box;
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
    // With no other control to move to, Tab types nothing either.
    before->setFocusPolicy(Qt::NoFocus);
    after->setFocusPolicy(Qt::NoFocus);
    focusBox(QStringLiteral("PB1"));
    type(Qt::Key_Tab, {}, QStringLiteral("\t"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("PB1"));
    EXPECT_TRUE(box->hasFocus());
    // The keys of the text still type it.
    type(Qt::Key_Z, {}, QStringLiteral("Z"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("PB1Z"));
}

TEST_F(TextBoxTest, ATabThatComesInAnyOtherWayBecomesABlank) {
    const struct {
        const char* way;
        std::function<void()> put;
    } ways[] = {
        {"pasted",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("\tWV\t1"));
             box->paste();
         }},
        {"dropped",
         [&] {
             QMimeData dropped;
             dropped.setText(QStringLiteral("\tWV\t1"));
             const QPoint at = box->viewport()->rect().bottomRight() - QPoint(2, 2);
             QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
             QApplication::sendEvent(box->viewport(), &enter);
             QDragMoveEvent move(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
             QApplication::sendEvent(box->viewport(), &move);
             QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
             QApplication::sendEvent(box->viewport(), &drop);
         }},
        {"committed by an input method",
         [&] {
             QInputMethodEvent composed(QString(), {});
             composed.setCommitString(QStringLiteral("\tWV\t1"));
             QApplication::sendEvent(box, &composed);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        focusBox(QStringLiteral("PB1"));
        way.put();
        EXPECT_EQ(box->toPlainText(), QStringLiteral("PB1 WV 1"));
    }
}

// A text put in by the program keeps its tab; the tab stops a blank's width
// on, whatever the font, so the text after it stays in view.
TEST_F(TextBoxTest, ALoadedTabStaysAndTakesNoMoreThanABlank) {
    for (const int size : {8, 20}) {
        SCOPED_TRACE(size);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(size);
        box->setFont(font);
        focusBox(QStringLiteral("PB1Z\tWV"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("PB1Z\tWV"));
        const QTextLine line = box->document()->firstBlock().layout()->lineAt(0);
        const qreal gap = line.cursorToX(5) - line.cursorToX(4);
        EXPECT_GT(gap, 0.0);
        EXPECT_LE(gap, QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) + 0.01);
        // Typed after, the loaded tab stays where it was.
        type(Qt::Key_Z, {}, QStringLiteral("Z"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("PB1Z\tWVZ"));
    }
}

// A tab that a loaded text holds shows as the diagram draws it, as a blank
// (kerned as a blank is), wherever it stands: at a line's start, after a
// word of any width, after another tab, on further lines and on a line
// broken by the box's width; the box keeps the tabs.
TEST_F(TextBoxTest, ALoadedTabShowsAsABlank) {
    const struct {
        const char* tabbed;
        const char* fontName;
        int size;
        bool bold;
    } cases[] = {
        {"PW\tON", "Liberation Sans", 8, false},
        {"PW\tON", "Liberation Sans", 20, true},
        {"PW\tON", "Liberation Serif", 11, false},
        {"\tPB1\t\tZ", "Liberation Sans", 10, false},
        {"PB1\tSTART\nM\tRUN\n\tSTOP", "Liberation Sans", 12, false},
        {"M1 STARTER COIL\tOVERLOAD RELAY\tRUN", "Liberation Sans", 10, false},
    };
    box->resize(120, 90);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabbed);
        SCOPED_TRACE(c.size);
        QFont font(QString::fromLatin1(c.fontName));
        font.setPointSize(c.size);
        font.setBold(c.bold);
        box->setFont(font);
        const QString tabbed = QString::fromLatin1(c.tabbed);
        QString blanked = tabbed;
        blanked.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const auto shown = [&](const QString& text) {
            box->setPlainText(text);
            box->moveCursor(QTextCursor::Start);
            QApplication::processEvents();
            return box->viewport()->grab().toImage();
        };
        const QImage withBlanks = shown(blanked);
        const QImage withTabs = shown(tabbed);
        EXPECT_EQ(box->toPlainText(), tabbed) << "the box keeps the tabs";
        EXPECT_EQ(qv::test::differingPixels(withTabs, withBlanks), 0);
        qv::test::saveImage(withTabs, "text_box_loaded_tab_" + std::to_string(&c - cases));
    }
}

// A line box whose text is stored: Tab moved the focus already; a tab
// pasted or dropped becomes a blank, one that the program put in stays.
TEST(StoredLineBox, ATabPastedBecomesABlankALoadedOneStays) {
    if (!qv::test::widgetApplicationReady()) GTEST_SKIP() << "no widget application";
    QLineEdit box;
    box.setText(QStringLiteral("A\tB"));
    qv::app::LimitStoredLetters(box, 20);
    box.show();
    EXPECT_EQ(box.text(), QStringLiteral("A\tB"));
    box.end(false);
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.text(), QStringLiteral("A\tBx")) << "typing after keeps the loaded tab";
    QApplication::clipboard()->setText(QStringLiteral("1\t2"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("A\tBx1 2"));
    box.setCursorPosition(0);
    box.insert(QStringLiteral("\t"));  // as a drop puts it in
    EXPECT_EQ(box.text(), QStringLiteral(" A\tBx1 2"));
    box.selectAll();
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("1 2")) << "the whole text replaced";
    box.setText(QStringLiteral("C\tD"));
    EXPECT_EQ(box.text(), QStringLiteral("C\tD"));
    // Within the limit, as ever.
    box.setText(QString());
    qv::app::LimitStoredLetters(box, 3);
    QApplication::clipboard()->setText(QStringLiteral("\t\t\t\t"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("   "));
}

}  // namespace
