#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>

#include "app/core/context/qt_host.h"
#include "platform/host/message_box.h"
#include "tests/app/files/widget_test_app.h"

namespace {

namespace mb = qv::mb;

constexpr const char* kCaption = "The Quellorvane 8.0";
const QString kRule = QStringLiteral("---------------------------\n");

QLabel* messageLabel(QWidget& box) { return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

// Ctrl+C where the keyboard is, as the user presses it.
void pressCopy() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier); }

// Shows `text` in the program's message box, runs `act` on the box while
// it is open and gives back the answer.
int32_t showAndAct(const std::string& text, int32_t style, const std::function<void(QMessageBox&)>& act) {
    qv::test::whenModalOpens([act](QWidget& modal) {
        // The box takes the keyboard, as a window the program opens does.
        modal.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&modal));
        act(static_cast<QMessageBox&>(modal));
        // A box that its key did not answer fails the test, not waits.
        QTimer::singleShot(2000, &modal, [&modal] {
            ADD_FAILURE() << "the box was left open";
            static_cast<QMessageBox&>(modal).reject();
        });
    });
    return qv::app::ShowQtMessageBox(text, kCaption, style);
}

// A right click at `at` on `widget` as the window system gives it: to the
// window, which makes of the press the widget's context menu request.
void rightClick(QWidget& widget, QPoint at) {
    QWindow* window = widget.window()->windowHandle();
    const QPoint inWindow = window->mapFromGlobal(widget.mapToGlobal(at));
    QTest::mousePress(window, Qt::RightButton, {}, inWindow);
    QTest::mouseRelease(window, Qt::RightButton, {}, inWindow);
}

// The captions of a menu's items, without their access marks.
QStringList itemsOf(const QMenu& menu) {
    QStringList items;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) items << action->text().remove(u'&');
    return items;
}

