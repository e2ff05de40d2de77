/*
 * Changes the size of the open diagram by copying the cells and crossovers both sizes share into
 * buffers, re-dimensioning the engine's arrays and writing the copies back. ResizeDiagram
 * surrounds that copying with a progress window, then sets the new size in the document and the
 * engine before rung usage, display and scroll ranges are brought up to date.
 */
#include "app/editing/editor/diagram_resize.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/diagram_arrays.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/stored_layout.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/progress_window.h"
#include "app/editing/cells/unzoomed_panes.h"
#include "engine/rungcore.h"

namespace qv::app {

void ResizeCellArrays(int32_t oldRungs, int32_t oldCols, int32_t rungs, int32_t columns,
                      const std::function<void(int32_t percent)>& progress) {
    // Clamped at zero, so with no shared area the buffers are empty, the loops do not run and
    // progress is never called.
    const int32_t keptRungs = std::max(0, std::min(rungs, oldRungs));
    const int32_t keptCols = std::max(0, std::min(columns, oldCols));
    // Four steps per kept cell: two layers, each read once and written once. With 10 rungs and 5
    // columns kept, total is 200 and the percentage stands at 50 when the reading ends.
    const double total = static_cast<double>(keptRungs) * keptCols * 4;
    double steps = 0;
    const auto step = [&] {
        ++steps;
        if (progress && total > 0) progress(static_cast<int32_t>(std::nearbyint(steps / total * 100)));
    };
    // Slots run by rung, column, then layer. With 10 columns kept, rung 2, column 3, layer 1 is
    // slot (10 + 2) * 2 + 1 = 25; a crossover has no layer and takes half the layer 0 slot, here
    // 12.
    const auto at = [&](int32_t rung, int32_t layer, int32_t col) {
        return static_cast<size_t>(((rung - 1) * keptCols + (col - 1)) * 2 + layer);
    };

    std::vector<LADINDEX> cells(static_cast<size_t>(keptRungs) * keptCols * 2);
    std::vector<int32_t> crossovers(static_cast<size_t>(keptRungs) * keptCols);
    for (int32_t rung = 1; rung <= keptRungs; ++rung)
        for (int32_t col = 1; col <= keptCols; ++col) {
            crossovers[at(rung, 0, col) / 2] = GETLADXOVER(rung, col);
            for (int32_t layer = 0; layer <= 1; ++layer) {
                GETLADINDEX(rung, layer, col, &cells[at(rung, layer, col)]);
                step();
            }
        }

    // Reading has to be complete before this point: what is put back comes from the buffers alone.
    SIZELADINDEXARRAY(rungs, columns);
    SIZELADXOVERARRAY(rungs, columns);

    for (int32_t rung = 1; rung <= keptRungs; ++rung)
        for (int32_t col = 1; col <= keptCols; ++col) {
            SETLADXOVER(rung, col, crossovers[at(rung, 0, col) / 2]);
            for (int32_t layer = 0; layer <= 1; ++layer) {
                SETLADINDEX(rung, layer, col, &cells[at(rung, layer, col)]);
                step();
            }
        }
}

void ResizeDiagram(AppContext& app, int32_t rungs, int32_t columns) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShellWindow* window = app.window();
    // Every cell comes back where it was: only the size can differ.
    const std::string before = LayoutAsStored();

    ProgressWindow status(window);
    status.caption()->setText(QStringLiteral("Resizing Diagram"));
    status.SetTextColor(QBQColor(0));
    status.SetColor(QBQColor(14));
    if (window) status.Center(*window);
    status.show();
    status.raise();
    // Paints at once; show() alone would leave the painting to the event loop, which this function
    // does not return to before the work is done.
    status.repaint();

    {
        UnzoomedPanes unzoomed;
        const DIAGRAMSIZE old = app.document.DiagramSize;
        ResizeCellArrays(old.MaxRungs, old.MaxCols, rungs, columns,
                         [&status](int32_t percent) { status.SetPercent(percent); });

        // Set only after the copying, which takes the old size from here.
        app.document.DiagramSize = {static_cast<int16_t>(rungs), static_cast<int16_t>(columns)};
        SETDLLDIAGRAMSIZESTRUCTURE(&app.document.DiagramSize);
        SIZERUNGUSAGEARRAY();
        UpdateRungUsage(app.shell.UsageStatistics, 0, 0);
        if (window) window->ShowDiagramSize();
        SETDISPLAYSTRUCTURE(0, 1);
        SETDISPLAYSTRUCTURE(1, 1);
        unzoomed.Restore();
        if (window) {
            window->UpdateAllScrollRanges();
            window->ResizeDiagramWindows(0, 0, 1);
        }
        app.Redraw();
    }
    // A resized diagram differs from its file; closing must offer to save it.
    MarkLayoutChangeSince(app, before);

    status.hide();
    QApplication::restoreOverrideCursor();
}

}  // namespace qv::app
