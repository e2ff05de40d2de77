/*
 * Moves a transformer through the grid one whole step at a time while the mouse drags it. The
 * constructor copies its three cells and disables the middle one; MoveTo tests the cell under the
 * pointer and has moveTo rewrite the grid and the transformer record; Drop enables the middle
 * cell, brings the power points along and closes the edit. GiveUp returns to the start and ends
 * through Drop. When index_ is 0 no transformer was found, and these calls change nothing.
 */
#include "app/editing/editor/transformer_drag.h"

#include "app/core/context/app_context.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/undo_redo.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

bool sameCell(const RUNGCORE_CELL& a, const RUNGCORE_CELL& b) {
    return a.Rung == b.Rung && a.Layer == b.Layer && a.Col == b.Col;
}

// The symbol codes are read from the grid at the time of the call, so middle must be the cell
// where the transformer stands now, not where the drag began.
bool partOfTransformerAt(const RUNGCORE_CELL& cell, const RUNGCORE_CELL& middle) {
    return ARECELLSPARTOFSAMEXFMR(cell.Rung, cell.Layer, cell.Col, middle.Rung, middle.Layer, middle.Col,
                                  GETLADINDEXSYMBOLPTR(cell.Rung, cell.Layer, cell.Col),
                                  GETLADINDEXSYMBOLPTR(middle.Rung, middle.Layer, middle.Col)) != 0;
}

// A cell that holds anything but a part of the transformer being dragged.
bool blocks(const RUNGCORE_CELL& cell, const RUNGCORE_CELL& current) {
    return GETLADINDEXSYMBOLPTR(cell.Rung, cell.Layer, cell.Col) != 0 && !partOfTransformerAt(cell, current);
}

// A transformer cell of another transformer in the way between the middle
// cell and an end: its middle cells (every style) and the end cell code.
bool crossesTransformer(const RUNGCORE_CELL& between, int32_t endCode, const RUNGCORE_CELL& current) {
    const int32_t code = GETLADINDEXSYMBOLPTR(between.Rung, between.Layer, between.Col);
    const bool transformerCell = (code >= 2 && code <= 6) || code == endCode;
    return transformerCell && !partOfTransformerAt(between, current);
}

// Keeps the lower four bits of both line values and clears those above: 0x35 becomes 0x05.
void clearSavedNibbles(const RUNGCORE_CELL& c) {
    LADINDEX cell{};
    GETLADINDEX(c.Rung, c.Layer, c.Col, &cell);
    cell.LtLine &= 0x0F;
    cell.RbLine &= 0x0F;
    SETLADINDEX(c.Rung, c.Layer, c.Col, &cell);
}

}  // namespace

// For a middle at rung 5, column 3 this gives rungs 4, 5 and 6 in layer 1, or columns 2, 3 and 4
// in layer 0. Nothing is compared with the diagram's edges; that is left to the caller.
void TransformerCells(int32_t rung, int32_t layer, int32_t col, RUNGCORE_CELL out[3]) {
    for (int32_t i = 0; i < 3; ++i)
        out[i] = layer == 1 ? RUNGCORE_CELL{rung + i - 1, 1, col} : RUNGCORE_CELL{rung, 0, col + i - 1};
}

int32_t CanPlaceTransformerAt(int32_t rung, int32_t layer, int32_t col, const RUNGCORE_CELL& current) {
    RUNGCORE_CELL cells[3];
    TransformerCells(rung, layer, col, cells);
    const bool m = blocks(cells[1], current);
    bool a = blocks(cells[0], current), b = blocks(cells[2], current);
    // Cells of the other layer lie between the middle and its ends. For a vertical transformer at
    // rung 5, column 3 these are the layer 0 cells of rungs 5 and 6; for a horizontal one, the
    // layer 1 cells of columns 2 and 3.
    if (layer == 1) {
        a = a || crossesTransformer({rung, 0, col}, -2, current);
        b = b || crossesTransformer({rung + 1, 0, col}, -2, current);
    } else {
        a = a || crossesTransformer({rung, 1, col - 1}, -3, current);
        b = b || crossesTransformer({rung, 1, col}, -3, current);
    }
    return !m && !a && !b ? 1 : 0;
}

TransformerDrag::TransformerDrag(AppContext& app, int32_t rung, int32_t layer, int32_t col) : app_(app) {
    index_ = GETXFMRINDEXFROMLOCATION(rung, layer, col);
    if (index_ == 0) return;
    // Before its middle cell is lifted (stored as not enabled).
    edit_ = std::make_unique<EditUnderWay>(app);
    start_ = current_ = {rung, layer, col};
    RUNGCORE_CELL cells[3];
    TransformerCells(rung, layer, col, cells);
    // Copied before the middle is disabled; moveTo writes these copies at each new place.
    for (int32_t i = 0; i < 3; ++i) GETLADINDEX(cells[i].Rung, cells[i].Layer, cells[i].Col, &cells_[i]);
    SETLADINDEXENABLED(rung, layer, col, 0);
    app_.Redraw();
}

// Defined here because the unique_ptr needs the full type of EditUnderWay, which the header only
// declares.
TransformerDrag::~TransformerDrag() = default;

