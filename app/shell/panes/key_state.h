#pragma once

// Whether a key is held now, as the input state fed by the event filter
// knows it.

#include <cstdint>

namespace qv::app {

bool IsShiftKeyDown();
bool IsControlKeyDown();
bool IsTabKeyDown();
bool IsDeleteKeyDown();
bool IsEscapeKeyDown();
bool IsUpKeyDown();
bool IsDownKeyDown();
bool IsLeftKeyDown();
bool IsRightKeyDown();
// 1 Up, 2 Down, 3 Left, 4 Right: the first held in that order; 0 none.
int32_t GetArrowKey();
// 1..12 for the first held of F1..F12; 0 none.
int32_t GetFunctionKey();

}  // namespace qv::app
