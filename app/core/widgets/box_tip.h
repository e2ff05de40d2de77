#pragma once

// A word told at a box, in a tip just below it: what the box did not take
// and why. The tip takes neither the keyboard nor the window's place, so
// the user types on in the box as before. It goes once the box's text
// changes, the box loses the keyboard or is hidden, or after a while.

#include <QString>

class QWidget;

namespace qv::app {

// Shows `words` below the box, in place of any word it showed before; a box
// not shown tells nothing.
void ShowBoxTip(QWidget& box, const QString& words);

}  // namespace qv::app
