#pragma once

// The keyboard given to a control as a click on it gives it: its window
// shown and made active, the focus on the control. Header only: the widget
// tests alone take it.

#include <QApplication>
#include <QWidget>

namespace qv::test {

inline void giveKeyboardTo(QWidget& control) {
    QWidget* window = control.window();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    control.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

}  // namespace qv::test
