#include "app/core/widgets/box_value_taking.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace qv::app {

bool LeavingTakesValue(const QWidget& box, const QFocusEvent& left) {
    switch (left.reason()) {
    // Another window or program made active, a message over the window, or
    // the window hidden.
    case Qt::ActiveWindowFocusReason:
        return false;
    // The box's own menu borrows the keyboard; a menu of the window leaves
    // the box.
    case Qt::PopupFocusReason: {
        const QWidget* popup = QApplication::activePopupWidget();
        return !popup || popup->parentWidget() != &box;
    }
    default:
        return true;
    }
}

BoxValueTaking::BoxValueTaking(QLineEdit& box) : QObject(&box), box_(box) {
    connect(&box, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    box.installEventFilter(this);
}

bool BoxValueTaking::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_) return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            changed_ = false;
            emit taken();
        }
    } else if (event->type() == QEvent::FocusOut && changed_ &&
               LeavingTakesValue(box_, *static_cast<QFocusEvent*>(event))) {
        changed_ = false;
        emit taken();
    }
    return false;
}

}  // namespace qv::app
