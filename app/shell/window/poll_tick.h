#pragma once

// The design-mode tick: the main window's timer looks at the mouse and keys
// over the diagram windows, sets the pointer shape, shows what lies under
// the pointer and hands presses on to the editing.

#include <QPoint>
#include <Qt>
#include <cstdint>

class QWidget;

namespace qv::app {

class Application;
class DiagramWindow;

// Pointer codes of a tick.
enum PointerCode : int32_t {
    kPointerCrosshair = 0,
    kPointerMove = 9,
    kPointerDefault = 10,
    kPointerArrow = 11,
};

// The shape a pointer code stands for; `unchanged` when it names none.
Qt::CursorShape PointerShapeOf(int32_t code, Qt::CursorShape unchanged);
// Sets the window's pointer when it differs; the shape it has afterwards.
Qt::CursorShape SetWindowPointer(QWidget& window, int32_t code);
void SetCrosshairPointers(Application& app);

// One tick of the timer, with the pointer where it really is; two in a row
// that found no input slow the timer down (poll_pace.h).
void PollDiagramWindows(Application& app);
// One tick with the pointer at `global` over `under` (tests give both).
void PollDiagramWindowsAt(Application& app, QPoint global, QWidget* under);
// Escape, Delete, Ctrl+Tab and the arrow moves.
void PollKeyboard(Application& app);
// Closes the Insert/Delete window once it asked to close.
void ClosePositionWindow(Application& app);

}  // namespace qv::app
