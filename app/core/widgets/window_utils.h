#pragma once

// Small helpers for placing windows and waiting on the mouse.

class QWidget;

namespace qv::app {

// Centres a window on the screen's work area.
void CenterForm(QWidget& form);

// Lets pending events run until no mouse button is down.
void WaitMouseRelease();

}  // namespace qv::app
