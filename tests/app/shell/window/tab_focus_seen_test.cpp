// Where Tab and Shift+Tab take the keyboard in the main window, the focus is
// seen: every control they land on looks different with the focus than
// without it, the diagram pane too.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>
#include <set>
#include <string>

#include "tests/app/editing/editing_fixture.h"
#include "tests/support/window_system_keys.h"

namespace {

class TabFocusSeen : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(6, 5));
        window().show();
        window().activateWindow();
        QApplication::setActiveWindow(&window());
        QApplication::processEvents();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        qv::test::typeKey(QTest::Click, window().windowHandle(), key, modifiers);
        QApplication::processEvents();
    }

    // What the window shows of the control: a pane's edges lie hidden
    // under its frame's.
    static QImage look(QWidget& control) {
        const QRect shown = control.visibleRegion().boundingRect();
        return control.window()->grab(QRect(control.mapTo(control.window(), shown.topLeft()), shown.size())).toImage();
    }

    static std::string nameOf(const QWidget* w) {
        return w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
    }
};

// Round the whole window each way from the pane, clicked first: every stop
// takes keys by Tab and shows that it has them.
TEST_F(TabFocusSeen, EveryStopOfTabAndShiftTabShowsTheFocus) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } ways[] = {{"Tab", Qt::Key_Tab, {}}, {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        pane()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        std::set<QWidget*> seen;
        bool round = false;
        for (int stop = 0; stop < 120 && !round; ++stop) {
            press(way.key, way.modifiers);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            SCOPED_TRACE(nameOf(focus));
            round = focus == pane();
            if (!seen.insert(focus).second) break;
            EXPECT_EQ(focus->window(), &window());
            EXPECT_TRUE(focus->isVisible());
            EXPECT_TRUE(focus->isEnabled());
            EXPECT_TRUE(focus->focusPolicy() & Qt::TabFocus);
            const QImage focused = look(*focus);
            focus->clearFocus();
            QApplication::processEvents();
            EXPECT_NE(look(*focus), focused) << "the focus is not seen";
            focus->setFocus(way.key == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), focus);
        }
        EXPECT_TRUE(round) << "the round came back to the pane";
    }
}

// The pane's frame is the keyboard's alone: a click brings none, a menu
// borrowing the keys takes it away and brings it back, and it covers
// nothing of the diagram but its outermost edge.
TEST_F(TabFocusSeen, ThePanesFrameComesWithTheKeysAloneAndLeavesTheDiagramBe) {
    QWidget& p = *pane();
    p.clearFocus();
    QApplication::processEvents();
    const QImage without = look(p);

    p.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(look(p), without) << "a click shows no frame";

    press(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), &p);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), &p);
    const QImage framed = look(p);
    EXPECT_NE(framed, without);
    const QRect inside = QRect(QPoint(0, 0), without.size()).adjusted(4, 4, -4, -4);
    EXPECT_EQ(framed.copy(inside), without.copy(inside)) << "the frame stays on the edge";

    // A menu opened by its letter and closed gives the keys back as they came.
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    qv::test::typeKey(QTest::Click, QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    if (QApplication::focusWidget() != &p) press(Qt::Key_Escape);  // the bar lets the keys go
    ASSERT_EQ(QApplication::focusWidget(), &p);
    EXPECT_EQ(look(p), framed);

    // Tab away and back by a click: no frame.
    press(Qt::Key_Tab);
    EXPECT_EQ(look(p), without);
    p.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(look(p), without);
}

}  // namespace
