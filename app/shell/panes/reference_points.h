#pragma once

// Points of a diagram pane and of the 100 % reference window (window 2).
// Drawing objects are anchored to cells, so a point crosses between the two
// through the cell nearest it: its offset from that cell's symbol box,
// scaled by the pane's zoom.

#include <QPoint>
#include <QPointF>
#include <cstdint>

namespace qv::app {

// The reference-window pixel under a client point of pane 0 or 1 (scroll
// gives the pane's scroll values). Fractions of a pane pixel count: at 50 %
// the left and right halves of a pane pixel are two reference pixels.
QPoint ReferencePointOf(int32_t pane, QPointF client, QPoint scroll);

// Where a reference-window pixel lies in the pane's client pixels.
QPointF PanePointOf(int32_t pane, QPoint reference, QPoint scroll);

}  // namespace qv::app
