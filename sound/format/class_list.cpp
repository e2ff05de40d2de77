/*
 * Turns comma-separated text into class-type numbers and tests whether two such lists have a
 * number in common. parseClassList cuts the text at the commas and passes each element that is not
 * blank to readNumber; sharesClassType then compares two parsed lists. Order and duplicates do not
 * affect that test.
 */
#include "sound/format/class_list.h"

#include <algorithm>
#include <limits>

namespace rungcorese {

namespace {

int32_t readNumber(std::string_view element) {
    std::size_t pos = element.find_first_not_of(' ');
    if (pos == std::string_view::npos) return 0;
    bool negative = false;
    if (element[pos] == '-' || element[pos] == '+') negative = element[pos++] == '-';
    int64_t value = 0;
    // One above the largest int32, so that "-2147483648" fits after negation, while a positive
    // value is lowered to 2147483647 below. Clamping at each digit keeps the 64-bit value from
    // overflowing, however many digits follow.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; pos < element.size() && element[pos] >= '0' && element[pos] <= '9'; ++pos) {
        value = std::min(kLimit, value * 10 + (element[pos] - '0'));
    }
    value = negative ? -value : std::min(value, kLimit - 1);
    return static_cast<int32_t>(value);
}

}  // namespace

std::vector<int32_t> parseClassList(std::string_view list) {
    std::vector<int32_t> types;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view element = list.substr(0, comma);
        if (element.find_first_not_of(' ') != std::string_view::npos) {
            types.push_back(readNumber(element));
        }
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return types;
}

bool sharesClassType(const std::vector<int32_t>& wanted, const std::vector<int32_t>& offered) {
    return std::any_of(wanted.begin(), wanted.end(), [&](int32_t type) {
        return std::find(offered.begin(), offered.end(), type) != offered.end();
    });
}

}  // namespace rungcorese
