/*
 * Prints a delay with snprintf and then trims the printed characters, so rounding happens before
 * any zero is dropped.
 */
#include "engine/sim/remaining_text.h"

#include <cmath>
#include <cstdio>

namespace rungcore::sim {

std::string remainingDelayText(float value, float chooser) {
    char text[32];
    if (chooser < 1.0f) {
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        std::string out = text;
        // Only one trailing zero goes, so 0.00 becomes "0.0" here and ".0" after the next step.
        if (out.size() > 1 && out[out.size() - 1] == '0') out.pop_back();  // ".50" -> ".5"
        if (out.rfind("0.", 0) == 0) out.erase(0, 1);
        if (out.rfind("-0.", 0) == 0) out.erase(1, 1);
        return out;
    }
    std::snprintf(text, sizeof text, "%.0f", std::nearbyint(static_cast<double>(value)));
    return text;
}

}  // namespace rungcore::sim
