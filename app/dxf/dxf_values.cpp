/*
 * Formats values for the file: doubles as plain decimal text with limited significant digits,
 * doubles as clamped 32-bit integers, and strings as one-line values with special characters
 * escaped. The functions share no state.
 */
#include "app/dxf/dxf_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace qv::app {

std::string DxfNumber(double value, int digits) {
    if (!std::isfinite(value) || value == 0.0) return "0";
    char buffer[400];
    // The decimal exponent after rounding to the significant digits.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    if (error != std::errc()) return "0";
    const std::string_view scientific(buffer, static_cast<size_t>(end - buffer));
    const int exponent = std::atoi(std::string(scientific.substr(scientific.find('e') + 1)).c_str());
    // With 6 digits, 1234.5678 has exponent 3 and keeps 2 decimals, giving 1234.57.
    const int decimals = exponent >= digits - 1 ? 0 : digits - 1 - exponent;
    // A whole number of more digits keeps only its significant ones.
    if (exponent >= digits) {
        // With 6 digits, 1234567 has exponent 6, so the unit is 10 and the result 1234570.
        const double unit = std::pow(10.0, exponent - digits + 1);
        value = std::nearbyint(value / unit) * unit;
    }
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (fixed.ec != std::errc()) return "0";
    end = fixed.ptr;
    std::string text(buffer, static_cast<size_t>(end - buffer));
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

int32_t DxfRoundToInt(double value) {
    if (!std::isfinite(value)) return 0;
    const double r = std::nearbyint(value);
    // Out-of-range values are held at the limits, because casting them would be undefined.
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

std::string DxfValueLine(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A line break inside a value would upset the file's alternation of code and value lines.
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c == '^') {
            // In DXF text a caret starts a control code; a following space makes it a plain caret.
            out += "^ ";
        } else if (c == '%') {
            size_t run = 1;
            while (i + run < text.size() && text[i + run] == '%') ++run;
            if (run == 1) {
                out += '%';
            } else {
                // Two percent signs start a code in TEXT, and three print one sign, so a run of 2
                // becomes 6.
                for (size_t k = 0; k < run; ++k) out += "%%%";
            }
            i += run - 1;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace qv::app
