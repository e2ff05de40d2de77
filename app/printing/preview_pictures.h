#pragma once

// The pictures of the print preview's small buttons.

#include <QIcon>

namespace qv::app {

enum class ArrowDirection { Up, Down, Left, Right };

QIcon ArrowPicture(ArrowDirection direction);
// A magnifier with a plus (zoom in) or a minus (zoom out).
QIcon ZoomPicture(bool in);

}  // namespace qv::app
