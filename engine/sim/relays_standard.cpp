// Two-wire standard relays: an on-delay (Property1) before the delayed
// contacts act and an off-delay (Property2) before they drop.

#include "engine/rungcore/sim_devices.h"
#include "engine/sim/device_test.h"
#include "engine/sim/relay_codes.h"

namespace {

using namespace rungcore::sim;
namespace st = relay_status;

// Compares coil power with the energised and timing bits of Status and acts only where they
// disagree or a delay is running. Energised and timing is the on-delay, timing alone the
// off-delay; a settled relay whose power has not changed matches no branch. Instantaneous contacts
// move when power changes, delayed ones when the delay runs out, or both together when the delay
// is 0.
void testStandardRelay(DeviceView& relay, TestResult& result) {
    const bool e = relay.energized(), t = relay.timing();
    const bool powered = relay.lineEndsPowered();
    float remaining = 0.0f;
    if (!e && !t && powered) {
        relay.log(log_event::kEnergized);
        if (relay.cell.Property1 != 0.0f) {
            relay.cell.Status = st::kActivateInstantTiming;
            relay.cell.Frame = 1;
            relay.startTiming();
        } else {
            relay.cell.Status = st::kActivateAll;
            relay.cell.Frame = 2;
            relay.sound(1);
        }
        relay.repaint();
        result.change();
    } else if (!e && t && powered) {
        // Power came back during the off-delay. The delayed contacts are still operated, so status
        // 11 operates only the instantaneous ones and the relay is fully on without a new
        // on-delay.
        relay.cell.Status = st::kActivateInstant;
        relay.eraseBox();
        relay.cell.Frame = 2;
        relay.repaint();
        relay.sound(1);
        result.change();
    } else if (e && t && powered) {
        if (relay.runOut(relay.cell.Property1, remaining)) {
            relay.cell.Status = st::kActivateDelayed;
            relay.eraseBox();
            relay.cell.Frame = 2;
            relay.repaint();
            relay.sound(1);
            result.change();
        } else {
            relay.showRemaining(remaining, kColourOnDelay);
            result.busy();
        }
    } else if (e && !t && !powered) {
        relay.log(log_event::kDeEnergized);
        if (relay.cell.Property2 != 0.0f) {
            // 532 is 512 + 16 + 4: bit 0 is clear, so the next test without power times Property2
            // rather than Property1.
            relay.cell.Status = st::kDeactivateInstantTiming;
            relay.cell.Frame = 1;
            relay.startTiming();
        } else {
            relay.cell.Status = st::kDeactivateAll;
            relay.cell.Frame = 0;
            relay.sound(2);
        }
        relay.repaint();
        result.change();
    } else if (e && t && !powered) {
        // Power went during the on-delay, before the delayed contacts acted, so only the
        // instantaneous ones drop and no off-delay runs.
        relay.cell.Status = st::kDeactivateInstant;
        if (relay.cell.Defective == 0) relay.eraseBox();
        relay.cell.Frame = 0;
        relay.repaint();
        relay.sound(2);
        result.change();
    } else if (!e && t && !powered) {
        if (relay.runOut(relay.cell.Property2, remaining)) {
            // The instantaneous contacts dropped when this delay began, so 320 releases just the
            // delayed ones.
            relay.cell.Status = st::kDeactivateDelayed;
            if (relay.cell.Defective != 0) relay.redrawFaults();
            else relay.eraseBox();
            relay.cell.Frame = 0;
            relay.repaint();
            relay.sound(2);
            result.change();
        } else {
            relay.showRemaining(remaining, kColourOffDelay);
            result.busy();
        }
    }
}

}  // namespace

RUNGCORE_API int32_t TEST2WIRESTANDARDRELAYS(void) {
    return testEach(kTwoWireStandardRelayRunArray, testStandardRelay);
}
