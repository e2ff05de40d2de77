#pragma once

// Small helpers for placing windows and waiting on the mouse.

class QWidget;

namespace qv::app {

// Centres a window on the screen's work area.
void CenterForm(QWidget& form);

// Lets pending events run until no mouse button is down.
void WaitMouseRelease();

// Makes the window at least as wide as its title bar needs to show the
// title whole beside the window manager's icon and buttons.
void KeepTitleWhole(QWidget& window);

// The width that needs.
int TitleBarWidth(const QWidget& window);

}  // namespace qv::app
