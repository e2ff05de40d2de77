/*
 * Converts points between a pane and window 2 by finding the nearest cell in the window the point
 * comes from, then measuring from that cell's symbol box in the other. Window 2 is always asked
 * with scroll 0, the pane with its own scroll values.
 */
#include "app/shell/panes/reference_points.h"

#include <cmath>

#include "engine/rungcore.h"

namespace qv::app {

namespace {

struct CellRef {
    int32_t Rung = 0, Layer = 0, Col = 0, XOffset = 0, YOffset = 0;
};

RUNGCORE_RECT symbolBox(int32_t window, const CellRef& cell, QPoint scroll) {
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, window);
    GETDLLSYMBOLSIZESTRUCTURE(&size, window);
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&display, &size, cell.Rung, cell.Layer, cell.Col, &box, scroll.x(), scroll.y());
    return box;
}

CellRef nearestCell(int32_t window, QPoint point, QPoint scroll) {
    CellRef cell;
    GETSYMBOLGRIDREFERENCEFROMPOINT(window, point.x(), point.y(), scroll.x(), scroll.y(), &cell.Rung, &cell.Layer,
                                    &cell.Col, &cell.XOffset, &cell.YOffset);
    return cell;
}

float zoomOf(int32_t pane) {
    // The result is used as a divisor, so zero or less becomes 1.
    const float zoom = GETSCREENZOOMVALUE(pane);
    return zoom > 0 ? zoom : 1.0f;
}

}  // namespace

QPoint ReferencePointOf(int32_t pane, QPointF client, QPoint scroll) {
    const QPoint whole(static_cast<int>(std::floor(client.x())), static_cast<int>(std::floor(client.y())));
    // Only the cell is taken from here; its offsets belong to the whole pixel and would lose the
    // fraction.
    const CellRef cell = nearestCell(pane, whole, scroll);
    const RUNGCORE_RECT inPane = symbolBox(pane, cell, scroll);
    const RUNGCORE_RECT inReference = symbolBox(2, cell, QPoint(0, 0));
    const double zoom = zoomOf(pane);
    // A pane pixel covers [x, x + 1); the reference pixel is the one that
    // covers the same spot.
    const auto offset = [zoom](double at, int32_t edge) {
        // At zoom 0.5 with the edge at 10, 12.0 gives 4 and 12.5 gives 5. Points before the edge
        // round down to negative offsets.
        return static_cast<int32_t>(std::floor((at - edge) / zoom + 1e-9));
    };
    return {inReference.Left + offset(client.x(), inPane.Left), inReference.Top + offset(client.y(), inPane.Top)};
}

QPointF PanePointOf(int32_t pane, QPoint reference, QPoint scroll) {
    const CellRef cell = nearestCell(2, reference, QPoint(0, 0));
    const RUNGCORE_RECT inPane = symbolBox(pane, cell, scroll);
    const double zoom = zoomOf(pane);
    return {inPane.Left + cell.XOffset * zoom, inPane.Top + cell.YOffset * zoom};
}

}  // namespace qv::app