bool widgetsReady() {
    qv::test::ensureWidgetApplication();
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Ctrl+C copies the whole box as the platform's boxes copy it, whatever
// has the keyboard, and the box's keys answer as before: its default
// button takes Enter, Escape its cancel, a button its letter.
TEST(ProgramMessageBox, CtrlCCopiesTheWholeBoxAndTheKeysStillAnswer) {
    if (!widgetsReady()) GTEST_SKIP() << "a plain GUI application is already running";
    struct Case {
        int32_t style;
        const char* buttons;
        Qt::Key key;
        int32_t answer;
    } const cases[] = {
        {mb::kOk | mb::kIconExclamation, "OK   ", Qt::Key_Return, mb::kIdOk},
        {mb::kOkCancel, "OK   Cancel   ", Qt::Key_Escape, mb::kIdCancel},
        {mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2, "Yes   No   ", Qt::Key_Return, mb::kIdNo},
        {mb::kYesNo | mb::kIconQuestion, "Yes   No   ", Qt::Key_N, mb::kIdNo},
        {mb::kYesNoCancel | mb::kIconExclamation, "Yes   No   Cancel   ", Qt::Key_Y, mb::kIdYes},
        {mb::kYesNoCancel | mb::kDefaultButton3, "Yes   No   Cancel   ", Qt::Key_Return, mb::kIdCancel},
        {mb::kRetryCancel | mb::kIconExclamation, "Retry   Cancel   ", Qt::Key_Escape, mb::kIdCancel},
        {mb::kAbortRetryIgnore, "Abort   Retry   Ignore   ", Qt::Key_Escape, mb::kIdAbort},
    };
    const std::string text = "The file ' h.lad ' <b>is</b> R&D's.\r\rSecond paragraph,\r\nthird.";
    const QString shown = QStringLiteral("The file ' h.lad ' <b>is</b> R&D's.\n\nSecond paragraph,\nthird.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        QApplication::clipboard()->clear();
        QString copied, label;
        const int32_t answer = showAndAct(text, c.style, [&](QMessageBox& box) {
            label = messageLabel(box)->text();
            pressCopy();
            copied = QApplication::clipboard()->text();
            QTest::keyClick(QApplication::focusWidget(), c.key);
        });
        EXPECT_EQ(copied, kRule + kCaption + u'\n' + kRule + shown + u'\n' + kRule + c.buttons + u'\n' + kRule);
        EXPECT_EQ(answer, c.answer);
    }
}

// The text is selected with the mouse as in any label, and then Ctrl+C
// copies what is selected; the keyboard stays with the buttons all along.
// A triple click takes a paragraph: a command to paste, given as one,
// comes whole, however many lines it has.
TEST(ProgramMessageBox, TheMouseSelectsTheTextAndCtrlCCopiesTheSelection) {
    if (!widgetsReady()) GTEST_SKIP() << "a plain GUI application is already running";
    const std::string command = "(cd -P -- '/home/u/ a' && chown -h u: f)\n(cd -P -- '/home/u/b' && chown -h u: g)";
    const std::string text = "The file '/home/u/ a/f' belongs to root, not to you.\r\rTo give them back to you, "
                             "run as root:\r\r" + command;
    struct Case {
        Qt::Key key;
        int32_t answer;
    } const cases[] = {{Qt::Key_Return, mb::kIdNo}, {Qt::Key_Escape, mb::kIdNo}, {Qt::Key_Y, mb::kIdYes},
                       {Qt::Key_N, mb::kIdNo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        QString dragged, copiedDrag, tripled, copiedTriple;
        bool keyboardKept = true;
        const int32_t answer = showAndAct(text, mb::kYesNo | mb::kDefaultButton2, [&](QMessageBox& box) {
            QLabel* label = messageLabel(box);
            QWidget* keys = QApplication::focusWidget();
            const QRect area = label->contentsRect();
            const QPoint from(area.left() + 2, area.top() + 4);
            const QPoint to(area.center().x(), area.top() + 4);
            QTest::mousePress(label, Qt::LeftButton, {}, from);
            QTest::mouseMove(label, to);
            QTest::mouseRelease(label, Qt::LeftButton, {}, to);
            dragged = label->selectedText();
            keyboardKept = keyboardKept && QApplication::focusWidget() == keys;
            pressCopy();
            copiedDrag = QApplication::clipboard()->text();
            // The command's first line, at the label's foot less its second.
            const QPoint onCommand(area.left() + 10, area.bottom() - label->fontMetrics().height() * 3 / 2);
            QTest::mouseDClick(label, Qt::LeftButton, {}, onCommand);
            QTest::mouseClick(label, Qt::LeftButton, {}, onCommand);
            tripled = label->selectedText();
            pressCopy();
            copiedTriple = QApplication::clipboard()->text();
            keyboardKept = keyboardKept && QApplication::focusWidget() == keys;
            QTest::keyClick(QApplication::focusWidget(), c.key);
        });
        EXPECT_FALSE(dragged.isEmpty());
        EXPECT_TRUE(QString::fromStdString(text).startsWith(dragged)) << dragged.toStdString();
        EXPECT_EQ(copiedDrag, dragged);
        EXPECT_FALSE(tripled.isEmpty());
        EXPECT_EQ(copiedTriple, QString::fromStdString(command));
        EXPECT_TRUE(keyboardKept);
        EXPECT_EQ(answer, c.answer);
    }
}

// A right click on the text, with the mouse through the window as the user
// gives it, offers Copy and Select All. Copy copies as Ctrl+C does: what is
// selected, or else the whole box; Select All selects the whole text, which
// Ctrl+C then copies. The menu closed, the keyboard is still with the
// buttons and the box's keys answer.
TEST(ProgramMessageBox, ARightClickOnTheTextOffersCopyAndSelectAll) {
    if (!widgetsReady()) GTEST_SKIP() << "a plain GUI application is already running";
    const std::string text = "The file ' h.lad ' is R&D's.\r\rSecond paragraph,\r\nthird.";
    const QString shown = QStringLiteral("The file ' h.lad ' is R&D's.\n\nSecond paragraph,\nthird.");
    const QString wholeBox = kRule + kCaption + u'\n' + kRule + shown + u'\n' + kRule + "Yes   No   \n" + kRule;
    enum class Before { Nothing, Drag };
    struct Case {
        const char* name;
        Before before;
        const char* item;
        Qt::Key key;
        int32_t answer;
    } const cases[] = {
        {"Copy, nothing selected", Before::Nothing, "Copy\tCtrl+C", Qt::Key_Return, mb::kIdNo},
        {"Copy, part selected", Before::Drag, "Copy\tCtrl+C", Qt::Key_Y, mb::kIdYes},
        {"Select All", Before::Nothing, "Select All", Qt::Key_Escape, mb::kIdNo},
        {"Select All over a part", Before::Drag, "Select All", Qt::Key_N, mb::kIdNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QString dragged, selected, copied;
        QStringList items;
        bool keyboardKept = false, menuClosed = false;
        const int32_t answer = showAndAct(text, mb::kYesNo | mb::kDefaultButton2, [&](QMessageBox& box) {
            QLabel* label = messageLabel(box);
            QWidget* keys = QApplication::focusWidget();
            const QRect area = label->contentsRect();
            const QPoint onText(area.left() + 6, area.top() + 4);
            if (c.before == Before::Drag) {
                QTest::mousePress(label, Qt::LeftButton, {}, onText);
                QTest::mouseMove(label, {area.center().x(), onText.y()});
                QTest::mouseRelease(label, Qt::LeftButton, {}, {area.center().x(), onText.y()});
                dragged = label->selectedText();
            }
            rightClick(*label, onText);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no menu";
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
            items = itemsOf(*menu);
            QAction* item = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().remove(u'&') == QString::fromLatin1(c.item)) item = action;
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            menuClosed = QApplication::activePopupWidget() == nullptr;
            selected = label->selectedText();
            copied = QApplication::clipboard()->text();
            if (QString::fromLatin1(c.item) == "Select All") {
                pressCopy();
                copied = QApplication::clipboard()->text();
            }
            keyboardKept = QApplication::focusWidget() == keys;
            QTest::keyClick(QApplication::focusWidget(), c.key);
        });
        EXPECT_EQ(items, QStringList({"Copy\tCtrl+C", "Select All"}));
        EXPECT_TRUE(menuClosed);
        if (QString::fromLatin1(c.item) == "Select All") {
            EXPECT_EQ(selected.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n'), shown);
            EXPECT_EQ(copied, shown);
        } else if (c.before == Before::Drag) {
            EXPECT_FALSE(dragged.isEmpty());
            EXPECT_EQ(copied, dragged);
        } else {
            EXPECT_EQ(copied, wholeBox);
        }
        EXPECT_TRUE(keyboardKept);
        EXPECT_EQ(answer, c.answer);
    }
}

}  // namespace
