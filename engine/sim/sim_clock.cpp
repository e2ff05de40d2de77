// The simulation clock: seconds since midnight as singles, and delays that
// run across midnight.

#include "engine/sim/sim_clock.h"

#include <cmath>

#include "engine/rungcore/sim_clock_log.h"
#include "platform/host/host_callbacks.h"

namespace rungcore::sim {

float now() {
    // fmod keeps the sign of its argument, so a negative host time needs the extra day: -10
    // becomes 86390.
    double seconds = std::fmod(qvHostClockSeconds(), 86400.0);
    if (seconds < 0) seconds += 86400.0;
    return static_cast<float>(seconds);
}

float timeSince(float start, float nowValue) {
    // Adding a day before the modulo carries a delay over midnight: from 86390 to 5 gives 5 -
    // 86390 + 86400 = 15 seconds.
    const double since = std::fmod(static_cast<double>(nowValue) - start + 86400.0, 86400.0);
    return static_cast<float>(since < 0 ? since + 86400.0 : since);
}

bool delayRunOut(float nowValue, float start, float delay, float& remaining) {
    // Not clamped at 0: a delay of 10 after 12 seconds leaves -2.
    remaining = delay - timeSince(start, nowValue);
    return remaining <= 0.0f;
}

TimeParts splitTime(float seconds) {
    TimeParts parts;
    // The casts cut off, and each unit is taken from the rest of the one before: 3725.5 gives 1
    // hour, 2 minutes, 5 seconds and 50 hundredths.
    parts.hours = static_cast<int32_t>(seconds / 3600.0f);
    float rest = seconds - 3600.0f * static_cast<float>(parts.hours);
    parts.minutes = static_cast<int32_t>(rest / 60.0f);
    rest = rest - 60.0f * static_cast<float>(parts.minutes);
    parts.seconds = static_cast<int32_t>(rest);
    parts.hundredths =
        static_cast<int32_t>(std::nearbyint(100.0f * (rest - static_cast<float>(parts.seconds))));
    // A fraction that rounds up to a whole second carries into the seconds,
    // minutes and hours, so the hundredths never read 100.
    if (parts.hundredths >= 100) {
        // For 59.996 the hundredths round to 100, which carries through the seconds to 1 minute, 0
        // seconds.
        parts.hundredths -= 100;
        if (++parts.seconds == 60) {
            parts.seconds = 0;
            if (++parts.minutes == 60) {
                parts.minutes = 0;
                ++parts.hours;
            }
        }
    }
    return parts;
}

}  // namespace rungcore::sim

RUNGCORE_API void TIMERDLL(float* seconds) {
    if (seconds) *seconds = rungcore::sim::now();
}

RUNGCORE_API int32_t ELAPSED(float start, float delay, float* remaining) {
    return ELAPSED2(rungcore::sim::now(), start, delay, remaining);
}

// Returns -1 for a delay that has run out and 0 otherwise; remaining may be null. Taking the time
// as an argument lets several delays be judged at the same moment.
RUNGCORE_API int32_t ELAPSED2(float now, float start, float delay, float* remaining) {
    float left = 0.0f;
    const bool runOut = rungcore::sim::delayRunOut(now, start, delay, left);
    if (remaining) *remaining = left;
    return runOut ? -1 : 0;
}

// Writes elements 1 to 4 and leaves element 0 alone, so the caller's array needs at least five.
RUNGCORE_API void GETFULLTIMEFROMSECONDS(float seconds, int32_t* parts) {
    if (!parts) return;
    const rungcore::sim::TimeParts split = rungcore::sim::splitTime(seconds);
    parts[1] = split.hours;
    parts[2] = split.minutes;
    parts[3] = split.seconds;
    parts[4] = split.hundredths;
}
