#pragma once

// Which window a key press belongs to. While a tool window is active, Qt
// lets the window-wide keys of the window that owns it reach it too, so the
// main window's menu keys work from the library, the log or the panel
// buttons. Where the tool window holds the same key itself (the library's
// Ctrl+S "Switches" beside the main window's Ctrl+S "Save"), both would
// answer, and Qt then carries out neither. The key order gives such a key to
// the active window's own holder, as its menu shows it. A key the owner
// reads as typed (Delete, the arrows, Escape) is no shortcut, and Qt ends it
// at the tool window: where no control there and not the window itself
// takes it, the key order types it into the owner. Every other key goes on
// as Qt gives it.

#include <QKeySequence>
#include <QPointer>
#include <vector>

class QObject;
class QWidget;

namespace qv::app {

// One holder of a key: a menu item or other action with a shortcut, or the
// underlined letter (Alt+letter) of a menu title, a button or a label that
// names a control.
struct KeyHolder {
    QKeySequence key;
    QPointer<QObject> holder;
    // Greyed out or disabled: the key is held, but carries out nothing.
    bool enabled = false;
};

// The keys `window` holds itself while the keyboard focus is on `focus`:
// those Qt would give it as the window's own. Hidden items hold none.
std::vector<KeyHolder> KeysHeldBy(const QWidget& window, const QWidget* focus);

// The window whose window-wide keys Qt lets reach `window` while it is the
// active window: a tool window's owner; null for any other window.
QWidget* WindowWhoseKeysReach(const QWidget& window);

// Carries out what the holder stands for, as its key would: an item or
// action is triggered, a menu title opens its menu, a button is clicked, a
// label gives the focus to the control it names. A disabled holder does
// nothing.
void CarryOutKey(const KeyHolder& held);

// From now on, for as long as `lifetime` lives, a key held both by the
// active window and by the window whose keys reach it is the active
// window's alone. Unless a control of the window takes the key for itself
// (a text box its Ctrl+C), as it would take a shortcut's. A key pressed in
// a tool window that no control of it nor the window takes (a modifier
// alone is no key) goes to the control with its owner's focus, its release
// too; not while a modal window keeps the owner's keys off. A menu bar
// whose menu closed holds no key of its window (menu_bar_keys.h).
void KeepEachKeyToItsWindow(QObject& lifetime);

}  // namespace qv::app
