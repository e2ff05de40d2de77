/*
 * Turns the texts of stored settings into numbers, reals and truth values and writes such values
 * back as text. Two ways of reading share parseNumber. LeadingNumber drops blanks first and takes
 * whatever number the text begins with, so a text without one reads as 0. wholeNumber trims the
 * ends and accepts the text only when parseNumber took its full length. Whole numbers from either
 * way go through toLong, which rounds first and then answers nullopt outside the 32-bit range.
 */
#include "app/files/settings_values.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

namespace qv::app {

namespace {

bool isIgnoredBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "&H" / "&O" numbers: digits up to 16 bits read as a signed 16-bit value,
// longer ones as a signed 32-bit value, as the stored files expect.
double radixNumber(const std::string& text, size_t pos, int radix, size_t* end) {
    uint64_t value = 0;
    // Leading zeros count as digits too: &HFFFF has 16 bits and gives -1, while &H0FFFF has 20 and
    // gives 65535.
    int bits = 0;
    size_t i = pos;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0 || d >= radix) break;
        value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
        bits += radix == 16 ? 4 : 3;
        // Keeping the low 32 bits after each digit stops the 64-bit product from overflowing on
        // long texts; &H1FFFFFFFF ends as FFFFFFFF, which reads as -1.
        if (value > 0xFFFFFFFFull) value &= 0xFFFFFFFFull;
    }
    if (end) *end = i;
    if (value <= 0xFFFF && bits <= 16) return static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// The leading number of a text whose ignored blanks are gone; `end` gets
// how many characters it took.
double parseNumber(const std::string& text, size_t* end) {
    size_t i = 0;
    if (text.size() >= 2 && text[0] == '&') {
        const char kind = static_cast<char>(text[1] | 0x20);
        if (kind == 'h') return radixNumber(text, 2, 16, end);
        if (kind == 'o') return radixNumber(text, 2, 8, end);
    }
    std::string plain;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    // Counts digits on both sides of the point, so .5 and 5. are numbers while a lone sign or
    // point is not.
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) plain += text[i++], ++digits;
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        while (i < text.size() && isDigit(text[i])) plain += text[i++], ++digits;
    }
    if (digits == 0) {
        if (end) *end = 0;
        return 0;
    }
    // strtod knows no D exponent, so it is rewritten as e. The exponent counts only when a digit
    // follows: 5E+ reads as 5 with one character taken, which makes wholeNumber refuse it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const size_t first = j;
        while (j < text.size() && isDigit(text[j])) exponent += text[j++];
        if (j > first) {
            plain += exponent;
            i = j;
        }
    }
    if (end) *end = i;
    return std::strtod(plain.c_str(), nullptr);
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!isIgnoredBlank(c)) out += c;
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The whole (trimmed) text as a number, or nothing.
std::optional<double> wholeNumber(std::string_view text) {
    const std::string t(trimmed(text));
    if (t.empty()) return std::nullopt;
    size_t end = 0;
    const double value = parseNumber(t, &end);
    // A blank inside stops the parse: 12 34 takes 2 of 5 characters and is refused here, while
    // LeadingNumber reads 1234.
    if (end != t.size()) return std::nullopt;
    return value;
}

std::optional<int32_t> toLong(double value) {
    const double rounded = RoundHalfEven(value);
    // The range test precedes the cast because casting an unrepresentable double is undefined.
    // 2147483647.4 rounds down and passes; 2147483647.5 rounds to 2147483648 and does not.
    if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(rounded);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    return parseNumber(withoutBlanks(text), nullptr);
}

// Follows the current floating-point rounding mode; the default one gives 2 for 2.5 and 4 for 3.5.
double RoundHalfEven(double value) { return std::nearbyint(value); }

std::optional<int32_t> ReadNumberValue(std::string_view text) { return toLong(LeadingNumber(text)); }

std::optional<float> ReadRealValue(std::string_view text) {
    const double value = LeadingNumber(text);
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<bool> ReadTruthValue(std::string_view text) {
    const std::string_view t = trimmed(text);
    if (equalsNoCase(t, "true")) return true;
    if (equalsNoCase(t, "false")) return false;
    // Compared without rounding, so 0.4 is true.
    if (const auto number = wholeNumber(t)) return *number != 0;
    return std::nullopt;
}

std::optional<int32_t> ReadPlainNumberValue(std::string_view text) {
    const auto number = wholeNumber(text);
    if (!number) return std::nullopt;
    return toLong(*number);
}

std::string NumberText(int64_t value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string RealText(float value) {
    char buffer[40];
    // Seven digits hide the noise of widening: 0.1f prints as 0.1, loses its zero below and ends
    // as a blank and .1.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    std::string text = buffer;
    // No zero before the point: "0.5" -> ".5", "-0.5" -> "-.5".
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    // Exponents keep at least two digits, as the platform writes them.
    return text[0] == '-' ? text : " " + text;
}

std::string TruthText(bool value) { return value ? "True" : "False"; }

}  // namespace qv::app
