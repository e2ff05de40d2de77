#pragma once

// The boxes the user types text into: a text box (the cell texts typed in
// place among them), a line, a spin box, a list box one types into. Every
// key typed into one while it has the keyboard is its own, whatever it does
// with it: none of them reaches the diagram as a key of the diagram's.
// Lists and list boxes only chosen from keep the keys they choose with;
// those they have no use for go on to the window they belong to.

class QObject;
class QWidget;

namespace qv::app {

// Whether the user types text into `control` (read-only and disabled boxes
// take no typing).
bool TakesTyping(const QWidget& control);

// Whether a key on its way to `receiver` is typed into such a box: the
// control with the keyboard takes typing. While no window of the program is
// active, that is the focus of the receiver's window, or the receiver.
bool TypedIntoABox(const QObject* receiver);

}  // namespace qv::app
