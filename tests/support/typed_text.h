#pragma once

// Typing text of any script into a widget, one key press per character:
// QTest's keyClicks turns every character into Latin-1 on the way.

#include <QString>
#include <QTest>
#include <QWidget>

namespace qv::test {

inline void typeText(QWidget* widget, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

}  // namespace qv::test
