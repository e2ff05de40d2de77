#pragma once

// Where a tool window (symbol library, panel buttons, log, volume) opens.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qv::app {

class AppContext;

// The top-left corner for a window of that frame size: beside the main
// window and inside the screen, where it covers the least of the diagram
// panes (`drawn`: the part holding the circuit counts more), of the main
// window's bars around them (menus, tool bar, zoom list, status line) and
// of the tool windows already open.
QPoint ToolWindowSpot(QSize frame, QRect mainFrame, QRect diagram, QRect drawn, QRect screen,
                      const QList<QRect>& taken);

// The part of a diagram pane the user sees, in screen pixels.
QRect VisiblePaneRect(const QWidget& pane);

// True when a stored place (frame top-left in pixels) is one the user gave:
// set, and the window's top edge there lies on the screen.
bool StoredPlaceUsable(QPoint place, QSize frame, QRect screen);

// Moves the tool window to the place the user gave it (stored, not the
// first-start default, and on the screen), else to ToolWindowSpot.
void PlaceToolWindow(const AppContext& app, QWidget& tool, int toolWindow);

}  // namespace qv::app
