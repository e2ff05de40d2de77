/*
 * Asks the platform's input state, through one helper, whether a virtual key is down, so each call
 * answers for that moment and nothing is kept here between calls.
 */
#include "app/shell/panes/key_state.h"

#include "platform/input/input_state.h"

namespace qv::app {

namespace {
bool held(int32_t virtualKey) { return qvInputKeyDown(virtualKey) != 0; }
}  // namespace

bool IsShiftKeyDown() { return held(16); }
bool IsControlKeyDown() { return held(17); }
bool IsTabKeyDown() { return held(9); }
bool IsDeleteKeyDown() { return held(46); }
bool IsEscapeKeyDown() { return held(27); }
bool IsUpKeyDown() { return held(38); }
bool IsDownKeyDown() { return held(40); }
bool IsLeftKeyDown() { return held(37); }
bool IsRightKeyDown() { return held(39); }

int32_t GetArrowKey() {
    if (IsUpKeyDown()) return 1;
    if (IsDownKeyDown()) return 2;
    if (IsLeftKeyDown()) return 3;
    if (IsRightKeyDown()) return 4;
    return 0;
}

int32_t GetFunctionKey() {
    // F1 to F12 are the consecutive virtual keys 112 to 123, so f = 5 asks for 116.
    for (int32_t f = 1; f <= 12; ++f)
        if (held(111 + f)) return f;
    return 0;
}

}  // namespace qv::app
