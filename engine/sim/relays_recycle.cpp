// Recycle relays: while powered they alternate between an on phase of
// |Property1| (its sign chooses the first phase) and an off phase of
// Property2; only their delayed contacts switch.

#include <cmath>

#include "engine/rungcore/sim_devices.h"
#include "engine/sim/device_test.h"
#include "engine/sim/relay_codes.h"

namespace {

using namespace rungcore::sim;
namespace st = relay_status;

// Switches a powered relay back and forth by letting bit 0 of Status name the phase: energised and
// timing is the on phase, timing alone the off phase. When a phase runs out, the status of the
// next one is written and the timer started again, so the timing bit stays set until power is
// lost. Loss of power in either phase releases the delayed contacts.
void testRecycleRelay(DeviceView& relay, TestResult& result) {
    const bool e = relay.energized(), t = relay.timing();
    const bool powered = relay.lineEndsPowered();
    float remaining = 0.0f;
    if (!e && !t && powered) {
        // With Property1 -3 and Property2 5 the relay starts on for 3 and then goes off for 5;
        // with Property1 3 it starts with the off phase of 5.
        if (relay.cell.Property1 < 0.0f) {
            relay.cell.Status = st::kActivateDelayedTiming;
            relay.cell.Frame = 1;
        } else {
            relay.cell.Status = st::kTiming;
            relay.cell.Frame = 2;
        }
        relay.log(log_event::kEnergized);
        relay.repaint();
        relay.startTiming();
        result.change();
    } else if (e && t && powered) {
        // The sign has done its work at the start, so only the size is used as a length.
        if (relay.runOut(std::fabs(relay.cell.Property1), remaining)) {
            if (relay.cell.Property2 != 0.0f) {
                relay.cell.Status = st::kDeactivateDelayedTiming;
                relay.cell.Frame = 2;
            } else {
                // With no off phase the on phase starts over and Frame stays 1, so the contacts do
                // not drop between rounds.
                relay.cell.Status = st::kActivateDelayedTiming;
            }
            relay.repaint();
            relay.startTiming();
            result.change();
        } else {
            if (remaining != relay.run.RemainingShown)
                relay.showRemaining(remaining, kColourOffDelay);
            result.busy();
        }
    } else if (!e && t && powered) {
        if (relay.runOut(relay.cell.Property2, remaining)) {
            if (relay.cell.Property1 != 0.0f) {
                relay.cell.Status = st::kActivateDelayedTiming;
                relay.cell.Frame = 1;
            } else {
                // A Property1 of 0 means no on phase, so the off phase repeats.
                relay.cell.Status = st::kTiming;
            }
            relay.repaint();
            relay.startTiming();
            result.change();
        } else {
            relay.showRemaining(remaining, kColourOnDelay);
            result.busy();
        }
    } else if (relay.cell.Status != 0 && !powered) {
        relay.log(log_event::kDeEnergized);
        relay.release(st::kDeactivateDelayed, relay.cell.Defective == 0, result);
    }
}

}  // namespace

RUNGCORE_API int32_t TEST2WIRERECYCLERELAYS(void) {
    return testEach(kRecycleRelayRunArray, testRecycleRelay);
}
