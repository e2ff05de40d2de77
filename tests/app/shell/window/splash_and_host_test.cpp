#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "app/core/context/qt_host.h"
#include "app/shell/dialogs/splash_screen.h"
#include "app/shell/window/application.h"
#include "platform/host/message_box.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

namespace mb = qv::mb;

TEST(SplashScreen, ShowsTheServicePackAndAClickDismissesIt) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    int32_t dismissed = 0;
    qv::app::SplashScreen splash(2, dismissed);
    splash.show();
    auto* pack = splash.findChild<QLabel*>(QStringLiteral("SSPanel1(0)"));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->text(), QStringLiteral("Service Pack 2"));
    EXPECT_TRUE(pack->isVisible());
    EXPECT_EQ(splash.size(), splash.findChild<QLabel*>(QStringLiteral("Picture1"))->size());
    qv::test::saveWindowShot(splash, "SplashScreen");
    QTest::mouseClick(pack, Qt::LeftButton);
    EXPECT_EQ(dismissed, 1);
    dismissed = 0;
    QTest::keyClick(&splash, Qt::Key_Space);
    EXPECT_EQ(dismissed, 1);
    int32_t none = 0;
    qv::app::SplashScreen withoutPack(0, none);
    EXPECT_FALSE(withoutPack.findChild<QLabel*>(QStringLiteral("SSPanel1(0)"))->isVisibleTo(&withoutPack));
}

TEST(QtHost, MessageBoxesAnswerInTheWindowSystemsNumbers) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    struct Case {
        int32_t style;
        QMessageBox::StandardButton press;
        int32_t answer;
        QMessageBox::Icon icon;
    };
    for (const Case& c : {Case{mb::kYesNoCancel | mb::kIconExclamation, QMessageBox::Cancel, mb::kIdCancel, QMessageBox::Warning},
                          Case{mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2, QMessageBox::Yes, mb::kIdYes, QMessageBox::Question},
                          Case{mb::kRetryCancel | mb::kIconExclamation, QMessageBox::Retry, mb::kIdRetry, QMessageBox::Warning},
                          Case{mb::kOk | mb::kIconStop, QMessageBox::Ok, mb::kIdOk, QMessageBox::Critical}}) {
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qv::test::whenModalOpens([&](QWidget& modal) {
            auto& box = static_cast<QMessageBox&>(modal);
            title = box.windowTitle();
            icon = box.icon();
            box.button(c.press)->click();
        });
        EXPECT_EQ(qv::app::ShowQtMessageBox("Text", "The Quellorvane 8.0", c.style), c.answer);
        EXPECT_EQ(title, QStringLiteral("The Quellorvane 8.0"));
        EXPECT_EQ(icon, c.icon);
    }
}

// A message takes the keyboard and, answered, hands it back to the window
// it was opened over (a tool window beside the main one), whichever window
// the window manager gave it to as the message went.
TEST(QtHost, AMessageHandsTheKeyboardBackToTheWindowItWasOpenedOver) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    const auto makeActive = [](QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    };
    QWidget main;
    QWidget tool(&main, Qt::Tool);
    auto* box = new QLineEdit(&tool);
    main.show();
    tool.show();
    makeActive(tool);
    box->setFocus();
    bool tookTheKeyboard = false;
    qv::test::whenModalOpens([&](QWidget& modal) {
        makeActive(modal);
        tookTheKeyboard = QApplication::focusWidget() && QApplication::focusWidget()->window() == &modal;
        static_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click();
        makeActive(main);
    });
    EXPECT_EQ(qv::app::ShowQtMessageBox("Text", "The Quellorvane 8.0", mb::kOk), mb::kIdOk);
    QApplication::processEvents();
    EXPECT_TRUE(tookTheKeyboard);
    EXPECT_EQ(QApplication::activeWindow(), &tool);
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST(QtHost, TheInputFilterKeepsButtonsAndKeys) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qvInputReset();
    qv::app::InputStateFilter filter;
    QWidget target;
    target.installEventFilter(&filter);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &press);
    EXPECT_EQ(qvInputMouseButtons(), QV_MOUSE_LEFT);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&target, &release);
    EXPECT_EQ(qvInputMouseButtons(), 0);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
    QApplication::sendEvent(&target, &escape);
    EXPECT_EQ(qvInputKeyDown(27), 1);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, {});
    QApplication::sendEvent(&target, &up);
    EXPECT_EQ(qvInputKeyDown(27), 0);
    EXPECT_EQ(qv::app::VirtualKeyOf(Qt::Key_Delete), 46);
    EXPECT_EQ(qv::app::VirtualKeyOf(Qt::Key_Down), 40);
}

