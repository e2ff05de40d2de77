#pragma once

// A window offers the window manager's minimise and maximise only where its
// flags ask for the buttons: the main window and the help. Every tool
// window, the symbol editor and every dialog (message boxes included) asks
// for neither, which Qt tells the window manager through the Motif hints.
// Openbox reads no minimise or maximise from those hints, only from a
// window's type: it offered both on every window, and minimising a window
// owned by the main window minimised its owner and every window the owner
// holds, leaving an empty screen. Under such a window manager a window
// without the buttons is typed a tool bar, whose type has neither; it goes
// on being minimised along with its owner. Openbox gives a new tool bar no
// keyboard, so a modal window typed so that asks for it once it is mapped,
// whichever window had the keyboard before.
//
// A modeless window takes the keyboard only when the user asks for it: a
// command opening it, or asking for it again while it is open
// (ShowAskedFor). Shown again by the program (with its main window restored
// from minimised, after a legend, a run or a bitmap clip) it leaves the
// keyboard where the user had it.

#include <Qt>

#include <string_view>

class QObject;
class QWidget;

namespace qv::app {

// Whether a window of these flags (as Qt completed them) asks for neither a
// minimise nor a maximise button and is one the window manager manages
// (not a menu, tip or splash screen).
bool AsksNoMinimiseOrMaximise(Qt::WindowFlags flags);

// Whether a window takes the keyboard as it appears, whoever shows it: a
// modal one (a dialog, a question, the tip of the day), which holds the
// program until it is answered. Not a modeless one (the Insert/Delete
// window, the library, the log), nor one shown without activating or that
// takes no focus (progress, the zoom window).
bool TakesTheKeyboardAsItAppears(const QWidget& window);

// The user asked for the window: it shows in front and takes the keyboard,
// as soon as it is mapped.
void ShowAskedFor(QWidget& window);

// Whether the window manager of this name offers minimise and maximise by a
// window's type alone.
bool ButtonsByTypeAlone(std::string_view windowManagerName);

// From now on, for as long as `lifetime` lives: each window shown is told
// to the window manager as above, before it appears.
void TellEachWindowsButtons(QObject& lifetime);

}  // namespace qv::app
