/*
 * Drags the frame of the highlighted block, drops the block onto free cells and scrolls a cell
 * into a pane's view. The constructor notes where the pointer took hold, MoveTo() shifts only the
 * frame and the drag's current cell, and Drop() moves the cells. Frame, start cell and move counts
 * live in the shared first highlight area, so a drag has to end in Drop() or GiveUp(), which bring
 * them back into agreement.
 */
#include "app/editing/cells/block_drag.h"

#include <QScrollBar>
#include <algorithm>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/file_kept_cells.h"
#include "app/editing/cells/undo_redo.h"
#include "engine/rungcore.h"

namespace qv::app {

int32_t CanDropBlockAt(const HIGHLIGHTAREA& area, int32_t rung, int32_t col) {
    int32_t free = 1;
    WalkBlock(area, rung, col, [&](int32_t, int32_t r, int32_t l, int32_t c) {
        // An occupied cell that is highlighted still passes, so a block can move one column over
        // and cover part of its old place.
        if (GETLADINDEXHIGHLIGHT(r, l, c) == 0 && GETLADINDEXSYMBOLPTR(r, l, c) != 0) {
            free = 0;
            return false;
        }
        return true;
    });
    return free;
}

BlockDrag::BlockDrag(AppContext& app, int32_t pane, RUNGCORE_POINT point) : app_(app), pane_(pane) {
    GETDLLDISPLAYSTRUCTURE(&display_, pane_);
    const HIGHLIGHTAREA& area = app_.editing.CurrentHighlightArea[0];
    const RUNGCORE_RECT& frame = area.MovedRect[pane_];
    width_ = frame.Right - frame.Left + 1;
    height_ = frame.Bottom - frame.Top + 1;
    curRung_ = area.StartRung + area.MoveRows;
    curCol_ = area.StartCol + area.MoveCols;
    const RUNGCORE_POINT scroll = PaneScroll(app_, pane_);
    int32_t layer = 0;
    // The distance from the block's first cell to the one gripped: a block at column 3 taken at
    // column 5 gives 2, which MoveTo() subtracts again so that the block does not jump to the
    // pointer.
    grabCol_ = GETCOLUMNFROMX(pane_, point.X, scroll.X, &layer) - curCol_;
    grabRung_ = GETRUNGFROMY(pane_, point.Y, scroll.Y, &layer) - curRung_;
}

void BlockDrag::drawFrame() {
    const RUNGCORE_POINT scroll = PaneScroll(app_, pane_);
    DRAWCELLHIGHLIGHTFRAME(pane_, app_.editing.CurrentHighlightArea.data(), scroll.X, scroll.Y);
    const QWidget* window = app_.window()->diagramWindow(pane_);
    const RUNGCORE_RECT client{0, 0, window->width() - 1, window->height() - 1};
    INVALIDATEDISPLAYRECT(pane_, &client, 0);
}

void BlockDrag::MoveTo(RUNGCORE_POINT point) {
    HIGHLIGHTAREA& area = app_.editing.CurrentHighlightArea[0];
    const DIAGRAMSIZE& size = app_.document.DiagramSize;
    const RUNGCORE_POINT scroll = PaneScroll(app_, pane_);
    int32_t layer = 0;
    // The whole block has to fit: with 10 columns and a width of 3 the last start is column 8. The
    // inner maximum keeps the range valid for std::clamp when the block is wider than the diagram.
    const int32_t col = std::clamp(GETCOLUMNFROMX(pane_, point.X, scroll.X, &layer) - grabCol_, 1,
                                   std::max(1, size.MaxCols - area.Width + 1));
    const int32_t rung = std::clamp(GETRUNGFROMY(pane_, point.Y, scroll.Y, &layer) - grabRung_, 1,
                                    std::max(1, size.MaxRungs - area.Height + 1));
    const RUNGCORE_RECT& frame = area.MovedRect[pane_];
    // One cell further is one pixel less than the cell size: at size 41, two columns make 80
    // pixels.
    int32_t dx = (col - curCol_) * (display_.CellSizeX - 1);
    int32_t dy = (rung - curRung_) * (display_.CellSizeY - 1);
    int32_t newCol = col, newRung = rung;
    const int32_t overlap = display_.OverlapSize;
    // Each axis is refused alone, so a frame held at the side can still slide up and down. The
    // cell goes back together with the pixels, or the drop would land elsewhere than the frame
    // shows.
    if (frame.Left + dx < overlap || frame.Left + dx + width_ - 1 > display_.TotalSizeX - overlap) {
        dx = 0;
        newCol = curCol_;
    }
    if (frame.Top + dy < overlap || frame.Top + dy + height_ - 1 > display_.TotalSizeY - overlap) {
        dy = 0;
        newRung = curRung_;
    }
    if (dx == 0 && dy == 0) return;
    drawFrame();
    // `frame` refers to this same rectangle. All four values are worked out before the assignment;
    // set one by one, the right side would start from the already shifted left one.
    area.MovedRect[pane_] = {frame.Left + dx, frame.Top + dy, frame.Left + dx + width_ - 1,
                             frame.Top + dy + height_ - 1};
    drawFrame();
    curRung_ = newRung;
    curCol_ = newCol;
}

bool BlockDrag::dropAccepted() const {
    const HIGHLIGHTAREA& area = app_.editing.CurrentHighlightArea[0];
    return (curRung_ != area.StartRung || curCol_ != area.StartCol) && CanDropBlockAt(area, curRung_, curCol_) == 1;
}

bool BlockDrag::DropMoves() const {
    if (!dropAccepted()) return false;
    if (FindObjectWithStatus(kObjectSelectedAlone | kObjectGroupContainer) != 0) return true;
    // A cell the file keeps moves with the block; empty cells are not kept.
    bool kept = false;
    const HIGHLIGHTAREA& area = app_.editing.CurrentHighlightArea[0];
    WalkBlock(area, area.StartRung, area.StartCol, [&](int32_t, int32_t r, int32_t l, int32_t c) {
        LADINDEX cell{};
        GETLADINDEX(r, l, c, &cell);
        // Ending the walk at the first kept cell matters, since the next cell would overwrite the
        // answer.
        kept = KeptByDiagramFile(cell);
        return !kept;
    });
    return kept;
}

bool BlockDrag::Drop() {
    HIGHLIGHTAREA& area = app_.editing.CurrentHighlightArea[0];
    const bool accepted = dropAccepted();
    // Moving the cells and their drawing objects both take the distance from these counts: from
    // column 3 to 5 is 2.
    area.MoveCols = curCol_ - area.StartCol;
    area.MoveRows = curRung_ - area.StartRung;
    bool moved = false;
    if (accepted) {
        // The snapshot is taken only when cells really move.
        RunEdit(app_, kUndoMove, [&] {
            // Cells and objects move while the area still holds the old start and the distance.
            // Only then does the start advance, and the counts are cleared last; cleared earlier,
            // the objects would stay behind.
            MOVEHIGHLIGHTEDCELLS(&area);
            MoveBlockDrawingObjects(pane_, area);
            area.StartRung += area.MoveRows;
            area.StartCol += area.MoveCols;
            const RUNGCORE_RECT& m = area.MovedRect[pane_];
            const RUNGCORE_RECT& d = area.Delta[pane_];
            // The reverse of frameBackOntoTheBlock(): the frame is the block's rectangle plus
            // Delta, so taking Delta off gives the rectangle at the new place.
            area.Rect[pane_] = {m.Left - d.Left, m.Top - d.Top, m.Right - d.Right, m.Bottom - d.Bottom};
            // The drag shifted the frame in its own pane only; the other of the panes 0 and 1 is
            // brought up to date here.
            RefreshHighlightGeometry(app_, 1 - pane_);
            area.MoveRows = 0;
            area.MoveCols = 0;
            app_.MarkDiagramModified();
        });
        moved = true;
    } else if (area.MoveRows != 0 || area.MoveCols != 0) {
        // Refused: the frame goes back onto the block it stands for, and
        // the user learns why nothing moved.
        frameBackOntoTheBlock();
        ShowMessage("The highlighted cells cannot be moved there: one or more of the cells they would cover are "
                    "not empty.",
                    mb::kOk | mb::kIconInformation);
        return false;
    }
    // A frame let go on its starting cell also comes here, without a message and with false as the
    // result.
    app_.Redraw();
    return moved;
}

void BlockDrag::GiveUp() { frameBackOntoTheBlock(); }

void BlockDrag::frameBackOntoTheBlock() {
    HIGHLIGHTAREA& area = app_.editing.CurrentHighlightArea[0];
    const RUNGCORE_RECT& r = area.Rect[pane_];
    const RUNGCORE_RECT& d = area.Delta[pane_];
    area.MovedRect[pane_] = {r.Left + d.Left, r.Top + d.Top, r.Right + d.Right, r.Bottom + d.Bottom};
    area.MoveRows = 0;
    area.MoveCols = 0;
    // The drag's own cell returns too, so a later dropAccepted() sees a frame that has not moved.
    curRung_ = area.StartRung;
    curCol_ = area.StartCol;
    app_.Redraw();
}

void MoveBlockDrawingObjects(int32_t pane, const HIGHLIGHTAREA& area) {
    if (FindObjectWithStatus(kObjectSelectedAlone | kObjectGroupContainer) == 0) return;
    // Window 2 is the zoom-1.0 reference the grid references are kept in.
    const int32_t dx = area.MoveCols * (GETDISPLAYCELLSIZEX(2) - 1);
    const int32_t dy = area.MoveRows * (GETDISPLAYCELLSIZEY(2) - 1);
    // The references are shifted first, the objects are placed from them in window 2, the selected
    // ones take new references from there, and last the pane's values follow. Each step uses what
    // the one before it left.
    OFFSETHIGHLIGHTEDDRAWINGOBJECTSGRIDREFERENCEVALUES(dx, dy, dx, dy);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
    SETHIGHLIGHTEDDRAWINGOBJECTGRIDREFERENCEVALUES(2);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane);
}

