// Interval relays: with an on-delay the instantaneous contacts act at once
// and the delayed ones after Property1; every contact drops after a further
// Property2, and the relay waits for its coil to lose power.

#include "engine/rungcore/sim_devices.h"
#include "engine/sim/device_test.h"
#include "engine/sim/relay_codes.h"

namespace {

using namespace rungcore::sim;
namespace st = relay_status;

// Takes a powered relay once through on-delay, operated interval and finished state, one step per
// test at most. Status tells the phases apart: energised and timing is the on-delay, timing alone
// the interval, and the cycle-done bit the end. Each status that opens a delay is followed by
// startTiming, so that the next runOut measures the new phase.
void testIntervalRelay(DeviceView& relay, TestResult& result) {
    const bool e = relay.energized(), t = relay.timing(), done = relay.bit(kBitCycleDone);
    const bool powered = relay.lineEndsPowered();
    float remaining = 0.0f;
    if (!e && !t && !done && powered) {
        if (relay.cell.Property1 != 0.0f) {
            relay.cell.Status = st::kActivateInstantTiming;
            relay.cell.Frame = 1;
        } else {
            // 682 is 512 + 170, timing set and bit 0 clear, so the next test goes straight to the
            // Property2 branch.
            relay.cell.Status = st::kActivateAllTiming;
            relay.cell.Frame = 2;
            relay.log(log_event::kEnergized);
        }
        relay.repaint();
        relay.startTiming();
        result.change();
    } else if (e && t && powered) {
        if (relay.runOut(relay.cell.Property1, remaining)) {
            relay.cell.Status = st::kActivateDelayedTimingOff;
            relay.eraseBox();
            relay.cell.Frame = 2;
            relay.repaint();
            relay.startTiming();
            result.change();
        } else {
            if (remaining != relay.run.RemainingShown) relay.showRemaining(remaining, kColourOnDelay);
            result.busy();
        }
    } else if (!e && t && powered) {
        if (relay.runOut(relay.cell.Property2, remaining)) {
            // 1364 is 1024 + 340. Bit 10 keeps the first branch shut, so the cycle does not start
            // again while the coil stays powered.
            relay.cell.Status = st::kDeactivateAllCycleDone;
            relay.eraseBox();
            relay.cell.Frame = 3;
            relay.repaint();
            result.change();
        } else {
            if (remaining != relay.run.RemainingShown)
                relay.showRemaining(remaining, kColourOffDelay);
            result.busy();
        }
    } else if (relay.cell.Status != 0 && !powered) {
        // Power loss in the finished state comes here too, as the cycle-done bit keeps Status
        // nonzero.
        relay.log(log_event::kDeEnergized);
        relay.release(st::kDeactivateAll, relay.cell.Defective == 0, result);
    }
}

}  // namespace

RUNGCORE_API int32_t TEST2WIREINTERVALRELAYS(void) {
    return testEach(kIntervalRelayRunArray, testIntervalRelay);
}
