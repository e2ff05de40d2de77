#pragma once

// What is typed into a box goes on while the box only lends the keyboard:
// to a menu of its own, or to a message or question the program opens over
// its window (the letters a text cannot keep, an auto save's trouble),
// which hands it back once answered. As such a window goes, the window
// manager may pass the keyboard on before it comes back (openbox: to the
// main window, then back as the program asks): until the user types into
// the box again or moves the keyboard into it, that ends nothing either.
// Any other way the keyboard leaves (to another control, to another window
// or program) ends the typing.

#include <QObject>

class QFocusEvent;
class QWidget;

namespace qv::app {

class KeyboardLending : public QObject {
public:
    // Follows the box's keys and focus; a child of the box.
    explicit KeyboardLending(QWidget& box);

    // Whether the keyboard leaving the box (its FocusOut) ends the typing.
    bool EndsTyping(const QFocusEvent& left);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& box_;
    bool lentToAWindow_ = false;
};

}  // namespace qv::app
