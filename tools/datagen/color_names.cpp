/*
 * Translates the colour notations of the source tables into stored colour values. ParseColor tries
 * the names, then "0", then the qb and # forms, and throws when none fits. Names and values are
 * two arrays matched by index, so an entry must keep the same place in both.
 */
#include "tools/datagen/color_names.h"

#include <array>
#include <cstdlib>

#include "tools/datagen/text_table.h"

namespace qv::datagen {

namespace {

constexpr std::array<int32_t, 16> kStandard{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

constexpr std::array<const char*, 16> kNames{
    "black",    "blue",      "green",      "cyan",      "red",      "magenta",      "brown",  "lightgray",
    "darkgray", "lightblue", "lightgreen", "lightcyan", "lightred", "lightmagenta", "yellow", "white"};

}  // namespace

// An index outside 0..15 throws std::out_of_range; a negative one becomes a huge size_t and is
// caught too.
int32_t StandardColor(int index) { return kStandard.at(static_cast<size_t>(index)); }

int32_t ParseColor(const std::string& text, const std::string& where) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i]) return kStandard[i];
    if (text == "0") return 0;
    // A bare "qb" falls through to the final error; "qb12" gives entry 12, 0x0000FF, the same as
    // "lightred".
    if (text.size() > 2 && text.rfind("qb", 0) == 0) {
        const int64_t n = ParseInteger(text.substr(2), where);
        if (n < 0 || n > 15) throw SourceError(where + ": no standard colour " + text);
        return kStandard[static_cast<size_t>(n)];
    }
    if (text.size() == 7 && text[0] == '#') {
        char* end = nullptr;
        const long rgb = std::strtol(text.c_str() + 1, &end, 16);
        if (*end == '\0') {
            const int32_t r = static_cast<int32_t>((rgb >> 16) & 0xFF), g = static_cast<int32_t>((rgb >> 8) & 0xFF),
                          b = static_cast<int32_t>(rgb & 0xFF);
            // Red goes into the low byte, so the byte order turns round: #FF8000 becomes 0x0080FF.
            return r | (g << 8) | (b << 16);
        }
    }
    throw SourceError(where + ": '" + text + "' is not a colour");
}

}  // namespace qv::datagen
