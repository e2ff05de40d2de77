/*
 * Holds the gesture at its start until a point differs from both pressed and placed, then follows
 * every point, even back there.
 */
#include "app/editing/cells/held_pointer.h"

namespace qv::app {

HeldPointer::HeldPointer(QPoint start, QPoint pressed, QPoint placed)
    : at_(start), pressed_(pressed), placed_(placed) {}

bool HeldPointer::Take(QPoint at) {
    if (!left_ && at != pressed_ && at != placed_) left_ = true;
    if (left_) at_ = at;
    return left_;
}

}  // namespace qv::app
