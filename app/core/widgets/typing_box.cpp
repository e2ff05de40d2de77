#include "app/core/widgets/typing_box.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv::app {

bool TakesTyping(const QWidget& control) {
    if (!control.isEnabled()) return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(&control)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&control)) return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&control)) return !text->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control)) return !spin->isReadOnly();
    if (const auto* list = qobject_cast<const QComboBox*>(&control)) return list->isEditable();
    return false;
}

bool TypedIntoABox(const QObject* receiver) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        // No window of the program is active (none given the keyboard by a
        // window manager yet): the receiver's window's own focus stands.
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        focus = widget && widget->window()->focusWidget() ? widget->window()->focusWidget() : widget;
    }
    return focus && TakesTyping(*focus);
}

}  // namespace qv::app
