#pragma once

#include <cstdint>

namespace rungcore::sim {

inline constexpr float kSecondsPerDay = 86400.0f;

// The time of day in seconds, from the host's clock.
float now();

// The time from start to now across midnight: (now - start + 86400) mod
// 86400.
float timeSince(float start, float nowValue);

// remaining := delay - timeSince(start, now); true when it is 0 or less.
bool delayRunOut(float nowValue, float start, float delay, float& remaining);

// Hours, minutes, seconds and hundredths of a time, rounded to hundredths
// (halves to even) with the carry taken upwards.
struct TimeParts {
    int32_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
TimeParts splitTime(float seconds);

}  // namespace rungcore::sim
