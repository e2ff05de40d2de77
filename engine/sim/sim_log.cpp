// The simulation log: one line per event, kept by the engine and handed to
// the host's log window.

#include "engine/sim/sim_log.h"

#include <algorithm>
#include <cstring>

#include "engine/rungcore/sim_clock_log.h"
#include "engine/sim/sim_clock.h"
#include "platform/host/host_callbacks.h"

namespace rungcore::sim {

LogState& logState() {
    static LogState state;
    return state;
}

void resetLogState() { logState() = LogState{}; }

namespace {

void publishCaption() {
    LogState& state = logState();
    // The text is kept in the state because GETLOGFORMCAPTION and its length call return this
    // copy, not a freshly built one.
    state.caption = logCaptionText(state);
    qvHostLogSetCaption(state.caption.c_str());
}

// A time difference across midnight, never negative.
float sinceAcrossMidnight(float time, float base) { return timeSince(base, time); }

// `size` counts the terminator: "Paused" into a 4-byte buffer gives "Pau" and returns 3. A null
// buffer or a size below 1 is left untouched and gives 0.
int32_t copyText(const std::string& text, char* buffer, int32_t size) {
    if (!buffer || size < 1) return 0;
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int32_t>(count);
}

}  // namespace

}  // namespace rungcore::sim

using rungcore::sim::logState;

RUNGCORE_API void SETLOGFORMHWND(int32_t hwnd) { logState().formWindow = hwnd; }

RUNGCORE_API void SETLOGLISTBOXHWND(int32_t hwnd) { logState().listBox = hwnd; }

// Lowering the limit drops no lines. If the log already holds that many, the next ADDLINETOLOG
// pauses it.
RUNGCORE_API void SETLOGMAXLINES(int32_t n) { logState().capacity = n < 1 ? 1 : n; }

RUNGCORE_API int32_t GETLOGMAXLINES(void) { return logState().capacity; }

RUNGCORE_API void SETLOGENABLED(int32_t flag) { logState().enabled = flag; }

RUNGCORE_API int32_t GETLOGENABLED(void) { return logState().enabled; }

RUNGCORE_API void RESETLOGTIMER(void) {
    const float now = rungcore::sim::now();
    // One clock reading serves both bases, so the next line shows the same value for both of its
    // times.
    logState().startTime = now;
    logState().lastLineTime = now;
}

RUNGCORE_API void SETLOGFORMCAPTION(void) { rungcore::sim::publishCaption(); }

RUNGCORE_API void ADDLINETOLOG(int32_t description, int32_t event, int32_t value,
                               int32_t withTimes, float time) {
    using namespace rungcore::sim;
    LogState& state = logState();
    if (state.enabled == 0) return;
    std::string line = logDescriptionPart(description);
    if (const std::string eventText = logEventPart(event, value); !eventText.empty())
        line += line.empty() ? eventText : ", " + eventText;
    // Exactly -1 stands for the current time; other values are taken as given.
    if (time == -1.0f) time = now();
    if (withTimes != 0) {
        line += ", " + logTimeText(sinceAcrossMidnight(time, state.startTime)) + " / " +
                logTimeText(sinceAcrossMidnight(time, state.lastLineTime));
    }
    state.lastLineTime = time;
    if (static_cast<int64_t>(state.lines.size()) < state.capacity) {
        state.lines.push_back(line);
        qvHostLogAddLine(line.c_str());
        publishCaption();
    } else {
        // A full log drops the new line and pauses itself. The flag is cleared before the caption
        // is built, so that the caption reports the pause.
        state.enabled = 0;
        publishCaption();
        qvHostBeep();
    }
}

RUNGCORE_API int32_t GETLOGLINECOUNT(void) {
    return static_cast<int32_t>(logState().lines.size());
}

// Lines count from 1, so n = 1 reads lines[0]. The length leaves out the terminator: GETLOGLINE
// needs a buffer one byte larger for the whole line.
RUNGCORE_API int32_t GETLOGLINELENGTH(int32_t n) {
    const auto& lines = logState().lines;
    if (n < 1 || static_cast<size_t>(n) > lines.size()) return 0;
    return static_cast<int32_t>(lines[static_cast<size_t>(n - 1)].size());
}

RUNGCORE_API int32_t GETLOGLINE(int32_t n, char* buffer, int32_t size) {
    const auto& lines = logState().lines;
    // A number out of range still writes an empty string, so the caller's buffer ends up
    // terminated.
    if (n < 1 || static_cast<size_t>(n) > lines.size()) return rungcore::sim::copyText({}, buffer, size);
    return rungcore::sim::copyText(lines[static_cast<size_t>(n - 1)], buffer, size);
}

RUNGCORE_API void CLEARLOGLINES(void) { logState().lines.clear(); }

// Stores the line whatever the enabled flag and the capacity say, and without passing it to the
// host; null becomes an empty line.
RUNGCORE_API void APPENDLOGLINE(const char* line) { logState().lines.emplace_back(line ? line : ""); }

RUNGCORE_API int32_t GETLOGFORMCAPTIONLENGTH(void) {
    return static_cast<int32_t>(logState().caption.size());
}

RUNGCORE_API int32_t GETLOGFORMCAPTION(char* buffer, int32_t size) {
    return rungcore::sim::copyText(logState().caption, buffer, size);
}
