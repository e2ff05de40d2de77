#pragma once

// Where the pointer of a press-and-hold gesture on a pane stands (the
// pane's client pixels). Until it leaves the point pressed (and the point
// the program put it on, if it did) it stands where the gesture began,
// however long the button is held: the gesture neither follows nor scrolls
// at an edge, and whatever ends it (the release, a write, another
// document) ends it there. A press held still moves nothing.

#include <QPoint>

namespace qv::app {

class HeldPointer {
public:
    // `start` is the gesture's own first point, `pressed` where the button
    // went down, `placed` where the program put the pointer since.
    HeldPointer(QPoint start, QPoint pressed, QPoint placed);
    explicit HeldPointer(QPoint pressed) : HeldPointer(pressed, pressed, pressed) {}

    // The mouse seen at `at`: true when the gesture follows it (the pointer
    // has left the points of the press), and it then stands there.
    bool Take(QPoint at);
    QPoint At() const { return at_; }
    // True once the pointer left the points of the press.
    bool Left() const { return left_; }

private:
    QPoint at_, pressed_, placed_;
    bool left_ = false;
};

}  // namespace qv::app
