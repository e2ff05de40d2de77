#pragma once

// A change the user made to a line box that the box's rules put in mended
// (a number box leaves out the blanks around a number pasted) stays one
// step of the box's Undo: setting the mended text instead would empty the
// box's Undo and Redo, so that Ctrl+Z could no longer bring back the text
// before the change.

class QLineEdit;
class QString;

namespace qv::app {

// Takes the box's last change back and makes the change to `text` in its
// place, over the same selection, as one step of the box's Undo. Called as
// the box reports the change it made (textEdited).
void ReplaceLastChange(QLineEdit& box, const QString& text);

}  // namespace qv::app
