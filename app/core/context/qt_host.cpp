#include "app/core/context/qt_host.h"

#include <QWindow>

#include <QWidget>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTime>
#include <algorithm>
#include <array>
#include <vector>

#include "app/core/context/shell_window.h"
#include "app/core/widgets/program_message_box.h"
#include "app/core/widgets/typing_box.h"
#include "app/core/widgets/window_keys.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "platform/input/input_state.h"

namespace qv::app {

namespace {

struct HostContext {
    ShellWindow* window = nullptr;
    QtHostLog log;
};

HostContext& context() {
    static HostContext host;
    return host;
}

int32_t onMessageBox(void*, const char* text, const char* caption, int32_t style) {
    return ShowQtMessageBox(text ? text : "", caption ? caption : "", style);
}

void onCursor(void*, int32_t window, int32_t* x, int32_t* y) {
    ShellWindow* main = context().window;
    if (!main || window < 0 || window > 1) return;
    const QPoint at = main->diagramWindow(window)->mapFromGlobal(QCursor::pos());
    if (x) *x = at.x();
    if (y) *y = at.y();
}

void onPresent(void*, int32_t window, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    ShellWindow* main = context().window;
    if (main && window >= 0 && window <= 1) main->diagramWindow(window)->present(left, top, right, bottom);
}

void onLogAdd(void*, const char* line) {
    if (context().log.addLine) context().log.addLine(line ? line : "");
}

int32_t onLogCount(void*) { return context().log.lineCount ? context().log.lineCount() : 0; }

void onLogCaption(void*, const char* caption) {
    if (context().log.setCaption) context().log.setCaption(caption ? caption : "");
}

void onBeep(void*) { QApplication::beep(); }

double onClock(void*) { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

}  // namespace

void RegisterQtHost(ShellWindow* window, const QtHostLog& log) {
    context().window = window;
    context().log = log;
    const QvHostCallbacks callbacks{onMessageBox, onCursor, onPresent, onLogAdd, onLogCount,
                                    onLogCaption, onBeep,   onClock,   nullptr};
    SETHOSTCALLBACKS(&callbacks);
}

int32_t ShowQtMessageBox(const std::string& text, const std::string& caption, int32_t style) {
    const QPointer<QWidget> under = QApplication::activeWindow();
    ProgramMessageBox box(under);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setMessage(text);
    switch (style & mb::kIconMask) {
    case mb::kIconStop: box.setIcon(QMessageBox::Critical); break;
    case mb::kIconQuestion: box.setIcon(QMessageBox::Question); break;
    case mb::kIconExclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::kIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int32_t answer;
    };
    std::vector<Choice> choices;
    switch (style & mb::kButtonsMask) {
    case mb::kOkCancel: choices = {{QMessageBox::Ok, mb::kIdOk}, {QMessageBox::Cancel, mb::kIdCancel}}; break;
    case mb::kAbortRetryIgnore:
        choices = {{QMessageBox::Abort, mb::kIdAbort}, {QMessageBox::Retry, mb::kIdRetry}, {QMessageBox::Ignore, mb::kIdIgnore}};
        break;
    case mb::kYesNoCancel:
        choices = {{QMessageBox::Yes, mb::kIdYes}, {QMessageBox::No, mb::kIdNo}, {QMessageBox::Cancel, mb::kIdCancel}};
        break;
    case mb::kYesNo: choices = {{QMessageBox::Yes, mb::kIdYes}, {QMessageBox::No, mb::kIdNo}}; break;
    case mb::kRetryCancel: choices = {{QMessageBox::Retry, mb::kIdRetry}, {QMessageBox::Cancel, mb::kIdCancel}}; break;
    default: choices = {{QMessageBox::Ok, mb::kIdOk}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices) buttons |= c.button;
    box.setStandardButtons(buttons);
    const size_t defaultIndex = (style & mb::kDefaultButton3) ? 2 : (style & mb::kDefaultButton2) ? 1 : 0;
    if (defaultIndex < choices.size()) box.setDefaultButton(choices[defaultIndex].button);
    const int pressed = box.exec();
    // Answered, it hands the keyboard back to the window it was opened
    // over, where the user was: the window manager may give it to another
    // (openbox to the main window, never to a tool window).
    if (under && under->isVisible()) under->activateWindow();
    for (const Choice& c : choices)
        if (c.button == pressed) return c.answer;
    return mb::unattendedAnswer(style);
}

int32_t VirtualKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    default:
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
        if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) return qtKey;
        return 0;
    }
}

