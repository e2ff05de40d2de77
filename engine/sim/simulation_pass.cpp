// One simulation pass: every device family in a fixed order, each family's
// contacts moved (open, then close) when its test asked for it, and the pass
// ended at once by a closing that shorts a supply.

#include <iterator>

#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_devices.h"
#include "engine/rungcore/sim_pass.h"
#include "engine/rungcore/sim_switches.h"
#include "engine/sim/run_arrays.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/sim/sim_pass_state.h"
#include "engine/sim/switch_moves.h"

namespace rungcore::sim {

int32_t& testAllFlag() {
    static int32_t flag = 0;
    return flag;
}

}  // namespace rungcore::sim

namespace {

using namespace rungcore::sim;

// Opens and closes the contacts of a family; true when that shorted a
// supply.
bool actuateShorts(int32_t array) {
    int32_t shorted = 0;
    OPENCONTACTS(array);
    CLOSECONTACTS(array, &shorted);
    return shorted != 0;
}

struct Family {
    int32_t (*test)();
    int32_t array;
};

constexpr Family kRelayFamilies[] = {
    {&TEST2WIRESTANDARDRELAYS, kTwoWireStandardRelayRunArray},
    {&TEST2WIREINTERVALRELAYS, kIntervalRelayRunArray},
    {&TEST2WIRERECYCLERELAYS, kRecycleRelayRunArray},
    {&TEST2WIRELATCHINGRELAYS, kTwoWireLatchingRelayRunArray},
    {&TEST3WIRELATCHINGRELAYS, kThreeWireLatchingRelayRunArray},
    {&TEST3WIREALTERNATINGRELAYS, kAlternatingRelayRunArray},
    {&TEST4WIRESTANDARDRELAYS, kFourWireStandardRelayRunArray},
};
constexpr size_t kAlternating = 5, kFourWire = 6;

}  // namespace

RUNGCORE_API void SETTESTALLFLAG(void) { testAllFlag() = 1; }

RUNGCORE_API int32_t TESTALL(void) {
    if (testAllFlag() == 0) return 0;
    int32_t sum = 0;
    bool refresh = false;
    const auto note = [&](int32_t result) {
        sum += result;
        if (result == 1) refresh = true;
    };

    for (size_t i = 0; i < std::size(kRelayFamilies); ++i) {
        const int32_t result = kRelayFamilies[i].test();
        note(result);
        // A still-timing alternating or four-wire relay redraws too.
        if ((i == kAlternating || i == kFourWire) && result != 0) refresh = true;
        if (result == 1 && actuateShorts(kRelayFamilies[i].array)) return -1;
    }

    const int32_t loads = TESTLOADS();
    note(loads);
    if (loads != 0) {
        float nowValue = 0.0f;
        TIMERDLL(&nowValue);
        int32_t shorted = 0;
        if (OPENSWITCHES(nowValue) == 1) refresh = true;
        const int32_t closed = CLOSESWITCHES(nowValue, &shorted);
        if (closed == 1) refresh = true;
        if (shorted != 0) return -1;
    }

    note(TESTINDICATORSPUSHTOTEST());

    const int32_t motors = TESTMOTORS();
    note(motors);
    if (motors != 0) {
        // One time for both halves, as for loads: break before make.
        float nowValue = 0.0f;
        TIMERDLL(&nowValue);
        int32_t shorted = 0;
        if (openMotorSwitches(nowValue) == 1) refresh = true;
        if (closeMotorSwitches(nowValue, &shorted) == 1) refresh = true;
        if (shorted != 0) return -1;
    }

    const int32_t standardCounters = TESTSTANDARDCOUNTERS();
    note(standardCounters);
    if (standardCounters == 1 && actuateShorts(kStandardCounterRunArray)) return -1;
    const int32_t upDownCounters = TESTUPDOWNCOUNTERS();
    note(upDownCounters);
    if (upDownCounters == 1 && actuateShorts(kUpDownCounterRunArray)) return -1;

    if (sum == 0) return 0;
    testAllFlag() = 1;
    if (refresh) REFRESHALLSCREENS();
    return 0;
}
