/*
 * Works out from the button, the motor's power and its present fault code what a click changes,
 * and leaves applying it to the caller.
 */
#include "app/simulation/motor_faults.h"

namespace qv::app {

namespace {
constexpr int32_t kLockedRotor = 4;
constexpr int32_t kOverloaded = 5;
}  // namespace

MotorFaultChange MotorFault(int32_t button, bool energised, int32_t defective) {
    const bool left = button == 1;
    const int32_t own = left ? kOverloaded : kLockedRotor;
    MotorFaultChange change;
    if (!energised) {
        // The same button twice sets the fault and takes it away again; without power no status
        // code or time is given.
        change.Defective = defective == own ? 0 : own;
        change.Erase = defective == own;
        return change;
    }
    if (left) {
        if (defective == kOverloaded) return {0, 3, false, true, true};
        // Swapping one fault for the other stores the time in Property1 only.
        if (defective == kLockedRotor) return {kOverloaded, 6, true, false, false};
        return {kOverloaded, 6, false, true, false};
    }
    if (defective == kLockedRotor) return {0, 4, true, true, true};
    if (defective == kOverloaded) return {kLockedRotor, 5, true, false, false};
    return {kLockedRotor, 5, true, true, false};
}

}  // namespace qv::app
