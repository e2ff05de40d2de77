#include <QCursor>
#include <QEnterEvent>
#include <QTest>

#include "app/symbols/window/library_tool_tip.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

TEST(LibraryToolTipWindow, ThePointerReachingItHidesIt) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qv::test::releaseTestMouseButtons();
    qv::app::LibraryToolTip tip;
    tip.SetTexts(" Relay Coil ", 0x000000, 0x00FFFF, " CR1 ");
    tip.show();
    ASSERT_TRUE(tip.isVisible());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&tip, &enter);
    EXPECT_FALSE(tip.isVisible());

    // The pointer moved onto it from outside, wherever an earlier test left
    // the pointer.
    tip.show();
    ASSERT_TRUE(tip.isVisible());
    QCursor::setPos(tip.mapToGlobal(QPoint(tip.width() + 40, tip.height() + 40)));
    QApplication::processEvents();
    ASSERT_TRUE(tip.isVisible()) << "the pointer beside it leaves it shown";
    QTest::mouseMove(&tip, QPoint(3, 3));
    EXPECT_FALSE(tip.isVisible());
}

}  // namespace
