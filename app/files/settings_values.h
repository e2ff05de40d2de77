#pragma once

// Value forms of the settings file: how numbers, reals and truth values are
// written and how a stored text is turned back into one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::app {

// The longest leading number of the text (blanks, tabs and line feeds
// ignored anywhere; sign, digits, point, exponent "E"/"D", "&H" hex, "&O"
// octal); 0 when the text does not begin with one.
double LeadingNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);

// Whole-number key: leading number rounded; nullopt beyond the signed
// 32-bit range (a failed conversion).
std::optional<int32_t> ReadNumberValue(std::string_view text);
// Real key: leading number as a single; nullopt beyond single precision.
std::optional<float> ReadRealValue(std::string_view text);
// Truth key: "True"/"False" in any case, or a number (0 false); nullopt for
// any other text.
std::optional<bool> ReadTruthValue(std::string_view text);
// Plain-number key: the whole text (blanks around allowed) must be a
// number; rounded; nullopt otherwise.
std::optional<int32_t> ReadPlainNumberValue(std::string_view text);

// Number form: " 50", " 0", "-1".
std::string NumberText(int64_t value);
// Real number form: seven significant digits, no zero before the point:
// " .5", " 8.25", "-1.5", " 1".
std::string RealText(float value);
// "True" / "False".
std::string TruthText(bool value);

}  // namespace qv::app
