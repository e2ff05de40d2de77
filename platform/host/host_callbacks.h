#pragma once

#include <stdint.h>

#include "platform/platform_api.h"

#ifdef __cplusplus
extern "C" {
#endif

// What the engine and the libraries ask of the program that hosts them. The
// program registers one table at start; tests register a scripted one. A null
// entry falls back to a quiet default (see host_callbacks.cpp).
typedef struct QvHostCallbacks {
    // Shows a message box; style and answer use the window system's values
    // (see message_box.h). Must not block inside a test.
    int32_t (*messageBox)(void* context, const char* text, const char* caption, int32_t style);
    // Cursor position in client pixels of a diagram window (0, 1 or 2).
    void (*cursorPosition)(void* context, int32_t window, int32_t* x, int32_t* y);
    // The back buffer of a window changed inside the inclusive rectangle.
    void (*presentRect)(void* context, int32_t window, int32_t left, int32_t top, int32_t right,
                        int32_t bottom);
    // Simulation log sink.
    void (*logAddLine)(void* context, const char* line);
    int32_t (*logLineCount)(void* context);
    void (*logSetCaption)(void* context, const char* caption);
    void (*beep)(void* context);
    // Seconds since midnight, monotonic within a run.
    double (*clockSeconds)(void* context);
    void* context;
} QvHostCallbacks;

// Installs the table (copied); null restores the defaults.
QV_PLATFORM_API void qvSetHostCallbacks(const QvHostCallbacks* callbacks);

QV_PLATFORM_API int32_t qvHostMessageBox(const char* text, const char* caption, int32_t style);
QV_PLATFORM_API void qvHostCursorPosition(int32_t window, int32_t* x, int32_t* y);
QV_PLATFORM_API void qvHostPresentRect(int32_t window, int32_t left, int32_t top, int32_t right,
                                       int32_t bottom);
QV_PLATFORM_API void qvHostLogAddLine(const char* line);
QV_PLATFORM_API int32_t qvHostLogLineCount(void);
QV_PLATFORM_API void qvHostLogSetCaption(const char* caption);
QV_PLATFORM_API void qvHostBeep(void);
QV_PLATFORM_API double qvHostClockSeconds(void);

// Copies the installed table (to wrap one entry and restore it afterwards).
QV_PLATFORM_API void qvGetHostCallbacks(QvHostCallbacks* callbacks);

#ifdef __cplusplus
}
#endif
