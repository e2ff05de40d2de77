#pragma once

// When a box's value is taken: as the user presses Enter in it, or leaves
// it within its window (Tab, a click on another control, a menu of the
// window). The keyboard going to another window or program, to a message
// the program opens, or to the box's own menu, and the window hiding
// (Escape gives it up) take nothing: the box keeps what it shows, emptied
// or half typed, for the user to go on with when the keyboard comes back.

#include <QObject>

class QFocusEvent;
class QLineEdit;
class QWidget;

namespace qv::app {

// Whether the keyboard leaving the box (its FocusOut) takes the box's value.
bool LeavingTakesValue(const QWidget& box, const QFocusEvent& left);

// Reports a line box's value taken: at Enter, and as the user leaves the
// box within its window after changing its text (a box passed through
// untouched has nothing to take). A child of the box.
class BoxValueTaking : public QObject {
    Q_OBJECT
public:
    explicit BoxValueTaking(QLineEdit& box);

signals:
    void taken();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& box_;
    bool changed_ = false;
};

}  // namespace qv::app
