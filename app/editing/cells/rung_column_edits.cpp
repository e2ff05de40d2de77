#include "app/editing/cells/rung_column_edits.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_info.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

void inform(const std::string& text) { ShowMessage(text, mb::kOk | mb::kIconInformation); }

std::string trimmedName(const MULTICELLSYMBOL& symbol) {
    return TrimmedField(symbol.Name, sizeof symbol.Name);
}

// The first multi-cell symbol that rung (column) n cuts through: for an
// insert one whose rows (columns) run on both sides of the gap, for a
// delete any that covers the rung (column). 0 none.
int32_t multiCellSymbolCut(int32_t n, bool column, bool forDelete, MULTICELLSYMBOL& found) {
    for (int32_t id = 1; id <= GETUBMULTICELLSYMBOLS(); ++id) {
        MULTICELLSYMBOL symbol{};
        GETMULTICELLSYMBOLSTRUCTURE(id, &symbol);
        const int32_t start = column ? symbol.ColStart : symbol.RungStart;
        const int32_t span = column ? symbol.Width : symbol.Height;
        if (span <= 0) continue;
        // Its vertical cells run one rung (column) past its rows (columns).
        const bool cut = forDelete ? n >= start && n <= start + span : n > start && n <= start + span;
        if (cut) {
            found = symbol;
            return id;
        }
    }
    return 0;
}

// True when the rung (column) holds the middle or last cell of any
// transformer: the insert would split it. Its first cell alone moves the
// whole transformer along. Every transformer of the rung counts, not only
// the first one met.
bool splitsTransformer(AppContext& app, int32_t n, bool column) {
    const DIAGRAMSIZE& size = app.document.DiagramSize;
    const int32_t count = column ? size.MaxRungs : size.MaxCols;
    for (int32_t k = 1; k <= count; ++k) {
        // A rung meets the vertical transformers, which stand in its
        // horizontal cells; a column the horizontal ones, in its vertical
        // cells.
        const int32_t symbol = column ? GETLADINDEXSYMBOLPTR(k, 0, n) : GETLADINDEXSYMBOLPTR(n, 1, k);
        const int32_t part = ISCELLPARTOFXFMR(symbol);
        if (part == 2 || part == 3) return true;
    }
    return false;
}

bool canInsert(AppContext& app, int32_t n, bool column) {
    const DIAGRAMSIZE& size = app.document.DiagramSize;
    if ((column ? size.MaxCols : size.MaxRungs) < 2) return false;
    const int32_t countObjects = app.editing.MoveDrawingObjectsWithCells != 0 ? 1 : 0;
    const bool lastUsed = column ? ISCOLUMNOCCUPIED(0, size.MaxCols, countObjects) != 0 ||
                                       ISCOLUMNOCCUPIED(1, size.MaxCols, countObjects) != 0
                                 : ISRUNGOCCUPIED(size.MaxRungs, 0, countObjects) != 0 ||
                                       ISRUNGOCCUPIED(size.MaxRungs, 1, countObjects) != 0;
    if (lastUsed) {
        inform(column ? "The diagram must contain at least one empty column on the right side of the diagram before "
                        "an empty column can be inserted inside the diagram."
                      : "The diagram must contain at least one empty rung on the bottom of the diagram before an "
                        "empty rung can be inserted inside the diagram.");
        return false;
    }
    if (splitsTransformer(app, n, column)) {
        inform(column ? "Column " + std::to_string(n) +
                            " intersects one or more horizontal transformers. Transformers cannot be split in half. "
                            "Reposition any transformers that this column intersects before inserting an empty "
                            "column here."
                      : "Rung " + std::to_string(n) +
                            " intersects one or more vertical transformers. Transformers cannot be split in half. "
                            "Reposition any transformers that this rung intersects before inserting an empty rung "
                            "here.");
        return false;
    }
    MULTICELLSYMBOL symbol{};
    if (multiCellSymbolCut(n, column, false, symbol) != 0) {
        inform(std::string(column ? "Column " : "Rung ") + std::to_string(n) + " intersects the " +
               trimmedName(symbol) +
               (column ? ". This item cannot be split in half. You will need to reposition it before attempting to "
                         "insert an empty column here."
                       : ". This item cannot be split in half. You will need to reposition it before attempting to "
                         "insert an empty rung here."));
        return false;
    }
    return true;
}

void afterShift(AppContext& app) {
    ClearCellHighlight(app);
    RESETINVALIDXOVERS();
    UpdateRungUsageAfterEdit(app, 0, 0);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    app.MarkDiagramModified();
}

