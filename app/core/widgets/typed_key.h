#pragma once

// What a key types into a text box, as the boxes that filter their typing
// see it: the filters judge characters only, so the keys that move or edit
// (Tab, Escape, Enter, Backspace, Delete, the arrows) and the Ctrl
// shortcuts keep their usual work, while every character the box would
// take passes the filter.

#include <QString>

class QKeyEvent;

namespace qv::app {

// The characters the key types, or an empty text.
QString TypedText(const QKeyEvent& key);

}  // namespace qv::app
