#pragma once

#include <array>
#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/rungcore/vb_array.hpp"

namespace rungcore::sim {

// One device of a circuit run array: where it is and its run data.
struct CircuitRun {
    int16_t Rung = 0;
    int16_t Layer = 0;
    int16_t Col = 0;
    // Relays: time of day at which the running delay started; counters: the
    // count; push-to-test lights: 1.0 while the test button is held.
    float StartTime = 0.0f;
    // Relays: the remaining delay last shown in the status box.
    float RemainingShown = 0.0f;
    // Loads: 1 while on; motors: the sound phase 0..7.
    int16_t Phase = 0;
};

enum RunArray : int32_t {
    kLoadRunArray = 0,
    kMotorRunArray = 1,
    kTwoWireStandardRelayRunArray = 2,
    kIntervalRelayRunArray = 3,
    kRecycleRelayRunArray = 4,
    kTwoWireLatchingRelayRunArray = 5,
    kThreeWireLatchingRelayRunArray = 6,
    kAlternatingRelayRunArray = 7,
    kFourWireStandardRelayRunArray = 8,
    kStandardCounterRunArray = 9,
    kUpDownCounterRunArray = 10,
    kPushToTestIndicatorRunArray = 11,
    kRunArrayCount = 12
};

using RunList = VbArray<CircuitRun>;

// The twelve arrays; null for another index.
RunList* runArray(int32_t array);

// Empties all twelve (upper bound 0).
void clearRunArrays();

// The array a cell's device belongs to when the power goes on; -1 for a
// cell that holds none.
int32_t runArrayOf(const LADINDEX_PACKED& cell);

}  // namespace rungcore::sim
