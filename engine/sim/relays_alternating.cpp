// Alternating relays: the coil (terminals 5-6) energises the relay, the
// trigger input (terminals 1-6) moves it between position 1 (contacts at
// rest) and position 2 (contacts operated), on the trigger's rise or fall by
// BitProperty bit 2. Bits 0 and 1 of BitProperty lock position 1 or 2;
// status bits 15 and 16 force position 2 or 1 from a run-mode click.

#include "engine/rungcore/sim_devices.h"
#include "engine/sim/device_test.h"
#include "engine/sim/relay_codes.h"

namespace {

using namespace rungcore::sim;
namespace st = relay_status;

// Runs an alternating relay as a state machine over three stored values: Status holds the
// energised bit and the contact orders, Frame the last trigger level (1 off, 2 on), and kPosition2
// the position. A trigger edge is a mismatch between Frame and the trigger input, so Frame changes
// on both edges although only one of them alternates. The checks go by priority: forced position,
// trigger edge, coil on, coil off.
constexpr int32_t kLock1 = 0x1, kLock2 = 0x2, kOnRise = 0x4, kPosition2 = 0x8;

bool has(const LADINDEX_PACKED& cell, int32_t bits) { return (cell.BitProperty & bits) != 0; }
void setBits(LADINDEX_PACKED& cell, int32_t bits) {
    cell.BitProperty = static_cast<int16_t>(cell.BitProperty | bits);
}
void clearBits(LADINDEX_PACKED& cell, int32_t bits) {
    cell.BitProperty = static_cast<int16_t>(cell.BitProperty & ~bits);
}

void alternate(DeviceView& relay, TestResult& result) {
    // Only bit 0x8 flips: BitProperty 0x4 becomes 0xC and gives status 171, and the next flip
    // gives 0x4 and 341. Both have bit 0 set, so the relay stays energised.
    relay.cell.BitProperty = static_cast<int16_t>(relay.cell.BitProperty ^ kPosition2);
    relay.cell.Status = has(relay.cell, kPosition2) ? st::kActivateAll : st::kEnergizedDeactivateAll;
    result.change();
}

void force(DeviceView& relay, TestResult& result, int32_t status, bool position2) {
    const bool wasEnergized = relay.energized();
    relay.log(log_event::kEnergized);
    // Writing the whole status also drops request bits 15 and 16, so one click acts once. For a
    // relay that is not energised bit 0 is masked off, 171 to 170 or 341 to 340: the contacts get
    // their orders without the relay counting as energised.
    relay.cell.Status = wasEnergized ? status : (status & ~1);
    if (position2) setBits(relay.cell, kPosition2);
    else clearBits(relay.cell, kPosition2);
    result.change();
}

void testAlternatingRelay(DeviceView& relay, TestResult& result) {
    const bool e = relay.energized();
    const bool coil = relay.terminalsPowered(5, 6);
    const bool trigger = relay.terminalsPowered(1, 6);
    const bool unlocked = !has(relay.cell, kLock1 | kLock2);
    if (relay.bit(kBitForcePosition2)) {
        force(relay, result, st::kActivateAll, true);
    } else if (relay.bit(kBitForcePosition1)) {
        force(relay, result, st::kEnergizedDeactivateAll, false);
    } else if (coil && e && trigger && relay.cell.Frame == 1 && unlocked) {
        relay.log(log_event::kTriggerEnergized);
        relay.cell.Frame = 2;
        relay.repaint();
        if (has(relay.cell, kOnRise)) alternate(relay, result);
        else result.busy();
    } else if (coil && e && !trigger && relay.cell.Frame == 2 && unlocked) {
        relay.log(log_event::kTriggerDeEnergized);
        relay.cell.Frame = 1;
        relay.repaint();
        if (has(relay.cell, kOnRise)) result.busy();
        else alternate(relay, result);
    } else if (coil && !e) {
        relay.log(log_event::kEnergized);
        relay.cell.Status = st::kEnergized;
        // Energising starts from position 1 with the trigger taken as off, so a trigger that is
        // already powered counts as a rise at the next test.
        clearBits(relay.cell, kPosition2);
        relay.cell.Frame = 1;
        relay.repaint();
        // Lock 2 moves to position 2 here because a locked relay does not enter the edge branches.
        if (has(relay.cell, kLock2)) {
            relay.log(log_event::kTriggerEnergized);
            setBits(relay.cell, kPosition2);
            relay.cell.Status = st::kActivateAll;
            result.change();
        } else {
            result.busy();
        }
    } else if (!coil && e) {
        relay.log(log_event::kDeEnergized);
        relay.release(st::kDeactivateAll, relay.cell.Defective == 0 && unlocked, result);
    }
}

}  // namespace

RUNGCORE_API int32_t TEST3WIREALTERNATINGRELAYS(void) {
    return testEach(kAlternatingRelayRunArray, testAlternatingRelay);
}
