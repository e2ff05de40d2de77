#pragma once

// The highlighted block of cells: selecting it with a band, the frame's
// geometry in both panes, its hit test, and clearing selections.

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

namespace qv::app {

class AppContext;

// The toolbar's Cut and Copy buttons follow the selection.
void SetCutCopyEnabled(AppContext& app, bool enabled);

// The pane's scroll values in diagram pixels.
RUNGCORE_POINT PaneScroll(AppContext& app, int32_t pane);

// The band that marks the cells from a to b (SETCELLSINRUBBERBAND).
void CellBlockBand(const RUNGCORE_CELL& a, const RUNGCORE_CELL& b, RUNGCORE_POINT& topLeft,
                   RUNGCORE_POINT& bottomRight);

// Select All: the used cells between the corners become the block, its
// frame grown over the selected objects when they go with it.
bool HighlightCellBlock(AppContext& app, int32_t firstRung, int32_t firstCol, int32_t lastRung, int32_t lastCol,
                        bool withObjects);

// A left press on the background: the band's cells become the block.
void SelectFromBackgroundBand(AppContext& app, int32_t pane, RUNGCORE_POINT corner1, RUNGCORE_POINT corner2);

// True when every cell the multi-cell symbol covers is highlighted.
bool WholeMultiCellSymbolHighlighted(int32_t id);

// Highlights the cells the multi-cell symbol covers, and no others.
void SelectMultiCellSymbol(AppContext& app, int32_t id);

// 1 when the selection must be dropped (an item lies only partly in the band).
int32_t SelectCellsInRubberBand(AppContext& app, int32_t pane, RUNGCORE_POINT corner1, RUNGCORE_POINT corner2,
                                int32_t withTextBoxes);

// Rect(pane) of the block, with MovedRect, Delta and the move offsets reset.
void ComputeHighlightRects(int32_t pane, HIGHLIGHTAREA& area, int32_t useEngineCorner, int32_t withTextBoxes);

// 2 inside the frame, 1 inside the cells' own rectangle only, else 0.
int32_t HitTestHighlightedArea(int32_t pane, const HIGHLIGHTAREA& area, RUNGCORE_POINT point, int32_t scrollX,
                               int32_t scrollY);

// Grows the pane's frame over an object's box (x1, y1)-(x2, y2).
void ExtendHighlightToObject(int32_t pane, HIGHLIGHTAREA& area, const RUNGCORE_RECT& object);

// The pane's rectangles again, the frame grown over an object selected alone.
void RefreshHighlightGeometry(AppContext& app, int32_t pane);

// Selects the drawing objects the band touches (set 0); how many.
int32_t SelectObjectsInRubberBand(AppContext& app, int32_t pane, RUNGCORE_POINT corner1, RUNGCORE_POINT corner2,
                                  int32_t skipLocked);
// The main window's "Display Options" button.
void SetDisplayOptionsButtonVisible(AppContext& app, bool visible);

void ClearAllSelections(AppContext& app);
void UnselectAll(AppContext& app);
void ClearCellHighlight(AppContext& app);
void ClearObjectSelection(AppContext& app);

// Visits the block's cells in the engine's block walk order from
// (rung, StartLayer, col); the visitor returns false to stop.
template <class Visit>
void WalkBlock(const HIGHLIGHTAREA& area, int32_t rung, int32_t col, Visit visit) {
    int32_t layer = area.StartLayer;
    int32_t k = 0;
    const bool both = area.CellsPerRow[0] > 0 && area.CellsPerRow[1] > 0;
    for (int32_t row = 0; row < area.RowCount; ++row) {
        const int32_t first = col + (layer == 0 ? area.ColOffset : 0);
        for (int32_t j = 0; j < area.CellsPerRow[layer & 1]; ++j)
            if (!visit(row, rung + k, layer, first + j)) return;
        if (layer == 1 || area.CellsPerRow[1] == 0) ++k;
        if (both) layer = 1 - layer;
    }
}

}  // namespace qv::app
