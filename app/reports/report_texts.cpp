/*
 * Turns numbers, engine codes and cell descriptions into the strings that reports print. Floating
 * point values pass through one shortest-form conversion that writes a period; the public
 * functions then swap in the locale's sign or add a leading blank. Other functions choose a fixed
 * word for a code. The assignment group functions clamp the engine's 1-based bounds, so that a
 * caller can loop from first to last as given.
 */
#include "app/reports/report_texts.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/core/util/fixed_text.h"
#include "app/editing/cells/cell_texts.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr float kDosVersion = 1.0f;
// A float like the versions it is compared with, so that the exact test in FileFormatText can
// match; the double 1.02 is a different value.
constexpr float kBetaVersion = 1.02f;
constexpr int32_t kDefectContactLocked = 3;
constexpr int32_t kDefectCoilOpen = 6;
constexpr int32_t kDefectCoilShorted = 7;

// Fixed notation, the fewest digits that read back as the value.
template <class T>
std::string shortestWithPeriod(T value) {
    // to_chars would write infinities and NaN as words, so they become "0".
    if (!std::isfinite(value)) return "0";
    // Fixed notation gets long: 1e300 takes 301 digits.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    std::string text(buffer, result.ptr);
    if (text == "-0") text = "0";
    return text;
}

std::string withLocaleSign(std::string text) {
    const QString sign = QLocale().decimalPoint();
    const size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, sign.toStdString());
    return text;
}

}  // namespace

std::string LocaleDecimal(float value) { return withLocaleSign(shortestWithPeriod(value)); }
std::string LocaleDecimal(double value) { return withLocaleSign(shortestWithPeriod(value)); }

std::string TableNumber(float value) {
    const std::string text = shortestWithPeriod(value);
    return text[0] == '-' ? text : " " + text;
}

std::string FileFormatText(float version) {
    if (version == kDosVersion) return "Dos, Version 1.0";
    if (version == kBetaVersion) return "Windows, Beta Version 1.02";
    return "Windows, Version " + LocaleDecimal(version);
}

std::string ReportDescription(int32_t rung, int32_t layer, int32_t col) {
    std::string text = CellText(rung, layer, col, kCellDescription);
    // The search goes on behind the new blank, so two line breaks in a row leave two blanks.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1))
        text.replace(at, 2, " ");
    text = TrimBlanks(text);
    return text.empty() ? "<No Description>" : text;
}

std::string CoilStatusText(int32_t defect) {
    if (defect == kDefectCoilOpen) return "Coil Open";
    if (defect == kDefectCoilShorted) return "Coil Shorted";
    return "Normal";
}

std::string LockedText(int32_t defect) { return defect == kDefectContactLocked ? "Yes" : "No"; }
std::string YesNoText(int32_t value) { return value == -1 ? "Yes" : "No"; }
std::string ContactTypeText(int32_t symbolClass) { return symbolClass == 23 ? "NC" : "NO"; }
std::string SwitchTypeText(int32_t symbolClass) { return symbolClass == 2 ? "NC" : "NO"; }
std::string OrientationText(int32_t layer) { return layer == 0 ? "Vertical" : "Horizontal"; }

bool AssignmentGroupChildren(int32_t group, int32_t& first, int32_t& last) {
    // An empty range, 1 to 0, stays in place when the group is rejected, so a loop over it does
    // nothing even if the result is ignored.
    first = 1;
    last = 0;
    if (group <= 0 || group > GETUBLADASSIGNMENTPTRS()) return false;
    // With stored bounds 0 to 5 and a list of 3 assignments, the range becomes 1 to 3.
    first = std::max(GETLADASSIGNMENTPTRSSTART(group), 1);
    last = std::min(GETLADASSIGNMENTPTRSEND(group), GETUBLADASSIGNMENT());
    return first <= last;
}

int32_t AssignmentGroupSize(int32_t group) {
    int32_t first = 0, last = 0;
    return AssignmentGroupChildren(group, first, last) ? last - first + 1 : 0;
}

int32_t SelectorPositionCount(int32_t symbolClass) {
    // Class 37 gives 2 positions and class 43 gives 8.
    if (symbolClass >= 37 && symbolClass <= 43) return symbolClass - 35;
    if (symbolClass == 44) return 3;
    return 0;
}

}  // namespace qv::app