// The drawing objects anchored wholly inside the rungs and columns follow
// them; their pixels are recomputed from the moved anchors.
void moveDrawingObjects(int32_t firstRung, int32_t lastRung, int32_t rungShift, int32_t firstCol,
                        int32_t lastCol, int32_t colShift) {
    if (MOVEDRAWINGOBJECTSINCELLBLOCKAREA(firstRung, lastRung, rungShift, firstCol, lastCol, colShift) > 0)
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
}

// A line end the user drew: present and not a transformer's own.
bool userLineEnd(int32_t line) { return (line & 0x03) == 0x01; }

// Where an insert opens a gap in a line that ran through it, as the cells
// that will bridge it (the inserted rung's vertical cells, the inserted
// column's horizontal cells), each with the dashed bits of the line it
// continues. Read before the shift.
struct Bridge {
    int32_t rung, layer, col, dashed;
};

std::vector<Bridge> linesThroughInsert(const DIAGRAMSIZE& size, int32_t n, bool column) {
    std::vector<Bridge> bridges;
    if (n < 2) return bridges;  // nothing lies before the first rung or column
    const int32_t count = column ? size.MaxRungs : size.MaxCols;
    for (int32_t k = 1; k <= count; ++k) {
        LADINDEX cell{};
        if (GETLADINDEXSYMBOLPTR(column ? k : n, column ? 1 : 0, column ? n - 1 : k) == -4) continue;
        if (column) {
            // The horizontal cell left of the column reached the column line
            // that moves right.
            GETLADINDEX(k, 1, n - 1, &cell);
            if (userLineEnd(cell.RbLine)) bridges.push_back({k, 1, n, (cell.DashedLines & 0x20) ? 0x30 : 0});
        } else {
            // The vertical cell that moves down came up to rung n - 1.
            GETLADINDEX(n, 0, k, &cell);
            if (userLineEnd(cell.LtLine)) bridges.push_back({n, 0, k, (cell.DashedLines & 0x10) ? 0x30 : 0});
        }
    }
    return bridges;
}

void placeBridges(AppContext& app, const std::vector<Bridge>& bridges) {
    for (const Bridge& b : bridges) {
        PlaceLineCell(app, b.rung, b.layer, b.col, 1);
        LADINDEX cell{};
        GETLADINDEX(b.rung, b.layer, b.col, &cell);
        cell.DashedLines = b.dashed;
        SETLADINDEX(b.rung, b.layer, b.col, &cell);
        SETADJOININGSYMBOLLINESHORTBITS(b.rung, b.layer, b.col);
    }
}

}  // namespace

int32_t ShiftCellBlock(AppContext& app, int32_t firstRung, int32_t firstLayer, int32_t firstCol,
                       int32_t lastRung, int32_t lastLayer, int32_t lastCol, int32_t rows, int32_t cols) {
    const RUNGCORE_CELL first{firstRung, firstLayer, firstCol}, last{lastRung, lastLayer, lastCol};
    RUNGCORE_POINT topLeft{}, bottomRight{};
    CellBlockBand(first, last, topLeft, bottomRight);
    HIGHLIGHTAREA& area = app.editing.CurrentHighlightArea[0];
    if (SETCELLSINRUBBERBAND(0, &area, topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y) <= 0) return 0;
    GETHIGHLIGHTEDAREASIZE(0, &area);
    ComputeHighlightRects(0, area, 1, 1);
    ComputeHighlightRects(1, area, 1, 1);
    area.MoveRows = rows;
    area.MoveCols = cols;
    MOVEHIGHLIGHTEDCELLS(&area);
    return 1;
}

bool CanInsertRung(AppContext& app, int32_t n) { return canInsert(app, n, false); }
bool CanInsertColumn(AppContext& app, int32_t n) { return canInsert(app, n, true); }

bool CanDeleteRungOrColumn(AppContext&, int32_t mode, int32_t n) {
    const bool column = mode == 2;
    if ((column ? DOESCOLUMNINTERSECTXFMRS(n) : DOESRUNGINTERSECTXFMRS(n)) != 0) {
        inform(column ? "Column " + std::to_string(n) +
                            " contains part of a horizontal transformer. Move or delete the transformer manually "
                            "before deleting this column."
                      : "Rung " + std::to_string(n) +
                            " contains part of a vertical transformer. Move or delete the transformer manually "
                            "before deleting this rung.");
        return false;
    }
    // A multi-cell symbol cannot lose part of its cells either.
    MULTICELLSYMBOL symbol{};
    if (multiCellSymbolCut(n, column, true, symbol) != 0) {
        inform(std::string(column ? "Column " : "Rung ") + std::to_string(n) + " intersects the " +
               trimmedName(symbol) +
               (column ? ". This item cannot be split in half. You will need to reposition it before attempting to "
                         "delete this column."
                       : ". This item cannot be split in half. You will need to reposition it before attempting to "
                         "delete this rung."));
        return false;
    }
    return true;
}

