/*
 * Checks the tool tip window on its own: it hides once the pointer reaches it, by an enter or by a
 * move with no button held, and shows 8-bit texts as letters. The hiding tests first show it with
 * the pointer elsewhere, so that the hide comes from the event under test.
 */
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "app/symbols/window/library_tool_tip.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

// A tip shown away from the pointer, wherever an earlier test left it.
void showAwayFromThePointer(qv::app::LibraryToolTip& tip) {
    tip.SetTexts(" Relay Coil ", 0x000000, 0x00FFFF, " CR1 ");
    tip.move(200, 200);
    // The pointer is moved off before the tip is shown: an enter on a tip opening under it could
    // hide it before the test begins.
    QCursor::setPos(20, 20);
    QApplication::processEvents();
    tip.show();
    QApplication::processEvents();
}

TEST(LibraryToolTipWindow, ThePointerReachingItHidesIt) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qv::test::releaseTestMouseButtons();
    qv::app::LibraryToolTip tip;
    showAwayFromThePointer(tip);
    ASSERT_TRUE(tip.isVisible()) << "the pointer elsewhere leaves it shown";
    QTest::mouseMove(&tip, QPoint(3, 3));
    EXPECT_FALSE(tip.isVisible());

    showAwayFromThePointer(tip);
    ASSERT_TRUE(tip.isVisible());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), tip.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&tip, &enter);
    EXPECT_FALSE(tip.isVisible());
}

TEST(LibraryToolTipWindow, AMoveOverItWithNoButtonHeldHidesIt) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qv::test::releaseTestMouseButtons();
    qv::app::LibraryToolTip tip;
    showAwayFromThePointer(tip);
    ASSERT_TRUE(tip.isVisible());
    // Over a text panel: the move reaches the window.
    const QPoint onPanel(tip.width() - 10, tip.height() / 2);
    QWidget* under = tip.childAt(onPanel);
    QWidget* target = under ? under : &tip;
    // The local position is relative to the receiving widget, so the point is mapped from the tip
    // to the panel.
    QMouseEvent move(QEvent::MouseMove, QPointF(target->mapFrom(&tip, onPanel)),
                     QPointF(tip.mapToGlobal(onPanel)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    EXPECT_FALSE(tip.isVisible());
}

// The texts come as the files store them, 8-bit: 0xFC is "ü", 0xD6 "Ö".
TEST(LibraryToolTipWindow, TheTextsAreShownInLetters) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qv::app::LibraryToolTip tip;
    // Each hex escape ends at the next letter, h or L, as neither is a hex digit; an a to f there
    // would join the escape.
    tip.SetTexts(" K\xFChler ", 0x000000, 0x00FFFF, " \xD6LPUMPE ");
    EXPECT_EQ(tip.findChild<QLabel*>("SSPanel1(1)")->text().toStdString(), " Kühler ");
    EXPECT_EQ(tip.findChild<QLabel*>("SSPanel1(2)")->text().toStdString(), " ÖLPUMPE ");
}

}  // namespace
