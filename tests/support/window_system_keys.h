#pragma once

// Keys typed with the text the X11 window system gives them: Delete,
// Escape, Return, Backspace and Tab come with a control character, where
// QTest gives some of them none (a list that searches its items for what is
// typed takes a key with text, and not one without).

#include <QChar>
#include <QString>
#include <QTest>

namespace qv::test {

inline QString windowSystemText(Qt::Key key) {
    switch (key) {
    case Qt::Key_Delete: return QString(QChar(0x7f));
    case Qt::Key_Escape: return QString(QChar(0x1b));
    case Qt::Key_Return: return QString(QChar(0x0d));
    case Qt::Key_Backspace: return QString(QChar(0x08));
    case Qt::Key_Tab: return QString(QChar(0x09));
    default: break;
    }
    const char ascii = QTest::keyToAscii(key);
    return ascii ? QString(QChar::fromLatin1(ascii)) : QString();
}

// A press, a release or both, to a widget (as QTest hands it over) or to a
// window (as the window system does, to the control with its focus).
template <typename Target>
void typeKey(QTest::KeyAction action, Target* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::sendKeyEvent(action, target, key, windowSystemText(key), modifiers);
}

}  // namespace qv::test
