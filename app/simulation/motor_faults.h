#pragma once

// Faults injected into a motor with Shift and a mouse button during a run.

#include <cstdint>

namespace qv::app {

struct MotorFaultChange {
    int32_t Defective = 0;    // the fault code after the click
    int32_t StatusCode = 0;   // motor status code to apply, 0 none
    bool StoreProperty1 = false;  // the click's time goes into Property1
    bool StoreProperty2 = false;  // and/or Property2
    bool Erase = false;       // the running-status box is cleared, else redrawn
};

// button 1 left (overload), 2 right (locked rotor); energised: Status bit 0.
MotorFaultChange MotorFault(int32_t button, bool energised, int32_t defective);

}  // namespace qv::app
