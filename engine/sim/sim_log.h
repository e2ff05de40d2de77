#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rungcore::sim {

// The simulation log: the lines the engine has written, the window and list
// handles the program registered, the capacity and the running flag, and
// the two time bases of the line times.
struct LogState {
    int32_t formWindow = 0;
    int32_t listBox = 0;
    int32_t capacity = 1;
    int32_t enabled = 0;
    float startTime = 0.0f;
    float lastLineTime = 0.0f;
    std::vector<std::string> lines;
    std::string caption;
};

LogState& logState();
void resetLogState();

// The texts of a log line's parts.
std::string logDescriptionPart(int32_t description);
std::string logEventPart(int32_t event, int32_t value);
// "h0:m2:s13.40": hours, minutes, whole seconds and two-digit hundredths.
std::string logTimeText(float seconds);
// "Log Is Running [ 45% Full]" or "Log Is Paused [...".
std::string logCaptionText(const LogState& state);

}  // namespace rungcore::sim
