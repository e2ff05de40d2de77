// What the diagram keeps of the cells the run changes, saved when the power
// goes on and put back when it goes off, so a run leaves nothing of itself
// in the diagram: the pictures and faults, the status words, the bit
// properties (the locks of the alternating relays), the times of the last
// switching of loads and motors, and the remaining delays last shown for
// their switches. Each device then starts the run at rest, whatever the
// diagram brought.

#include <cstdint>
#include <vector>

#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/sim_power_switch.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/device_rest.h"
#include "engine/store/diagram_store.h"

namespace {

using rungcore::sim::cellAt;

// What the diagram keeps of one cell that a run changes.
struct CellRunState {
    uint8_t frame = 0, fault = 0;
    int32_t status = 0;
    int16_t bitProperty = 0;
    bool times = false;
    float property1 = 0.0f, property2 = 0.0f;
};

// The cells of (rung 0..rungs, layer 0..1, column 0..cols) and the
// assignment entries 1..n (element 0 unused).
struct ResetValues {
    bool saved = false;
    int32_t rungs = 0, cols = 0;
    std::vector<CellRunState> cells;
    std::vector<float> remainingShown;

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

CellRunState runStateOf(const LADINDEX_PACKED& cell) {
    CellRunState state{cell.Frame, cell.Defective, cell.Status, cell.BitProperty};
    if (rungcore::sim::runWritesTimes(cell)) {
        state.times = true;
        state.property1 = cell.Property1;
        state.property2 = cell.Property2;
    }
    return state;
}

void putBack(LADINDEX_PACKED& cell, const CellRunState& saved) {
    cell.Frame = saved.frame;
    cell.Defective = saved.fault;
    cell.Status = saved.status;
    cell.BitProperty = saved.bitProperty;
    if (saved.times) {
        cell.Property1 = saved.property1;
        cell.Property2 = saved.property2;
    }
}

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
                LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                if (!cell) continue;
                values.cells[values.index(rung, layer, col)] = runStateOf(*cell);
                rungcore::sim::bringDeviceToRest(*cell);
            }
        }
    }
    const auto& entries = rungcore::store::diagram().assignments;
    values.remainingShown.assign(static_cast<size_t>(entries.upperBound()) + 1, 0.0f);
    for (int32_t i = 1; i <= entries.upperBound(); ++i)
        if (const LADASSIGNMENT_PACKED* entry = entries.at(i))
            values.remainingShown[static_cast<size_t>(i)] = entry->RemainingShown;
    rungcore::sim::bringSwitchDelaysToRest();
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
                putBack(*cell, values.cells[values.index(rung, layer, col)]);
            }
        }
    }
    auto& entries = rungcore::store::diagram().assignments;
    for (int32_t i = 1; i <= entries.upperBound() && static_cast<size_t>(i) < values.remainingShown.size(); ++i)
        if (LADASSIGNMENT_PACKED* entry = entries.at(i)) entry->RemainingShown = values.remainingShown[static_cast<size_t>(i)];
    values = ResetValues{};
}