void ScrollCellIntoView(AppContext& app, int32_t pane, int32_t rung, int32_t layer, int32_t col) {
    if (!app.window() || pane < 0 || pane > 1) return;
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, pane);
    GETDLLSYMBOLSIZESTRUCTURE(&size, pane);
    const DiagramWindow* window = app.window()->diagramWindow(pane);
    // A pane not on the screen yet (the first diagram of start-up, the
    // second pane while the screen is not split) has no size to scroll by.
    if (!window->isVisible()) return;
    const int32_t o = window->hiddenMargin();
    const RUNGCORE_RECT inner{o + 10, o + 10, window->width() - 2 * o - 10, window->height() - 2 * o - 10};
    const RUNGCORE_POINT scroll = PaneScroll(app, pane);
    if (ISCELLVISIBLE(pane, &display, &size, rung, layer, col, scroll.X, scroll.Y, &inner) != 0) return;
    const RUNGCORE_RECT view{o, o, window->width() - 2 * o, window->height() - 2 * o};
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&display, &size, rung, layer, col, &box, scroll.X, scroll.Y);
    const int32_t viewWidth = view.Right - view.Left, viewHeight = view.Bottom - view.Top;
    // A cell outside the view is brought near its middle, not just to the edge. In a view from 20
    // to 460, a left side at -100 gives -100 - 220 = -320 and lands at 220; a right side at 600
    // gives 600 + 220 - 460 = 360 and lands at 240.
    const int32_t dx = box.Left < view.Left     ? box.Left - viewWidth / 2
                       : box.Right > view.Right ? box.Right + viewWidth / 2 - view.Right
                                                : 0;
    const int32_t dy = box.Top < view.Top         ? box.Top - viewHeight / 2
                       : box.Bottom > view.Bottom ? box.Bottom + viewHeight / 2 - view.Bottom
                                                  : 0;
    // The bar moves in coarse steps, each a change of its own; the picture
    // moves once, by all of a bar's steps: drawn at every step it would
    // cost every rung and column passed on the way.
    const auto scrollBy = [&app](QScrollBar* bar, int32_t remaining) {
        if (remaining == 0) return;
        app.window()->ScrollInSteps(bar, [bar, remaining]() mutable {
            while (remaining != 0) {
                const int32_t magnitude = std::abs(remaining);
                // A distance of 1234 goes as one step of 500, seven of 100, three of 10 and one of
                // 4.
                const int32_t step = magnitude >= 1001 ? 500 : magnitude > 100 ? 100 : magnitude > 10 ? 10 : magnitude;
                const int32_t signedStep = remaining < 0 ? -step : step;
                const int32_t target = bar->value() + signedStep;
                // At either end of the bar the rest of the distance is dropped; otherwise the loop
                // would go on setting the same value.
                if (target > bar->maximum()) {
                    bar->setValue(bar->maximum());
                    return;
                }
                if (target < 0) {
                    bar->setValue(0);
                    return;
                }
                bar->setValue(target);
                remaining -= signedStep;
            }
        });
    };
    // Both distances were measured before either bar moved, so the order of the two calls does not
    // change them.
    scrollBy(app.window()->hScroll(pane), dx);
    scrollBy(app.window()->vScroll(pane), dy);
}

}  // namespace qv::app
