/*
 * Makes new grid and mask bitmaps for panes 0 and 1 at their present size and hands them to the
 * engine.
 */
#include "app/editing/drawing/snap_grid_bitmaps.h"

#include "app/core/context/app_context.h"
#include "app/core/context/global_constants.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/qb_colors.h"
#include "engine/rungcore.h"

namespace qv::app {

void RebuildSnapGridBitmaps(AppContext& app) {
    ShellWindow* window = app.window();
    if (!window) return;
    // Sizes go in first, because CreateSnapGridBitmap is given only the pane's number.
    for (int32_t w = 0; w < 2; ++w) {
        const DiagramWindow* pane = window->diagramWindow(w);
        SETSNAPGRIDBITMAPSIZESTRUCTURE(w, pane->width(), pane->height());
    }
    for (int32_t w = 0; w < 2; ++w) {
        DELETESNAPGRIDBITMAP(w);
        const BITMAPOBJECT grid = CreateSnapGridBitmap(w);
        SETSNAPGRIDBITMAPSTRUCTURE(w, &grid);
        DRAWSNAPGRIDONBITMAP(grid.hDC, w, GETSNAPGRIDCOLOR(), QBColor(0));
        const BITMAPOBJECT mask = CreateSnapGridBitmap(w);
        SETSNAPGRIDBITMAPMASKSTRUCTURE(w, &mask);
        // The mask is black where the grid has its colour, and white where the grid is black.
        DRAWSNAPGRIDONBITMAP(mask.hDC, w, QBColor(0), QBColor(15));
    }
}

}  // namespace qv::app