bool TransformerDrag::acceptable(const HotAreaHit& hit) const {
    if (CanPlaceTransformerAt(hit.rung, hit.layer, hit.col, current_) != 1) return false;
    RUNGCORE_CELL cells[3];
    TransformerCells(hit.rung, hit.layer, hit.col, cells);
    for (const RUNGCORE_CELL& end : {cells[0], cells[2]})
        if (GETLADINDEXSYMBOLPTR(end.Rung, end.Layer, end.Col) != 0 && !partOfTransformerAt(end, current_)) return false;
    return true;
}

Qt::CursorShape TransformerDrag::MoveTo(const HotAreaHit& hit) {
    if (index_ == 0) return Qt::ForbiddenCursor;
    if (hit.rung < 1 || hit.col < 1) return Qt::SizeAllCursor;
    const RUNGCORE_CELL target{hit.rung, hit.layer, hit.col};
    if (sameCell(target, current_)) return Qt::SizeAllCursor;
    const DIAGRAMSIZE& size = app_.document.DiagramSize;
    // The ends need a rung or column on each side of the middle: with 20 rungs, a vertical
    // transformer's middle may stand on 2 to 19. This comes before acceptable, which reads the end
    // cells from the grid.
    const bool inRange = hit.layer == 1 ? hit.rung > 1 && hit.rung < size.MaxRungs && hit.col <= size.MaxCols
                                        : hit.col > 1 && hit.col < size.MaxCols && hit.rung <= size.MaxRungs;
    if (!inRange) return Qt::ForbiddenCursor;
    if (hit.part != 1 && hit.part != 10 && hit.part != 11) return Qt::SizeAllCursor;
    if (!acceptable(hit)) return Qt::ForbiddenCursor;
    moveTo(target);
    return Qt::SizeAllCursor;
}

void TransformerDrag::moveTo(const RUNGCORE_CELL& target) {
    RUNGCORE_CELL old[3], fresh[3];
    TransformerCells(current_.Rung, current_.Layer, current_.Col, old);
    TransformerCells(target.Rung, target.Layer, target.Col, fresh);
    // Each cell it leaves is empty again as before it came, its line end
    // shorted where a neighbour's corner stub meets it.
    for (int32_t i : {1, 0, 2}) VACATECELL(old[i].Rung, old[i].Layer, old[i].Col);
    // Written only after the old cells are vacated, since the two places can overlap: a vertical
    // step from rung 5 to 6 uses rungs 5 and 6 in both, and vacating later would wipe them.
    for (int32_t i = 0; i < 3; ++i) {
        LADINDEX cell = cells_[i];
        LADINDEX there{};
        GETLADINDEX(fresh[i].Rung, fresh[i].Layer, fresh[i].Col, &there);
        // The line values stay with the place: the cell there keeps its own, and the rest comes
        // from the copy.
        cell.LtLine = there.LtLine;
        cell.RbLine = there.RbLine;
        cell.Enabled = 0;
        SETLADINDEX(fresh[i].Rung, fresh[i].Layer, fresh[i].Col, &cell);
    }
    XFMR transformer{};
    GETXFMRSTRUCTURE(index_, &transformer);
    SETXFMRCONNECTINGLINES(transformer.Style, target.Rung, target.Layer, target.Col, transformer.Rotated, 1);
    transformer.Rung = target.Rung;
    transformer.Layer = target.Layer;
    transformer.Col = target.Col;
    SETXFMRSTRUCTURE(index_, &transformer);
    current_ = target;
    app_.Redraw();
}

void TransformerDrag::GiveUp() {
    if (index_ == 0) return;
    // After this step Moved() is false, so Drop takes its short way and leaves the power points
    // alone.
    if (Moved()) moveTo(start_);
    Drop();
}

bool TransformerDrag::Moved() const { return index_ != 0 && !sameCell(current_, start_); }

bool TransformerDrag::Drop() {
    if (index_ == 0) return false;
    // Both endings need this, moved or not, as the middle cell has been disabled since the drag
    // began.
    SETLADINDEXENABLED(current_.Rung, current_.Layer, current_.Col, 1);
    if (!Moved()) {
        // Dragged away and back: its steps changed nothing the file keeps.
        edit_->End(kUndoNone);
        app_.Redraw();
        return false;
    }
    RUNGCORE_CELL cells[3];
    TransformerCells(current_.Rung, current_.Layer, current_.Col, cells);
    // The secondary's three points follow the three cells in order.
    XFMR transformer{};
    GETXFMRSTRUCTURE(index_, &transformer);
    const int32_t first = transformer.PowerPointIndex;
    // All three records must lie within bounds: with an upper bound of 9, a first index of 7 is
    // taken and 8 is not.
    if (first >= 1 && first + 2 <= GETUBPOWERPOINT()) {
        for (int32_t i = 0; i < 3; ++i) {
            POWERPOINT point{};
            GETPOWERPOINTSTRUCTURE(first + i, &point);
            point.Rung = cells[i].Rung;
            point.Layer = cells[i].Layer;
            point.Col = cells[i].Col;
            SETPOWERPOINTSTRUCTURE(first + i, &point);
        }
    }
    for (const RUNGCORE_CELL& c : cells) clearSavedNibbles(c);
    UpdateRungUsageAfterEdit(app_, 0, 0);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    edit_->End(kUndoNone);
    app_.Redraw();
    return true;
}

}  // namespace qv::app
