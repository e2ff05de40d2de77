// Pending contact steps that a motor's change of state leaves in its Status
// word for the motor's switches. Key 0 moves the switches assigned for normal
// run, key 1 those assigned for overload; bits 1..4 are key 0's steps
// (activate NC, deactivate NC, activate NO, deactivate NO), bits 5..8 key 1's.

#include <array>
#include <cstdint>

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"

namespace {

enum class Step { None, Activate, Deactivate };

struct MotorCode {
    int32_t code;
    Step run;       // key 0
    Step overload;  // key 1
};

// A locked rotor stops the run switches and overloads the motor; a loaded
// motor keeps running overloaded. Removing a fault undoes its half only.
constexpr std::array<MotorCode, 6> kCodes{{
    {MOTOR_RUN, Step::Activate, Step::None},
    {MOTOR_STOPPED, Step::Deactivate, Step::Deactivate},
    {MOTOR_LOAD_FAULT_REMOVED, Step::None, Step::Deactivate},
    {MOTOR_LOCK_REMOVED, Step::Activate, Step::Deactivate},
    {MOTOR_LOCKED, Step::Deactivate, Step::Activate},
    {MOTOR_LOADED, Step::Activate, Step::Activate},
}};

uint32_t bit(int n) { return 1u << n; }

uint32_t activateBits(int key) {
    return key == 0 ? bit(STATUS_ACTIVATE_NC) | bit(STATUS_ACTIVATE_NO)
                    : bit(STATUS_DELAYED_ACTIVATE_NC) | bit(STATUS_DELAYED_ACTIVATE_NO);
}

uint32_t deactivateBits(int key) {
    return key == 0 ? bit(STATUS_DEACTIVATE_NC) | bit(STATUS_DEACTIVATE_NO)
                    : bit(STATUS_DELAYED_DEACTIVATE_NC) | bit(STATUS_DELAYED_DEACTIVATE_NO);
}

// A new step of a key replaces a pending opposite one: the activate step
// would otherwise win and move the switches the wrong way after the change.
uint32_t applyStep(uint32_t status, int key, Step step) {
    switch (step) {
        case Step::Activate: return (status & ~deactivateBits(key)) | activateBits(key);
        case Step::Deactivate: return (status & ~activateBits(key)) | deactivateBits(key);
        case Step::None: break;
    }
    return status;
}

}  // namespace

RUNGCORECONVERT_API int32_t SETMOTORSTATUSBITS(int32_t* status, int32_t code) {
    for (const MotorCode& c : kCodes) {
        if (c.code != code) continue;
        uint32_t bits = static_cast<uint32_t>(*status);
        bits = applyStep(bits, 0, c.run);
        bits = applyStep(bits, 1, c.overload);
        *status = static_cast<int32_t>(bits);
        break;
    }
    return *status;
}
