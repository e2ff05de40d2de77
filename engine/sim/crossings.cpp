#include "engine/sim/crossings.h"

#include "engine/rungcore/enums.h"
#include "engine/sim/cell_info.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

namespace rungcore::sim {

namespace {

bool countsAsLine(const LADINDEX_PACKED* cell, bool rightBottom) {
    if (!cell) return false;
    const uint8_t line = rightBottom ? cell->RbLine : cell->LtLine;
    return (line & 1) && !(line & 8);
}

// The lines that meet at the right end of horizontal cell (rung, col): its
// own right line, and, inside the diagram, the bottom line of the vertical
// cell of the next column, the left line of the next horizontal cell and the
// top line of the vertical cell below.
int32_t linesAtRightEnd(int32_t rung, int32_t col) {
    const DIAGRAMSIZE& size = store::windows().diagramSize;
    int32_t count = countsAsLine(cellAt(rung, 1, col), true) ? 1 : 0;
    if (col < size.MaxCols) {
        count += countsAsLine(cellAt(rung, 0, col + 1), true) ? 1 : 0;
        count += countsAsLine(cellAt(rung, 1, col + 1), false) ? 1 : 0;
        if (rung < size.MaxRungs) count += countsAsLine(cellAt(rung + 1, 0, col + 1), false) ? 1 : 0;
    }
    return count;
}

}  // namespace

bool isSeparatedCrossing(int32_t rung, int32_t col) {
    if (linesAtRightEnd(rung, col) != 4) return false;
    const uint8_t mark = store::diagram().crossovers.get(rung, col);
    const XOVER_STORE& settings = store::windows().xover;
    if (mark >= sizeof settings.Selection) return false;
    const int32_t kind = settings.Selection[mark];
    return kind == XOVER_JOG_HORIZONTAL || kind == XOVER_JOG_VERTICAL || kind == XOVER_GAP;
}

}  // namespace rungcore::sim
