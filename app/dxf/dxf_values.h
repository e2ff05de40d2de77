#pragma once

// The value lines of a drawing interchange file: numbers in a form no locale
// changes, and texts that always stay on their one line.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::app {

// A number in its shortest decimal form with at most `digits` significant
// digits: a period as the decimal sign, no exponent, no trailing zeros or
// decimal point ("100", "0.5", "-3", "0.3333333").
std::string DxfNumber(double value, int digits = 7);

// The nearest whole number (a half to the even one) held to what 32 bits
// hold; 0 for a value that is not a number. Stored singles can be anything.
int32_t DxfRoundToInt(double value);

// A value made safe for one value line: carriage returns, line feeds and
// every other control character become blanks (so nothing can end the line
// early or start a new pair), a caret is written as the file form of a
// literal caret ("^ ") and a run of two or more percent signs, which would
// start a control code, becomes literal percent signs ("%%%" each).
std::string DxfValueLine(std::string_view text);

}  // namespace qv::app
