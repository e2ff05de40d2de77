#include <QEnterEvent>
#include <QTest>

#include "app/symbols/window/library_tool_tip.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

TEST(LibraryToolTipWindow, ThePointerReachingItHidesIt) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qv::app::LibraryToolTip tip;
    tip.SetTexts(" Relay Coil ", 0x000000, 0x00FFFF, " CR1 ");
    tip.show();
    ASSERT_TRUE(tip.isVisible());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&tip, &enter);
    EXPECT_FALSE(tip.isVisible());
    tip.show();
    QTest::mouseMove(&tip, QPoint(3, 3));
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&tip, &move);
    EXPECT_FALSE(tip.isVisible());
}

}  // namespace
