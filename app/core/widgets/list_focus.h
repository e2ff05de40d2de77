#pragma once

// The focus coming into a list chooses nothing. Qt's lists, lists of
// entries, trees and tables alike, make their first entry current when they
// take the focus by the keyboard or with their window while none is current,
// and tell their window so, which then writes that entry's name into its box
// or acts on it as if the user had picked it. Here every list takes the
// focus as a click gives it: it shows the entry chosen before, or none, and
// only the user's own choice (a click, an arrow key, a letter typed to jump,
// Home, End) changes it. From none, Down and Up choose the first entry, End
// the last, Page Down the one a page below the first. A list with the focus
// and no entry current shows the focus around its entries.

class QObject;
class QPainter;
class QWidget;

namespace qv::app {

// From now on, for as long as `lifetime` lives, in every window.
void LeaveListChoicesToTheUser(QObject& lifetime);

// The focus drawn around the entries of `list`, none of which is current.
void DrawFocusWithoutChoice(QPainter& painter, const QWidget& list);

}  // namespace qv::app
