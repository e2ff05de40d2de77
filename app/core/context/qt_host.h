#pragma once

// The host the engine talks to in the running program: real message boxes,
// the diagram windows' cursor positions and screen updates, the log window,
// the speaker and the clock; and the event filter that keeps the polled
// input state up to date.

#include <QObject>
#include <QPoint>
#include <functional>
#include <string>

class QMouseEvent;

namespace qv::app {

class ShellWindow;

struct QtHostLog {
    std::function<void(const std::string&)> addLine;
    std::function<int32_t()> lineCount;
    std::function<void(const std::string&)> setCaption;
};

// Registers the host with the engine for `window` (null: no diagram
// windows yet). The log entries may be set later by the log window.
void RegisterQtHost(ShellWindow* window, const QtHostLog& log = {});

// A message box for the host: text, caption and the window system's style,
// answered with the window system's numbering.
int32_t ShowQtMessageBox(const std::string& text, const std::string& caption, int32_t style);

// Where the latest press happened, in screen pixels: the polling tick hands
// a press over there even when the pointer has moved on before it ran.
QPoint LastPressPoint();
// How many presses the program has seen; a press under the held left
// button is none of them, nor is its point the latest press's.
uint32_t PressCount();
// A press of another button while the left one is held: it begins
// nothing. The left's press began what goes on (a drag, or one given up)
// until the left is let go; the other button counts as up until it is let
// go too, whichever is let go first.
bool PressUnderHeldLeft(const QMouseEvent& press);
// The buttons the window system holds down now, taken into the input state
// as a button event's are (one pressed under the held left still counts as
// up until it is let go).
void TakeButtonsHeld(Qt::MouseButtons held);

// Where a mouse event happened on the screen, placed as Qt placed its
// receiver (a widget or a window): mapped back into a pane it gives the
// pane's own point even when the window system reports window positions
// late (or not at all).
QPoint ScreenPointOf(const QObject* receiver, const QMouseEvent& mouse);

// Follows the mouse of every window of the program: a drag of the drawing
// layer goes on whichever window has the mouse (the zoom window has it when
// its press began the drag, until the pane takes it over). The input
// state's filter hands the follower
// each mouse move and button release once the event is in the input state,
// so that whatever the follower asks of the buttons is already true of that
// event: at the release the zoom window reads the button up.
class MouseFollower {
public:
    virtual ~MouseFollower() = default;
    // `receiver` is the window or widget the event is on its way to; the
    // same event comes by once for each of them.
    virtual void FollowMouse(const QObject* receiver, const QMouseEvent& mouse) = 0;
};
// One follower at a time: the latest one set.
void SetMouseFollower(MouseFollower* follower);
// Stops `follower`, when it is the one following.
void StopMouseFollower(const MouseFollower* follower);

// Feeds the input state from every mouse and key event of the program, and
// then hands the mouse to the follower.
class InputStateFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The window system's virtual-key code of a Qt key, 0 when it has none.
int32_t VirtualKeyOf(int qtKey);

}  // namespace qv::app
