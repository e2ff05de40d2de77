#pragma once

#include <stdint.h>

#include "platform/platform_api.h"

#ifdef __cplusplus
extern "C" {
#endif

// The live state of the mouse buttons and keys, fed by the program's event
// filter (or a test) and read by the engine's polling exports. Only what is
// down now is kept; nothing remembers presses between reads.
enum QvMouseButton { QV_MOUSE_LEFT = 1, QV_MOUSE_RIGHT = 2, QV_MOUSE_MIDDLE = 4 };

QV_PLATFORM_API void qvInputSetMouseButtons(int32_t buttonMask);
QV_PLATFORM_API int32_t qvInputMouseButtons(void);

// Keys are addressed by the window system's virtual-key codes (Escape 27,
// Shift 16, Control 17, Delete 46, arrows 37..40).
QV_PLATFORM_API void qvInputSetKeyDown(int32_t virtualKey, int32_t down);
QV_PLATFORM_API int32_t qvInputKeyDown(int32_t virtualKey);
QV_PLATFORM_API void qvInputReset(void);
// Every key let go, the mouse buttons kept.
QV_PLATFORM_API void qvInputReleaseKeys(void);

#ifdef __cplusplus
}
#endif
