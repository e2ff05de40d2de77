/*
 * Judges by the reason of a focus loss whether typing has ended, while an event filter on the box
 * clears the remembered loan once the user is back in it.
 */
#include "app/core/widgets/keyboard_lending.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace qv::app {

KeyboardLending::KeyboardLending(QWidget& box) : QObject(&box), box_(box) { box.installEventFilter(this); }

bool KeyboardLending::EndsTyping(const QFocusEvent& left) {
    switch (left.reason()) {
    case Qt::PopupFocusReason:
        return false;
    case Qt::ActiveWindowFocusReason: {
        // The window system makes the message active: whatever window it was
        // opened over, the box takes no key until it is answered.
        const QWidget* message = QApplication::activeModalWidget();
        // Once set, the flag alone keeps the typing going, so a second activation loss after the
        // message has closed still returns false.
        if ((message && message != box_.window()) || lentToAWindow_) {
            lentToAWindow_ = true;
            return false;
        }
        return true;
    }
    default:
        lentToAWindow_ = false;
        return true;
    }
}

bool KeyboardLending::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        lentToAWindow_ = false;
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Window activation or a closing popup can return the focus without the user choosing the
        // box, so the loan stays remembered.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) lentToAWindow_ = false;
        break;
    }
    default:
        break;
    }
    // The filter only watches; the box still handles each event.
    return false;
}

}  // namespace qv::app