// A press can reach a widget late: a message opened while it was on its way
// runs its own events first (its own press and release). The late press then
// holds no button down.
TEST(QtHost, APressDeliveredAfterNewerButtonEventsChangesNothing) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qvInputReset();
    qv::app::InputStateFilter filter;
    QWidget target;
    target.installEventFilter(&filter);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons, quint64 time) {
        QMouseEvent event(type, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, buttons, {});
        event.setTimestamp(time);
        QApplication::sendEvent(&target, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, 900001);
    const uint32_t presses = qv::app::PressCount();
    send(QEvent::MouseButtonRelease, Qt::NoButton, 900002);
    send(QEvent::MouseButtonPress, Qt::LeftButton, 900003);  // the message's OK
    send(QEvent::MouseButtonRelease, Qt::NoButton, 900004);
    EXPECT_EQ(qv::app::PressCount(), presses + 1);
    send(QEvent::MouseButtonPress, Qt::LeftButton, 900001);  // the first press, late
    EXPECT_EQ(qvInputMouseButtons(), 0);
    EXPECT_EQ(qv::app::PressCount(), presses + 1);
    // The next press is counted and held.
    send(QEvent::MouseButtonPress, Qt::LeftButton, 900005);
    EXPECT_EQ(qvInputMouseButtons(), QV_MOUSE_LEFT);
    EXPECT_EQ(qv::app::PressCount(), presses + 2);
    send(QEvent::MouseButtonRelease, Qt::NoButton, 900006);
}

// A press of another button while the left is held begins nothing: it is
// no press for the tick to hand on, and the point of the left's press stays
// the latest press's. That button counts as up until it is let go, also
// after the left is let go first. A left press while another button is
// held is a press as ever.
TEST(QtHost, APressUnderTheHeldLeftButtonIsNoPressToHandOn) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qvInputReset();
    qv::app::InputStateFilter filter;
    QWidget target;
    target.installEventFilter(&filter);
    quint64 time = 910001;
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(at), button, buttons, {});
        event.setTimestamp(time++);
        QApplication::sendEvent(&target, &event);
    };
    const QPoint left(3, 4), other(30, 40);
    const uint32_t presses = qv::app::PressCount();
    send(QEvent::MouseButtonPress, left, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(qv::app::PressCount(), presses + 1);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        send(QEvent::MouseButtonPress, other, button, Qt::LeftButton | button);
        EXPECT_EQ(qv::app::PressCount(), presses + 1) << "counted as a press";
        EXPECT_EQ(qv::app::LastPressPoint(), target.mapToGlobal(left));
        EXPECT_EQ(qvInputMouseButtons(), QV_MOUSE_LEFT) << "the other button told held";
        send(QEvent::MouseButtonRelease, other, button, Qt::LeftButton);
        EXPECT_EQ(qvInputMouseButtons(), QV_MOUSE_LEFT);
    }
    // The left let go first: the other button, pressed under it, is still
    // no button held until it is let go too.
    send(QEvent::MouseButtonPress, other, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    send(QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::RightButton);
    EXPECT_EQ(qvInputMouseButtons(), 0) << "the right pressed under the left told held once the left was let go";
    send(QEvent::MouseButtonRelease, other, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(qvInputMouseButtons(), 0);
    send(QEvent::MouseButtonPress, other, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(qvInputMouseButtons(), QV_MOUSE_RIGHT) << "a right press with the left up";
    send(QEvent::MouseButtonPress, left, Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(qvInputMouseButtons(), QV_MOUSE_LEFT | QV_MOUSE_RIGHT);
    EXPECT_EQ(qv::app::PressCount(), presses + 3);
    EXPECT_EQ(qv::app::LastPressPoint(), target.mapToGlobal(left));
    send(QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, other, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(qvInputMouseButtons(), 0);
}

TEST(StartTutorial, FollowsWhatIsNew) {
    EXPECT_EQ(qv::app::CheckStartTutorial(0, 0), 1);
    EXPECT_EQ(qv::app::CheckStartTutorial(2, 0), 2);
    EXPECT_EQ(qv::app::CheckStartTutorial(1, 0), 0);
    qvInputSetKeyDown(27, 1);
    EXPECT_EQ(qv::app::CheckStartTutorial(0, 1), 0);
    EXPECT_EQ(qv::app::CheckStartTutorial(0, 0), 1);
    qvInputReset();
}

}  // namespace
