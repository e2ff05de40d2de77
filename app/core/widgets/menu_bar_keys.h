#pragma once

// A menu bar holds the keyboard only while one of its menus is open. Qt
// leaves a bar in charge of the keys once its menu closed by Escape (its
// title highlighted, waiting for the arrows), and for good where its window
// was not the active one then or lost the focus meanwhile: the bar keeps
// its window's focus and takes Escape, Delete and the rest for nothing, as
// typed in that window and as handed on from its tool windows. Here a bar
// whose last menu closed lets go at once: its title is no longer
// highlighted, and its window's keys go back to the control that had them
// before the bar took them (nowhere in the window where there was none).
// A bar walked by the keys alone (Alt pressed and let go, no menu opened)
// is the user's own doing and stays until Escape or a click ends it, as Qt
// has it; once it ends, the keys go back the same way.

class QObject;
class QMenuBar;

namespace qv::app {

// From now on, for as long as `lifetime` lives, in every window.
void ReturnKeysFromClosedMenuBars(QObject& lifetime);

// Lets go of the bar's keys now, where none of its menus is open.
void LetMenuBarGo(QMenuBar& bar);

}  // namespace qv::app
