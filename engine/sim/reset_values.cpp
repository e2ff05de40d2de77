// The run state of the cells, saved when the power goes on and put back when
// it goes off, so a run leaves the diagram as it found it: the pictures and
// faults, the status words (a coil left energised or timing would start the
// next run from there: its picture at rest, its contacts never moved) and
// the bit properties (the locks of the alternating relays).

#include <cstdint>
#include <vector>

#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/sim_power_switch.h"
#include "engine/sim/cell_info.h"

namespace {

using rungcore::sim::cellAt;

// The run state of one cell.
struct CellRunState {
    uint8_t frame = 0, fault = 0;
    int32_t status = 0;
    int16_t bitProperty = 0;
};

// The run state of (rung 0..rungs, layer 0..1, column 0..cols).
struct ResetValues {
    bool saved = false;
    int32_t rungs = 0, cols = 0;
    std::vector<CellRunState> cells;

    size_t index(int32_t rung, int32_t layer, int32_t col) const {
        return (static_cast<size_t>(rung) * 2 + static_cast<size_t>(layer)) *
                   (static_cast<size_t>(cols) + 1) +
               static_cast<size_t>(col);
    }
};

ResetValues& resetValues() {
    static ResetValues values;
    return values;
}

// A cell covered by a multi-cell symbol shows the symbol's own state.
constexpr int16_t kCoveredByMultiCellSymbol = -4;

}  // namespace

RUNGCORE_API void SETLADINDEXRESETVALUES(void) {
    ResetValues& values = resetValues();
    values.rungs = GETRUNGUSAGEEND(0, 0) < 0 ? 0 : GETRUNGUSAGEEND(0, 0);
    values.cols = GETRUNGUSAGEEND(0, 1) < 0 ? 0 : GETRUNGUSAGEEND(0, 1);
    const size_t count = values.index(values.rungs + 1, 0, 0);
    values.cells.assign(count, CellRunState{});
    for (int32_t rung = 1; rung <= values.rungs; ++rung) {
        for (int32_t layer = 0; layer <= 1; ++layer) {
            for (int32_t col = 1; col <= values.cols; ++col) {
                const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                if (!cell) continue;
                values.cells[values.index(rung, layer, col)] = {cell->Frame, cell->Defective, cell->Status,
                                                                cell->BitProperty};
            }
        }
    }
    values.saved = true;
}

RUNGCORE_API void RESETLADINDEXRESETVALUES(void) {
    ResetValues& values = resetValues();
    if (!values.saved) return;
    for (int32_t rung = 1; rung <= values.rungs; ++rung) {
        for (int32_t layer = 0; layer <= 1; ++layer) {
            for (int32_t col = 1; col <= values.cols; ++col) {
                LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                if (!cell || cell->SymbolPtr == kCoveredByMultiCellSymbol) continue;
                const CellRunState& saved = values.cells[values.index(rung, layer, col)];
                cell->Frame = saved.frame;
                cell->Defective = saved.fault;
                cell->Status = saved.status;
                cell->BitProperty = saved.bitProperty;
            }
        }
    }
    values = ResetValues{};
}
