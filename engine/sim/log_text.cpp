// The texts of the simulation log: device descriptions, event names, times
// and the window caption.

#include <cmath>
#include <cstdio>

#include "engine/sim/sim_clock.h"
#include "engine/sim/sim_log.h"
#include "engine/store/diagram_store.h"

namespace rungcore::sim {

namespace {

// The index is the event code, so the order is fixed: 3, 4 and 11 are the closed, opened and
// toggled codes used for manual changes, and kChangedToPosition must keep pointing at entry 5.
// Entry 0 only fills the slot, as logEventPart rejects code 0.
constexpr const char* kEventTexts[] = {
    "",
    "Energized",
    "DeEnergized",
    "Closed",
    "Opened",
    "Changed To Position",
    "Pressed",
    "Released",
    "Circuit Energized",
    "Circuit DeEnergized",
    "Main Breaker Tripped",
    "Toggled",
    "Counting Up",
    "Counting Down",
    "Reset Energized",
    "Reset DeEnergized",
    "Count Up Energized",
    "Count Up DeEnergized",
    "Count Down Energized",
    "Count Down DeEnergized",
    "Counter Reset",
    "Counter Tripped",
    "Set Energized",
    "Set DeEnergized",
    "Reset",
    "Set",
    "Latched",
    "Group Activated",
    "Group DeActivated",
    "Trigger Energized",
    "Trigger DeEnergized",
    "Activated",
    "DeActivated",
};
constexpr int32_t kEventCount = static_cast<int32_t>(sizeof kEventTexts / sizeof kEventTexts[0]);
constexpr int32_t kChangedToPosition = 5;

// Replaces every occurrence, matched left to right without overlap.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // The search text must not be empty, since an empty match would never move start forward.
    // Replaced text goes straight to the output and is not searched again.
    std::string out;
    size_t start = 0;
    for (size_t found = text.find(from); found != std::string::npos;
         found = text.find(from, start)) {
        out.append(text, start, found - start);
        out += to;
        start = found + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

// A number as the log writes it: a leading blank for 0 and above.
std::string numberText(int64_t value) {
    // 5 becomes " 5" and -3 becomes "-3", the sign taking the place of the blank.
    return (value >= 0 ? " " : "") + std::to_string(value);
}

}  // namespace

std::string logDescriptionPart(int32_t description) {
    if (description < 0) return {};
    if (description == 0) return "<No Component Description>";
    const std::string* text = store::diagram().descriptionTexts.at(description);
    if (!text) return {};
    // Line breaks turn into blanks before double blanks are reduced, so a blank followed by a line
    // break ends up as one blank. The second replacement is a single pass: three blanks in a row
    // leave two.
    return replaceAll(replaceAll(*text, "\r\n", " "), "  ", " ");
}

std::string logEventPart(int32_t event, int32_t value) {
    // Codes outside the table give an empty text. Only event 5 uses the value: with 3 it reads
    // "Changed To Position 3".
    if (event <= 0 || event >= kEventCount) return {};
    std::string text = kEventTexts[event];
    if (event == kChangedToPosition) text += numberText(value);
    return text;
}

std::string logTimeText(float seconds) {
    const TimeParts parts = splitTime(seconds);
    char hundredths[8];
    // Only the hundredths are padded, because 5 of them must read ".05" and not ".5"; a full text
    // looks like "h1:m2:s3.05".
    std::snprintf(hundredths, sizeof hundredths, "%02d", static_cast<int>(parts.hundredths));
    return "h" + std::to_string(parts.hours) + ":m" + std::to_string(parts.minutes) + ":s" +
           std::to_string(parts.seconds) + "." + hundredths;
}

std::string logCaptionText(const LogState& state) {
    // A capacity below 1 counts as 1, which keeps the division below from dividing by zero.
    const int32_t capacity = state.capacity < 1 ? 1 : state.capacity;
    // 50 lines in a log of 200 give 25, shown as "[ 25% Full]"; the blank after the bracket comes
    // from numberText.
    const double percent =
        std::nearbyint(100.0 * static_cast<double>(state.lines.size()) / capacity);
    return std::string(state.enabled != 0 ? "Log Is Running [" : "Log Is Paused [") +
           numberText(static_cast<int64_t>(percent)) + "% Full]";
}

}  // namespace rungcore::sim
