// Latching relays. A two-wire latching relay latches when its coil is
// powered and stays latched without power until a run-mode click (status
// bit 10) resets it; a three-wire one latches through its set coil
// (terminals 5-6) and resets through its reset coil (terminals 1-6).
// Property1 is the delay of both. A reset releases every contact the latch
// operated, and a relay that loses its set power while its latch delay runs
// releases the instantaneous contacts it had operated, so that it is back at
// rest. Only a relay at rest (frame 0) latches: a latched one stays latched
// when its set power comes back, and a reset coil that drops before its
// delay runs out leaves the relay latched, so that the picture and the
// contacts always agree.

#include "engine/rungcore/sim_devices.h"
#include "engine/sim/device_test.h"
#include "engine/sim/relay_codes.h"
#include "engine/sim/power_sources.h"

namespace {

using namespace rungcore::sim;
namespace st = relay_status;

// Latching: the set power came on.
void latch(DeviceView& relay, TestResult& result) {
    if (relay.cell.Property1 != 0.0f) {
        relay.cell.Status = st::kActivateInstantTiming;
        relay.cell.Frame = 1;
        relay.startTiming();
    } else {
        relay.cell.Status = st::kActivateAll;
        relay.cell.Frame = 2;
    }
    relay.repaint();
    result.change();
}

// The latch delay is running while the set power is on.
void latchDelay(DeviceView& relay, TestResult& result) {
    float remaining = 0.0f;
    if (relay.runOut(relay.cell.Property1, remaining)) {
        relay.cell.Status = st::kActivateDelayed;
        relay.eraseBox();
        relay.cell.Frame = 2;
        relay.repaint();
        result.change();
    } else {
        relay.showRemaining(remaining, kColourOnDelay);
        result.busy();
    }
}

// The set power went off. During the latch delay only the instantaneous
// contacts were operated: they drop and the relay is at rest again. A relay
// that has latched keeps its contacts until it is reset.
void setPowerLost(DeviceView& relay, TestResult& result, int32_t event) {
    relay.log(event);
    if (relay.timing()) {
        relay.release(st::kDeactivateInstant, relay.cell.Defective == 0, result);
        return;
    }
    relay.cell.Status = st::kNone;
    if (relay.cell.Defective == 0) relay.eraseBox();
    if (relay.cell.Frame == 1) relay.cell.Frame = 0;
    relay.repaint();
    result.busy();
}

void testTwoWireLatchingRelay(DeviceView& relay, TestResult& result) {
    const bool e = relay.energized(), t = relay.timing();
    const bool powered = relay.lineEndsPowered();
    if (!e && !t && relay.cell.Frame == 0 && powered) {
        relay.log(log_event::kEnergized);
        relay.log(log_event::kLatched, false);
        latch(relay, result);
    } else if (e && t && powered) {
        latchDelay(relay, result);
    } else if (e && !powered) {
        setPowerLost(relay, result, log_event::kDeEnergized);
    } else if (!e && relay.bit(kBitResetRequest) && relay.cell.Frame == 2 && !powered) {
        relay.log(log_event::kReset);
        relay.release(st::kDeactivateAll, false, result);
    }
    // A request is dropped while powered, and one with nothing to reset
    // (no latch) is not kept for later.
    if (powered || relay.cell.Frame != 2) relay.clearBit(kBitResetRequest);
}

// The reset coil is powered.
void resetCoil(DeviceView& relay, TestResult& result) {
    float remaining = 0.0f;
    if (!relay.energized() && relay.cell.Frame == 2) {
        relay.log(log_event::kResetEnergized);
        relay.log(log_event::kReset, false);
        if (relay.cell.Property1 != 0.0f) {
            relay.cell.Status = st::kDeactivateInstantTiming;
            relay.cell.Frame = 1;
            relay.startTiming();
        } else {
            relay.cell.Status = st::kDeactivateAll;
            relay.cell.Frame = 0;
        }
        relay.repaint();
        result.change();
    } else if (relay.cell.Frame == 1) {
        if (relay.runOut(relay.cell.Property1, remaining)) {
            relay.release(st::kDeactivateAll, true, result);
        } else {
            relay.showRemaining(remaining, kColourOnDelay);
            result.busy();
        }
    }
}

void testThreeWireLatchingRelay(DeviceView& relay, TestResult& result) {
    // Both coils powered together change nothing.
    if (twoPointPower(relay.terminal(1), relay.terminal(6)) != 0 &&
        twoPointPower(relay.flags[4], relay.flags[5]) != 0)
        return;
    const bool e = relay.energized(), t = relay.timing();
    const bool set = relay.terminalsPowered(5, 6);
    const bool reset = relay.terminalsPowered(1, 6);
    if (!e && !t && relay.cell.Frame == 0 && set && !reset) {
        relay.log(log_event::kSetEnergized);
        relay.log(log_event::kLatched, false);
        latch(relay, result);
    } else if (e && t && set && !reset) {
        latchDelay(relay, result);
    } else if (e && !set && !reset) {
        setPowerLost(relay, result, log_event::kSetDeEnergized);
    } else if (!e && t && !reset) {
        // The reset coil dropped during its delay: the reset is abandoned
        // and the instantaneous contacts it released operate again.
        relay.cell.Status = st::kReoperateInstant;
        if (relay.cell.Defective == 0) relay.eraseBox();
        relay.cell.Frame = 2;
        relay.repaint();
        result.change();
    } else if (reset) {
        resetCoil(relay, result);
    }
}

}  // namespace

RUNGCORE_API int32_t TEST2WIRELATCHINGRELAYS(void) {
    return testEach(kTwoWireLatchingRelayRunArray, testTwoWireLatchingRelay);
}

RUNGCORE_API int32_t TEST3WIRELATCHINGRELAYS(void) {
    return testEach(kThreeWireLatchingRelayRunArray, testThreeWireLatchingRelay);
}
