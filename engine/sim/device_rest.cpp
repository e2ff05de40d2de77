#include "engine/sim/device_rest.h"

#include "engine/sim/run_arrays.h"
#include "engine/store/diagram_store.h"

namespace rungcore::sim {

namespace {

// An alternating relay's own setting: it alternates when the trigger is
// energised. Its locks and position are the run's.
constexpr int16_t kAlternateOnTrigger = 0x4;

}  // namespace

bool runWritesTimes(const LADINDEX_PACKED& cell) {
    const int32_t array = runArrayOf(cell);
    return array == kLoadRunArray || array == kMotorRunArray;
}

void bringDeviceToRest(LADINDEX_PACKED& cell) {
    const int32_t array = runArrayOf(cell);
    if (array < 0) return;
    cell.Status = 0;
    cell.Frame = 0;
    if (array == kAlternatingRelayRunArray)
        cell.BitProperty = static_cast<int16_t>(cell.BitProperty & kAlternateOnTrigger);
    if (runWritesTimes(cell)) cell.Property1 = cell.Property2 = 0.0f;
}

void bringSwitchDelaysToRest() {
    auto& entries = store::diagram().assignments;
    for (int32_t i = 1; i <= entries.upperBound(); ++i)
        if (LADASSIGNMENT_PACKED* entry = entries.at(i)) entry->RemainingShown = 0.0f;
}

}  // namespace rungcore::sim
