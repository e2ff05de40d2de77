// Motors: a motor that gains power starts and asks for its switches to move
// (SETMOTORSTATUSBITS), one that loses power stops. Its sound phase plays
// the start, run and stop sounds, their overloaded variants and the locked
// rotor sound, and hands a start sound over to the stop sound (and back)
// where the other one was.

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_devices.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/device_test.h"
#include "engine/sim/power_sources.h"
#include "engine/sim/relay_codes.h"
#include "engine/sim/sim_clock.h"
#include "engine/sim/sound_out.h"
#include "engine/sim/sound_phases.h"

namespace {

using namespace rungcore::sim;

enum Phase : int16_t {
    kSilent = 0,
    kStart = 1,
    kRun = 2,
    kStop = 3,
    kStartLoaded = 4,
    kRunLoaded = 5,
    kStopLoaded = 6,
    kLockedRotor = 7
};

// What the test chose for the motor's channel.
struct SoundPlan {
    int32_t sound = 0;
    int32_t startByte = 0;
    bool stopLockedRotor = false;
};

bool motorPowered(const DeviceView& motor) {
    if (motor.faulty()) return false;
    if (rungcore::sim::classOf(motor.cell) == CLASS_MOTOR_A) return motor.lineEndsPowered();
    return threePointPower(motor.terminal(1), motor.terminal(2), motor.terminal(5), 1) == 3;
}

// The motor's pending switch steps for a motor code.
void setMotorBits(DeviceView& motor, int32_t code) {
    int32_t status = motor.cell.Status;
    SETMOTORSTATUSBITS(&status, code);
    motor.cell.Status = status;
}

void sharedStop(const DeviceView& motor, int32_t phase) {
    const int32_t channel = motor.cell.SoundEffectIndex;
    if (countSoundPhaseOnChannel(kMotorRunArray, phase, channel, motor.index) == 0)
        stopSound(channel, phase);
}

void markChange(DeviceView& motor) {
    const float time = now();
    motor.cell.Property1 = time;
    motor.cell.Property2 = time;
}

void start(DeviceView& motor, SoundPlan& plan) {
    const int32_t channel = motor.cell.SoundEffectIndex;
    const int16_t stopping = motor.run.Phase;
    motor.log(log_event::kEnergized);
    if (motor.cell.Defective == DEFECT_LOCKED_ROTOR) {
        setMotorBits(motor, MOTOR_LOCKED);
        if (motor.run.Phase != kLockedRotor) {
            plan.sound = kLockedRotor;
            motor.run.Phase = kLockedRotor;
        }
    } else {
        const bool loaded = motor.cell.Defective == DEFECT_OVERLOADED;
        const int16_t startPhase = loaded ? kStartLoaded : kStart;
        setMotorBits(motor, loaded ? MOTOR_LOADED : MOTOR_RUN);
        if (motor.run.Phase != startPhase) {
            plan.sound = startPhase;
            motor.run.Phase = startPhase;
            plan.startByte = soundPosition(channel, startPhase);
            // Starting again while the stop sound plays: the start sound
            // begins as far before its end as the stop sound had played.
            const int32_t stopPlayed = soundPosition(channel, startPhase + 2);
            if (plan.startByte == 0 && stopPlayed > 0) {
                stopSound(channel, startPhase + 2);
                plan.startByte = channelBufferBytes(channel, startPhase) - stopPlayed;
            }
        }
    }
    // A stop sound that the new start does not take over (a loaded stop
    // before a plain start or the reverse, any stop before a locked start)
    // ends with its phase.
    const bool handedOver = stopping == motor.run.Phase + 2;
    if (stopping != kSilent && stopping != motor.run.Phase && !handedOver) sharedStop(motor, stopping);
    motor.setBit(kBitEnergized);
    markChange(motor);
    SYMBOLNEXTFRAME(motor.rung, motor.layer, motor.col);
    motor.repaint();
}

// While running, the sound follows the motor's fault.
void followFault(DeviceView& motor, SoundPlan& plan) {
    const int32_t channel = motor.cell.SoundEffectIndex;
    const int16_t phase = motor.run.Phase;
    const int32_t fault = motor.cell.Defective;
    if (fault == DEFECT_OVERLOADED && phase != kRunLoaded) {
        if (phase == kRun || phase == kLockedRotor) sharedStop(motor, phase);
        if (phase == kStart) {
            plan.startByte = soundPosition(channel, kStart);
            stopSound(channel, kStart);
            plan.sound = kStartLoaded;
            motor.run.Phase = kStartLoaded;
        } else if (phase == kRun || phase == kLockedRotor ||
                   (phase == kStartLoaded && soundStatus(channel, kStartLoaded) == 0)) {
            plan.sound = kRunLoaded;
            motor.run.Phase = kRunLoaded;
        }
    } else if (fault == DEFECT_LOCKED_ROTOR && phase != kLockedRotor) {
        // A start sound too: left playing, it would outlast the motor.
        if (phase != kSilent) sharedStop(motor, phase);
        plan.sound = kLockedRotor;
        motor.run.Phase = kLockedRotor;
    } else if (fault == DEFECT_NONE && phase != kRun) {
        if (phase == kRunLoaded || phase == kLockedRotor) sharedStop(motor, phase);
        if (phase == kStartLoaded) {
            plan.startByte = soundPosition(channel, kStartLoaded);
            stopSound(channel, kStartLoaded);
            plan.sound = kStart;
            motor.run.Phase = kStart;
        } else if (phase == kRunLoaded || phase == kLockedRotor ||
                   (phase == kStart && soundStatus(channel, kStart) == 0)) {
            plan.sound = kRun;
            motor.run.Phase = kRun;
        }
    }
}

void stop(DeviceView& motor, SoundPlan& plan) {
    const int32_t channel = motor.cell.SoundEffectIndex;
    motor.log(log_event::kDeEnergized);
    setMotorBits(motor, MOTOR_STOPPED);
    motor.clearBit(kBitEnergized);
    markChange(motor);
    SYMBOLPREVIOUSFRAME(motor.rung, motor.layer, motor.col);
    motor.repaint();
    const int16_t phase = motor.run.Phase;
    if (phase == kStart || phase == kStartLoaded) {
        const int16_t stopPhase = phase == kStart ? kStop : kStopLoaded;
        plan.sound = stopPhase;
        motor.run.Phase = stopPhase;
        const int32_t played = soundPosition(channel, phase);
        if (played >= 1 && countSoundPhaseOnChannel(kMotorRunArray, phase, channel, motor.index) == 0) {
            stopSound(channel, phase);
            plan.startByte = channelBufferBytes(channel, stopPhase) - played;
        }
    } else if (phase == kRun || phase == kRunLoaded) {
        sharedStop(motor, phase);
        plan.sound = phase == kRun ? kStop : kStopLoaded;
        motor.run.Phase = static_cast<int16_t>(plan.sound);
    } else if (phase == kLockedRotor) {
        // Another locked motor on the channel still needs the sound.
        motor.run.Phase = kSilent;
        plan.stopLockedRotor =
            countSoundPhaseOnChannel(kMotorRunArray, kLockedRotor, channel, motor.index) == 0;
    }
}

void testMotor(DeviceView& motor, TestResult& result) {
    const bool powered = motorPowered(motor);
    const bool running = motor.energized();
    SoundPlan plan;
    if (powered && !running) {
        start(motor, plan);
        result.change();
    } else if (powered && running) {
        if (motor.cell.Status > 1) result.busy();
        if (soundsEnabled()) followFault(motor, plan);
    } else if (!powered && running) {
        stop(motor, plan);
        result.change();
    } else if (motor.cell.Status > 1) {
        result.busy();
    }
    if (!soundsEnabled()) return;
    if (plan.sound != 0) startSound(motor.cell.SoundEffectIndex, plan.sound, plan.startByte);
    if (plan.stopLockedRotor) stopSound(motor.cell.SoundEffectIndex, kLockedRotor);
}

}  // namespace

RUNGCORE_API int32_t TESTMOTORS(void) { return testEach(kMotorRunArray, testMotor); }
