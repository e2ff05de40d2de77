#pragma once

// What the user does to a running circuit: pushbuttons, multi-position
// heads, switch groups, push-to-test buttons, switches flipped and faults
// injected by hand. Each operation moves the map in break-before-make order,
// re-floods, runs passes and, where an out `shorted` is given, sets it to -1
// and returns at once when a closing step shorted a supply (0 otherwise).

#include "engine/rungcore/api.h"

/* 0 a momentary press (the caller runs passes and releases it later), 1 the
   button stays pressed (maintained or locked), 2 it was already held
   pressed and nothing was done. */
RUNGCORE_API int32_t PUSHBUTTONCONTROLHEADPRESSED(int32_t rung, int32_t layer, int32_t col,
                                                  int32_t* shorted);
RUNGCORE_API int32_t PUSHBUTTONCONTROLHEADRELEASED(int32_t rung, int32_t layer, int32_t col,
                                                   int32_t* shorted);
/* direction 1 previous position, 2 next; always 0. */
RUNGCORE_API int32_t MULTIPOSITIONCONTROLHEADPOSITIONCHANGED(int32_t direction, int32_t rung,
                                                             int32_t layer, int32_t col,
                                                             int32_t* shorted);
/* After the program stepped a switch's or contact's Frame, or changed a
   device's Defective: 0, or -1 when the change shorted a supply. */
RUNGCORE_API int32_t CONTACTSTATECHANGED(int32_t rung, int32_t layer, int32_t col);
/* The clicked member's switch group toggled: bit 1 set when a member moved. */
RUNGCORE_API int32_t SWITCHGROUPPRESSED(int32_t rung, int32_t layer, int32_t col,
                                        int32_t* shorted);
/* 1 when the test button went down (came up), 0 when it already was (was
   not), or the cell is no push-to-test light of the run. */
RUNGCORE_API int32_t INDICATORPUSHTOTESTPRESSED(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API int32_t INDICATORPUSHTOTESTRELEASED(int32_t rung, int32_t layer, int32_t col);
