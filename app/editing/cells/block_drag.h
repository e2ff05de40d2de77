#pragma once

// Moving the highlighted block of cells by dragging its frame, and
// scrolling a cell into view.

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

namespace qv::app {

class AppContext;

// 1 when every target cell of the block at (rung, col) is empty or one of
// the block's own cells, else 0.
int32_t CanDropBlockAt(const HIGHLIGHTAREA& area, int32_t rung, int32_t col);

// One drag of the frame: follows the pointer cell by cell inside the
// diagram, and on the drop moves the cells when the target is free. A
// refused drop puts the frame back onto the block and says why.
class BlockDrag {
public:
    BlockDrag(AppContext& app, int32_t pane, RUNGCORE_POINT point);
    void MoveTo(RUNGCORE_POINT point);
    // True when the cells moved.
    bool Drop();
    // The drag given up instead of dropped: nothing moves, nothing is said,
    // the frame is back onto the block.
    void GiveUp();
    // True when a drop where the frame stands would change the file: the
    // frame moved onto free cells, taking cells the file keeps or selected
    // drawing objects with it.
    bool DropMoves() const;

private:
    void drawFrame();
    // The frame stands elsewhere than the block, on cells that take it.
    bool dropAccepted() const;
    void frameBackOntoTheBlock();

    AppContext& app_;
    int32_t pane_;
    DISPLAY display_{};
    int32_t width_ = 0, height_ = 0;
    int32_t curRung_ = 0, curCol_ = 0;
    int32_t grabRung_ = 0, grabCol_ = 0;
};

// The selected drawing objects follow a dropped block (MoveRows, MoveCols)
// and are anchored to their new cells.
void MoveBlockDrawingObjects(int32_t pane, const HIGHLIGHTAREA& area);

void ScrollCellIntoView(AppContext& app, int32_t pane, int32_t rung, int32_t layer, int32_t col);

}  // namespace qv::app
