// Four-wire standard relays: the coil between the line ends, and a control
// loop between connection points 1 and 3 that must be closed for the relay
// to activate. Frames: 0 off, 1 energised with the loop open, 2 delay
// running, 3 activated.

#include "engine/rungcore/sim_devices.h"
#include "engine/sim/device_test.h"
#include "engine/sim/flood.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/map_geometry.h"
#include "engine/sim/power_sources.h"
#include "engine/sim/relay_codes.h"

namespace {

using namespace rungcore::sim;
namespace st = relay_status;

// A loop that carries no power is tested by flooding a scratch bit in at
// one end and looking for it at the other.
bool deadLoopClosed(const DeviceView& relay) {
    const MapPoint in = localToMap(3, 1, relay.rung, relay.layer, relay.col, relay.cell.Rotated);
    const MapPoint out = localToMap(5, 1, relay.rung, relay.layer, relay.col, relay.cell.Rotated);
    // Bit number 1 has the mask 2, which the next line looks for at the other end.
    floodBit(1, in.r, in.c);
    const bool closed = (flowMaps().test.get(out.r, out.c) & 2) != 0;
    // The answer is read before the bit is erased. Bit 1 is also a power point bit, so left in the
    // map it could pass for real flow.
    eraseBit(-1, in.r, in.c);
    return closed;
}

bool loopClosed(const DeviceView& relay) {
    // Flows 2 and 6 share bit 1 and give 1, a closed loop; 2 and 4 share nothing and give 0, an
    // open one. Two dead ends give -1, which says nothing about the loop, so that case is flooded.
    const int32_t common = commonPowerPoint(relay.flags[0], relay.flags[2]);
    if (common == -1) return deadLoopClosed(relay);
    return common == 1;
}

void testFourWireRelay(DeviceView& relay, TestResult& result) {
    // Frame 2 serves both delays, so the status bits tell them apart: 523 (512 + 8 + 2 + 1) is the
    // on-delay with bit 0 set, 532 (512 + 16 + 4) the off-delay with bit 0 clear.
    const bool e = relay.energized(), t = relay.timing();
    const bool coil = relay.lineEndsPowered();
    float remaining = 0.0f;
    // Coil loss is settled first, whatever the loop does, so the branches below can take the coil
    // as powered.
    if (!coil) {
        if (relay.cell.Frame == 0) return;
        relay.log(log_event::kDeEnergized);
        if (relay.cell.Frame == 3) relay.log(log_event::kDeActivated);
        relay.release(st::kDeactivateAll, relay.cell.Frame == 2, result);
        return;
    }
    const bool loop = loopClosed(relay);
    // Frame 1 is accepted as well as 0, so a loop that closes after the coil came on, or closes
    // again after a full drop, starts a new on-delay.
    if ((relay.cell.Frame == 0 || relay.cell.Frame == 1) && !t && loop) {
        relay.log(log_event::kEnergized);
        if (relay.cell.Property1 != 0.0f) {
            relay.cell.Status = st::kActivateInstantTiming;
            relay.cell.Frame = 2;
            relay.startTiming();
        } else {
            relay.log(log_event::kActivated);
            relay.cell.Status = st::kActivateAll;
            relay.cell.Frame = 3;
        }
        relay.repaint();
        result.change();
    } else if (relay.cell.Frame == 0 && !t && !loop) {
        relay.log(log_event::kEnergized);
        // Not kEnergized: with bit 0 set and the loop open, the next test would take the last
        // branch and drop contacts that had not operated.
        relay.cell.Status = st::kNone;
        relay.cell.Frame = 1;
        relay.repaint();
        result.change();
    } else if (!e && t && loop) {
        // The loop closed again during the off-delay. The delayed contacts have not dropped yet,
        // so only the instantaneous ones operate, with no new on-delay.
        relay.cell.Status = st::kActivateInstant;
        relay.eraseBox();
        relay.cell.Frame = 3;
        relay.repaint();
        result.change();
    } else if (e && t && !loop) {
        // The loop opened during the on-delay: the instantaneous contacts
        // operated at its start drop again, as frame 1 shows.
        relay.cell.Status = st::kDeactivateInstant;
        relay.eraseBox();
        relay.cell.Frame = 1;
        relay.repaint();
        result.change();
    } else if (e && t && loop) {
        if (relay.runOut(relay.cell.Property1, remaining)) {
            relay.log(log_event::kActivated);
            relay.cell.Status = st::kActivateDelayed;
            relay.eraseBox();
            relay.cell.Frame = 3;
            relay.repaint();
            result.change();
        } else {
            relay.showRemaining(remaining, kColourOnDelay);
            result.busy();
        }
    } else if (!e && t && !loop) {
        if (relay.runOut(relay.cell.Property2, remaining)) {
            relay.log(log_event::kDeActivated);
            relay.cell.Status = st::kDeactivateDelayed;
            if (relay.cell.Defective != 0) relay.redrawFaults();
            else relay.eraseBox();
            // Frame 1 and not 0, since the coil still has power and only the loop is open.
            relay.cell.Frame = 1;
            relay.repaint();
            result.change();
        } else {
            relay.showRemaining(remaining, kColourOffDelay);
            result.busy();
        }
    } else if (e && !t && !loop) {
        // The loop of an activated relay opened: the instantaneous contacts drop now and the
        // delayed ones after Property2, or all together when it is 0.
        if (relay.cell.Property2 != 0.0f) {
            relay.cell.Status = st::kDeactivateInstantTiming;
            relay.cell.Frame = 2;
            relay.startTiming();
        } else {
            relay.log(log_event::kDeActivated);
            relay.cell.Status = st::kDeactivateAll;
            relay.cell.Frame = 1;
        }
        relay.repaint();
        result.change();
    }
}

}  // namespace

RUNGCORE_API int32_t TEST4WIRESTANDARDRELAYS(void) {
    return testEach(kFourWireStandardRelayRunArray, testFourWireRelay);
}
