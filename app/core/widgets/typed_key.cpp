#include "app/core/widgets/typed_key.h"

#include <QKeyEvent>

namespace qv::app {

QString TypedText(const QKeyEvent& key) {
    // Tab, Escape, Enter, Backspace and Delete come with a control character
    // as their text, the arrows with none.
    const QString text = key.text();
    if (text.isEmpty() || text[0].category() == QChar::Other_Control) return {};
    // As a text box takes them: Ctrl (with or without Shift) makes a
    // shortcut, Ctrl with Alt is AltGr and types, and Alt alone types.
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return {};
    return text;
}

}  // namespace qv::app
