#pragma once

// Timed switches of loads and motors and the switch groups they move. A
// switch is a child of its owner's assignment group; it moves its on-delay
// (its Property1) or off-delay (its Property2) after the owner's last change
// (the owner's Property1 for key 0, Property2 for key 1). Result bits of the
// single-switch operations: 1 a switch is still timing, 2 a switch moved.

#include "engine/rungcore/api.h"

RUNGCORE_API int32_t ACTIVATENCSWITCH(int32_t rung, int32_t layer, int32_t col, int32_t key,
                                      float now);
RUNGCORE_API int32_t ACTIVATENOSWITCH(int32_t rung, int32_t layer, int32_t col, int32_t key,
                                      float now);
RUNGCORE_API int32_t DEACTIVATENCSWITCH(int32_t rung, int32_t layer, int32_t col, int32_t key,
                                        float now);
RUNGCORE_API int32_t DEACTIVATENOSWITCH(int32_t rung, int32_t layer, int32_t col, int32_t key,
                                        float now);

/* Every unlocked member of switch group `group` of the class the operation
   moves: -1 when one moved (bit 1 of *flags is then set), else 0. */
RUNGCORE_API int32_t ACTIVATEALLNCSWITCHESINSWITCHGROUP(int32_t group, int32_t* flags);
RUNGCORE_API int32_t ACTIVATEALLNOSWITCHESINSWITCHGROUP(int32_t group, int32_t* flags);
RUNGCORE_API int32_t DEACTIVATEALLNCSWITCHESINSWITCHGROUP(int32_t group, int32_t* flags);
RUNGCORE_API int32_t DEACTIVATEALLNOSWITCHESINSWITCHGROUP(int32_t group, int32_t* flags);

/* The switches of the loads (array 0) by their load states: the opening
   half and the closing half; 1 when a switch moved. */
RUNGCORE_API int32_t OPENSWITCHES(float now);
RUNGCORE_API int32_t CLOSESWITCHES(float now, int32_t* shorted);
/* The closing half of the motors' pending switch steps. */
RUNGCORE_API int32_t CLOSEMOTORSWITCHES(int32_t* shorted);

/* The opening half of the motors' pending switch steps; 1 when one moved. */
RUNGCORE_API int32_t OPENMOTORSWITCHES(void);
/* A motor's fault changed during a run: its Status takes the pending bits
   of the motor code (MotorStatusCode). */
RUNGCORE_API void SETMOTORSTATUSBITSPROCEDURE(int32_t rung, int32_t layer, int32_t col,
                                              int32_t code);
