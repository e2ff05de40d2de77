/*
 * Turns the text parameters of one recipe element into numbers, words and tuples. The numeric
 * readers split the text at its separators and parse each part strictly, and malformed text ends
 * in an exception naming the line, element kind and key. Single numbers and words take a fallback
 * for an absent key, while lists, pairs and triples have none and fail instead, so callers test
 * for an optional key first.
 */
#include "tools/datagen/sounds/params.h"

#include <cstdlib>
#include <stdexcept>

namespace datagen {

namespace {

// Succeeds only if the number uses up the whole text: "3ms" and an empty text both fail. Leading
// blanks are skipped by strtod, but trailing ones are refused.
bool parseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

// Returns at least one part, so parts[0] is always there. Empty parts are kept: "a,,b" gives
// three.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // For the last part `end` is npos, and substr cuts the oversized count at the end of the
        // text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

// Always throws, so callers need no return after it.
void Params::fail(const std::string& key, const std::string& what) const {
    throw std::runtime_error("line " + std::to_string(element_.line) + ": " + element_.kind + " " +
                             key + ": " + what);
}

// Accepts a plain number or a quotient, so "1/50" gives 0.02. The fallback covers only an absent
// key; a malformed value or a zero divisor is an error.
double Params::number(const std::string& key, double fallback) const {
    const auto it = element_.params.find(key);
    if (it == element_.params.end()) return fallback;
    const std::vector<std::string> parts = split(it->second, '/');
    double value = 0, divisor = 1;
    if (parts.size() > 2 || !parseDouble(parts[0], value) ||
        (parts.size() == 2 && (!parseDouble(parts[1], divisor) || divisor == 0))) {
        fail(key, "not a number: " + it->second);
    }
    return value / divisor;
}

std::string Params::word(const std::string& key, const std::string& fallback) const {
    const auto it = element_.params.find(key);
    return it == element_.params.end() ? fallback : it->second;
}

// An absent key reads as an empty text, which splits into one empty part and fails to parse.
std::vector<double> Params::list(const std::string& key) const {
    std::vector<double> values;
    for (const std::string& part : split(word(key, ""), ',')) {
        double value = 0;
        if (!parseDouble(part, value)) fail(key, "not a number list");
        values.push_back(value);
    }
    return values;
}

// Uses the same slash as number() but keeps both values apart: "4/0.25" gives 4 and 0.25, not 16.
std::array<double, 2> Params::pair(const std::string& key) const {
    const std::vector<std::string> parts = split(word(key, ""), '/');
    std::array<double, 2> values{};
    if (parts.size() != 2 || !parseDouble(parts[0], values[0]) ||
        !parseDouble(parts[1], values[1])) {
        fail(key, "expected a/b");
    }
    return values;
}

// Commas separate the items and slashes the values, so "440/0.5/1,880/0.2/0.4" gives two triples.
// One bad item, such as the empty one after a trailing comma, rejects the whole list.
std::vector<std::array<double, 3>> Params::triples(const std::string& key) const {
    std::vector<std::array<double, 3>> values;
    for (const std::string& item : split(word(key, ""), ',')) {
        const std::vector<std::string> parts = split(item, '/');
        std::array<double, 3> triple{};
        if (parts.size() != 3 || !parseDouble(parts[0], triple[0]) ||
            !parseDouble(parts[1], triple[1]) || !parseDouble(parts[2], triple[2])) {
            fail(key, "expected hz/seconds/gain,...");
        }
        values.push_back(triple);
    }
    return values;
}

}  // namespace datagen
