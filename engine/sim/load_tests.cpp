// Horns, buzzers and indicator lights: a load that gains power starts
// turning on (its timed switches settle afterwards, pass by pass), one that
// loses power starts turning off. A load's sound plays while it is on and
// stops when no other load on its channel is on.

#include <cmath>

#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_devices.h"
#include "engine/sim/device_test.h"
#include "engine/sim/relay_codes.h"
#include "engine/sim/sim_clock.h"
#include "engine/sim/sound_out.h"
#include "engine/sim/sound_phases.h"

namespace {

using namespace rungcore::sim;

constexpr int32_t kTurningOff = 1, kOn = 6, kTurningOn = 7;

void markChange(DeviceView& load) {
    const float time = now();
    load.cell.Property1 = time;
    load.cell.Property2 = time;
}

void testLoad(DeviceView& load, TestResult& result) {
    const bool powered = load.lineEndsPowered();
    const int32_t state = load.cell.Status;
    const int32_t channel = load.cell.SoundEffectIndex;
    if (powered && state < kOn) {
        load.log(log_event::kEnergized);
        load.cell.Status = kTurningOn;
        markChange(load);
        SYMBOLNEXTFRAME(load.rung, load.layer, load.col);
        load.repaint();
        load.run.Phase = 1;
        if (soundsEnabled()) startSound(channel, 1, 0);
        result.change();
    } else if (powered && state == kTurningOn) {
        result.busy();
    } else if (!powered && state >= kOn) {
        load.log(log_event::kDeEnergized);
        load.cell.Status = kTurningOff;
        markChange(load);
        SYMBOLPREVIOUSFRAME(load.rung, load.layer, load.col);
        load.repaint();
        load.run.Phase = 0;
        if (soundsEnabled() && countSoundPhaseOnChannel(kLoadRunArray, 1, channel, load.index) == 0)
            stopSound(channel, 1);
        result.change();
    } else if (!powered && state == kTurningOff) {
        result.busy();
    }
}

// Push-to-test lights: frames 0 off, 1 lit, 2 button held and dark, 3
// button held and lit by the test input (terminals 1-6); the lamp is
// terminals 5-6.
void testPushToTestLight(DeviceView& light, TestResult& result) {
    const bool held = std::nearbyint(light.run.StartTime) != 0.0f;
    int32_t frame = light.cell.Frame;
    bool lit = false;
    if (held) {
        lit = light.terminalsPowered(1, 6);
        if (lit && frame != 3) frame = 3;
        else if (!lit && frame != 2) frame = 2;
    } else {
        lit = light.terminalsPowered(5, 6);
        if (lit && frame != 1) frame = 1;
        else if (!lit && frame != 0) frame = 0;
    }
    if (frame == light.cell.Frame) return;
    light.log(lit ? log_event::kEnergized : log_event::kDeEnergized);
    light.cell.Frame = static_cast<uint8_t>(frame);
    light.repaint();
    result.change();
}

}  // namespace

RUNGCORE_API int32_t TESTLOADS(void) { return testEach(kLoadRunArray, testLoad); }

RUNGCORE_API int32_t TESTINDICATORSPUSHTOTEST(void) {
    return testEach(kPushToTestIndicatorRunArray, testPushToTestLight);
}