void InsertRung(AppContext& app, int32_t n) {
    if (!CanInsertRung(app, n)) return;
    const DIAGRAMSIZE& size = app.document.DiagramSize;
    ClearAllSelections(app);
    const std::vector<Bridge> bridges = linesThroughInsert(size, n, false);
    if (ShiftCellBlock(app, n, 0, 1, size.MaxRungs - 1, 1, size.MaxCols, 1, 0) != 0) {
        // Lines that ran through the gap, the power rails among them, stay whole.
        placeBridges(app, bridges);
        afterShift(app);
        if (app.editing.MoveDrawingObjectsWithCells != 0)
            moveDrawingObjects(n, size.MaxRungs - 1, 1, 1, size.MaxCols, 0);
    }
    app.Redraw();
}

void InsertColumn(AppContext& app, int32_t n) {
    if (!CanInsertColumn(app, n)) return;
    const DIAGRAMSIZE& size = app.document.DiagramSize;
    ClearAllSelections(app);
    const std::vector<Bridge> bridges = linesThroughInsert(size, n, true);
    if (ShiftCellBlock(app, 1, 0, n, size.MaxRungs, 1, size.MaxCols - 1, 0, 1) != 0) {
        placeBridges(app, bridges);
        afterShift(app);
        if (app.editing.MoveDrawingObjectsWithCells != 0)
            moveDrawingObjects(1, size.MaxRungs, 0, n, size.MaxCols - 1, 1);
    }
    app.Redraw();
}

int32_t DeleteRungOrColumnCells(AppContext& app, int32_t mode, int32_t first, int32_t last) {
    const DIAGRAMSIZE& size = app.document.DiagramSize;
    const bool column = mode == 2;
    const RUNGCORE_CELL a = column ? RUNGCORE_CELL{1, 0, first} : RUNGCORE_CELL{first, 0, 1};
    const RUNGCORE_CELL b = column ? RUNGCORE_CELL{size.MaxRungs, 1, last} : RUNGCORE_CELL{last, 1, size.MaxCols};
    RUNGCORE_POINT topLeft{}, bottomRight{};
    CellBlockBand(a, b, topLeft, bottomRight);
    HIGHLIGHTAREA& area = app.editing.CurrentHighlightArea[0];
    if (SETCELLSINRUBBERBAND(0, &area, topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y) > 0) {
        GETHIGHLIGHTEDAREASIZE(0, &area);
        ComputeHighlightRects(0, area, 1, 1);
        ComputeHighlightRects(1, area, 1, 1);
        if (DeleteHighlightedCells(app, area, false) == -1) {
            RESETALLHIGHLIGHTEDCELLS(&area.Flag);
            return 0;
        }
        RESETALLHIGHLIGHTEDCELLS(&area.Flag);
    }
    if (!column && last < size.MaxRungs)
        ShiftCellBlock(app, last + 1, 0, 1, size.MaxRungs, 1, size.MaxCols, -1, 0);
    if (column && last < size.MaxCols)
        ShiftCellBlock(app, 1, 0, last + 1, size.MaxRungs, 1, size.MaxCols, 0, -1);
    return 1;
}

void DeleteRungOrColumn(AppContext& app, int32_t mode, int32_t n) {
    if (!CanDeleteRungOrColumn(app, mode, n)) return;
    ClearAllSelections(app);
    if (DeleteRungOrColumnCells(app, mode, n, n) == 0) {
        ClearCellHighlight(app);
        return;
    }
    afterShift(app);
    if (app.editing.MoveDrawingObjectsWithCells == 0) return;
    const DIAGRAMSIZE& size = app.document.DiagramSize;
    if (mode == 2)
        moveDrawingObjects(1, size.MaxRungs, 0, n + 1, size.MaxCols, -1);
    else
        moveDrawingObjects(n + 1, size.MaxRungs, -1, 1, size.MaxCols, 0);
}

void RunInsertDelete(AppContext& app, bool insert, bool column, int32_t n) {
    if (insert) {
        if (!(column ? CanInsertColumn(app, n) : CanInsertRung(app, n))) return;
        RunEdit(app, column ? kUndoInsertColumn : kUndoInsertRung, [&] {
            if (column)
                InsertColumn(app, n);
            else
                InsertRung(app, n);
        });
    } else {
        if (!CanDeleteRungOrColumn(app, column ? 2 : 1, n)) return;
        RunEdit(app, column ? kUndoDeleteColumn : kUndoDeleteRung,
                [&] { DeleteRungOrColumn(app, column ? 2 : 1, n); });
    }
    app.Redraw();
}

}  // namespace qv::app
