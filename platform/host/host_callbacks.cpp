/*
 * Forwards each request to one process-wide table of callbacks, passing the table's own context
 * first, and supplies the answer itself when an entry is null. Setting replaces the whole table at
 * once. Without entries a message box is printed to stderr and answered at once, positions and
 * counts are zero, and presenting, logging and beeping do nothing. The clock then falls back to
 * local time carried on by the steady clock.
 */
#include "platform/host/host_callbacks.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/host/message_box.h"

namespace {

QvHostCallbacks g_host{};

double wallClockSecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The broken-down local time has whole seconds only; the remainder comes from the microsecond
    // count, so 1250000 adds 0.25.
    const double fraction =
        duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000 / 1e6;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

// The time of day read once from the wall clock, then advanced by the
// steady clock: setting the system clock while a circuit runs does not make
// running delays jump. It wraps at midnight like the wall clock.
double monotonicSecondsSinceMidnight() {
    using namespace std::chrono;
    // Both anchors are set on the first call and kept, one right after the other, so they mark
    // nearly the same moment.
    static const double anchorTimeOfDay = wallClockSecondsSinceMidnight();
    static const steady_clock::time_point anchor = steady_clock::now();
    const double since = duration<double>(steady_clock::now() - anchor).count();
    // Anchored at 86390, a call 20 seconds later gives 86410 mod 86400 = 10.
    return std::fmod(anchorTimeOfDay + since, 86400.0);
}

}  // namespace

extern "C" {

void qvSetHostCallbacks(const QvHostCallbacks* callbacks) {
    g_host = callbacks ? *callbacks : QvHostCallbacks{};
}

void qvGetHostCallbacks(QvHostCallbacks* callbacks) {
    if (callbacks) *callbacks = g_host;
}

int32_t qvHostMessageBox(const char* text, const char* caption, int32_t style) {
    if (g_host.messageBox) return g_host.messageBox(g_host.context, text, caption, style);
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return qv::mb::unattendedAnswer(style);
}

void qvHostCursorPosition(int32_t window, int32_t* x, int32_t* y) {
    // Locals give the callback valid pointers even when the caller passes null, and leave 0, 0
    // when there is no callback.
    int32_t cx = 0, cy = 0;
    if (g_host.cursorPosition) g_host.cursorPosition(g_host.context, window, &cx, &cy);
    if (x) *x = cx;
    if (y) *y = cy;
}

void qvHostPresentRect(int32_t window, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (g_host.presentRect) g_host.presentRect(g_host.context, window, left, top, right, bottom);
}

void qvHostLogAddLine(const char* line) {
    if (g_host.logAddLine) g_host.logAddLine(g_host.context, line);
}

int32_t qvHostLogLineCount(void) {
    return g_host.logLineCount ? g_host.logLineCount(g_host.context) : 0;
}

void qvHostLogSetCaption(const char* caption) {
    if (g_host.logSetCaption) g_host.logSetCaption(g_host.context, caption);
}

void qvHostBeep(void) {
    if (g_host.beep) g_host.beep(g_host.context);
}

double qvHostClockSeconds(void) {
    return g_host.clockSeconds ? g_host.clockSeconds(g_host.context)
                               : monotonicSecondsSinceMidnight();
}

}  // extern "C"
