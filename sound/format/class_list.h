#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rungcorese {

// A class list is class-type numbers separated by commas ("2,3,4", "-1" for
// the main breaker, "-2" for the background). Each element is read as a
// number the way the program reads it: blanks skipped, an optional sign and
// the digits that follow; an element without digits reads 0; empty elements
// are skipped. Values are clamped to the 32-bit range.
std::vector<int32_t> parseClassList(std::string_view list);

// True when some class type of `wanted` is one of `offered`.
bool sharesClassType(const std::vector<int32_t>& wanted, const std::vector<int32_t>& offered);

// The class types that sound effects serve on the symbol channels 3..20.
inline constexpr std::string_view kSymbolClassesWithSound = "2,3,4,7,8,9,14,17,18,19,20";

}  // namespace rungcorese