namespace {
QPoint lastPress;
uint32_t pressCount = 0;
bool anyPressTaken = false;
// Buttons pressed while the left was held: told as up until let go, so
// that nothing they would begin begins once the left is let go first.
Qt::MouseButtons unheededButtons;
quint64 lastPressTime = 0;
quint64 lastButtonTime = 0;  // of the last press or release taken
// The times of the last presses taken, to know one that comes again.
std::array<quint64, 8> takenPresses{};
size_t nextTaken = 0;
MouseFollower* follower = nullptr;

// A press that reaches a widget only after a nested event loop (a message
// opened while it was on its way to the widget) ran later presses and
// releases: old news, the buttons are what those said.
// A window that closes on a key's press (a dialog or message box on Escape)
// takes the key's release with it: the window system hands it to no window
// of ours, and the key would stay held for good (Escape held ends every
// drawing tool chosen and stops the keys until it is pressed again). When
// another window becomes active, a key counts as held only as the window
// system still reports it: Shift and Ctrl as they are; any other key comes
// down again with its next press.
void keepOnlyKeysStillHeld() {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    qvInputReleaseKeys();
    qvInputSetKeyDown(VirtualKeyOf(Qt::Key_Shift), (held & Qt::ShiftModifier) ? 1 : 0);
    qvInputSetKeyDown(VirtualKeyOf(Qt::Key_Control), (held & Qt::ControlModifier) ? 1 : 0);
}

// The keys the input state holds are the main window's: its panes' polling
// reads them. Held there, they are let go when any other window becomes
// active, the program's own too; what is typed into another window (and
// the window system's repeats of a key still held, which come to that
// window as presses of their own) holds nothing for it, unless that window
// is a tool window of the main window that hands the key on to it, taking
// nothing of it itself. Until there is a main window, every window's keys
// count; without a window manager no window may be active, and the main
// window's keys count all the same.
bool keysCountIn(const QObject* receiver) {
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    const QWidget* window = widget ? widget->window() : nullptr;
    if (dynamic_cast<const ShellWindow*>(window)) {
        const QWidget* active = QApplication::activeWindow();
        return !active || active == window || WindowWhoseKeysReach(*active) == window;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(),
                        [](const QWidget* w) { return dynamic_cast<const ShellWindow*>(w) != nullptr; });
}

bool isLatePress(const QEvent* event, quint64 time) {
    return event->type() == QEvent::MouseButtonPress && time != 0 && time != lastButtonTime &&
           std::find(takenPresses.begin(), takenPresses.end(), time) != takenPresses.end();
}
}  // namespace

QPoint LastPressPoint() { return lastPress; }

void SetMouseFollower(MouseFollower* f) { follower = f; }

void StopMouseFollower(const MouseFollower* f) {
    if (follower == f) follower = nullptr;
}

QPoint ScreenPointOf(const QObject* receiver, const QMouseEvent& mouse) {
    const QPoint local = mouse.position().toPoint();
    if (const auto* widget = qobject_cast<const QWidget*>(receiver)) return widget->mapToGlobal(local);
    if (const auto* window = qobject_cast<const QWindow*>(receiver)) return window->mapToGlobal(local);
    return mouse.globalPosition().toPoint();
}
uint32_t PressCount() { return pressCount; }

void TakeButtonsHeld(Qt::MouseButtons held) {
    unheededButtons &= held;
    const Qt::MouseButtons buttons = held & ~unheededButtons;
    int32_t mask = 0;
    if (buttons & Qt::LeftButton) mask |= QV_MOUSE_LEFT;
    if (buttons & Qt::RightButton) mask |= QV_MOUSE_RIGHT;
    if (buttons & Qt::MiddleButton) mask |= QV_MOUSE_MIDDLE;
    qvInputSetMouseButtons(mask);
}

bool PressUnderHeldLeft(const QMouseEvent& press) {
    return press.button() != Qt::LeftButton && (press.buttons() & Qt::LeftButton);
}

bool InputStateFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (isLatePress(event, mouse->timestamp())) break;
        if (mouse->timestamp() != 0) lastButtonTime = mouse->timestamp();
        // A double click's second press comes as a press and a double click.
        if (event->type() == QEvent::MouseButtonPress) {
            // Taken once: the window and the widgets it passes through all
            // see the same press, with the same time.
            const bool firstSight = !anyPressTaken || mouse->timestamp() != lastPressTime;
            if (firstSight) takenPresses[nextTaken++ % takenPresses.size()] = mouse->timestamp();
            anyPressTaken = true;
            lastPressTime = mouse->timestamp();
            if (!PressUnderHeldLeft(*mouse)) {
                lastPress = ScreenPointOf(watched, *mouse);
                if (firstSight) ++pressCount;
            } else {
                unheededButtons |= mouse->button();
            }
        }
        TakeButtonsHeld(mouse->buttons());
        if (follower && event->type() == QEvent::MouseButtonRelease) follower->FollowMouse(watched, *mouse);
        break;
    }
    case QEvent::MouseMove:
        if (follower) follower->FollowMouse(watched, *static_cast<QMouseEvent*>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) break;
        const bool press = event->type() == QEvent::KeyPress;
        // A release lets go wherever it comes.
        if (press && !keysCountIn(watched)) break;
        // A key typed into a box is the box's, also one it has no use for
        // and leaves to its window; Shift and Ctrl alone hold as anywhere
        // (a click on a pane then is a Shift or Ctrl click).
        const bool modifier = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control;
        if (press && !modifier && TypedIntoABox(watched)) break;
        // Shift and Ctrl pressed in another window come with the key they
        // modify, when that window hands it on.
        if (press && (key->modifiers() & Qt::ShiftModifier)) qvInputSetKeyDown(VirtualKeyOf(Qt::Key_Shift), 1);
        if (press && (key->modifiers() & Qt::ControlModifier)) qvInputSetKeyDown(VirtualKeyOf(Qt::Key_Control), 1);
        if (const int32_t vk = VirtualKeyOf(key->key())) qvInputSetKeyDown(vk, press ? 1 : 0);
        break;
    }
    case QEvent::ApplicationDeactivate:
        qvInputReset();
        break;
    case QEvent::WindowActivate:
        if (keysCountIn(watched)) keepOnlyKeysStillHeld();
        else qvInputReleaseKeys();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::app
