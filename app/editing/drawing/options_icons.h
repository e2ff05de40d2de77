#pragma once

// The pictures of the drawing tool options window's buttons, drawn here:
// the edit-command icons, the order and next-object buttons, the move
// arrows, the size buttons' frame pictures and arrows, the text style
// buttons and the TrueType mark of the font list.

#include <QPixmap>

namespace qv::app {

enum class OptionsIcon {
    Cut, Copy, Paste, Delete, SaveTemplate,
    NextObject, PreviousObject, MoveToTop, MoveToBottom,
    Bold, Italic, Underline, BoldMixed, ItalicMixed, UnderlineMixed,
    TrueType,
};
QPixmap OptionsIconPixmap(OptionsIcon icon);

// The size buttons' frame pictures: 1 a box, 2 a box disabled, 3 a line
// going out, 4 a line coming in, 5 a square with a circle.
QPixmap ResizeObjectsPicture(int index);
// Arrows 1..12: up, down, left, right; 5..8 the same pressed; 9 up-right,
// 10 up-left, 11 down-left, 12 down-right.
QPixmap ResizeArrowPicture(int index);
// The move buttons' arrows: 0 up, 1 down, 2 left, 3 right.
QPixmap MoveArrowPicture(int direction);

}  // namespace qv::app
