/*
 * Holds the latest button mask and one bit per key in process-wide variables; setters overwrite
 * them and pollers read them without clearing.
 */
#include "platform/input/input_state.h"

#include <bitset>

namespace {
int32_t g_buttons = 0;
std::bitset<256> g_keys;
}  // namespace

extern "C" {

// Keeps just the three button bits: a mask of 9 is stored as 1.
void qvInputSetMouseButtons(int32_t buttonMask) { g_buttons = buttonMask & 7; }
int32_t qvInputMouseButtons(void) { return g_buttons; }

void qvInputSetKeyDown(int32_t virtualKey, int32_t down) {
    if (virtualKey >= 0 && virtualKey < 256) g_keys.set(static_cast<size_t>(virtualKey), down != 0);
}

int32_t qvInputKeyDown(int32_t virtualKey) {
    // A code outside 0..255 reads as up.
    return virtualKey >= 0 && virtualKey < 256 && g_keys.test(static_cast<size_t>(virtualKey)) ? 1 : 0;
}

void qvInputReset(void) {
    g_buttons = 0;
    g_keys.reset();
}

void qvInputReleaseKeys(void) { g_keys.reset(); }

}  // extern "C"
