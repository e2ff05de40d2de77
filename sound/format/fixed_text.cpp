/*
 * Converts between fixed-size character fields and ordinary strings, with the field size passed in
 * because no terminator is promised.
 */
#include "sound/format/fixed_text.h"

#include <algorithm>
#include <cstring>

namespace rungcorese {

std::string trimmedField(const char* field, std::size_t size) {
    // Without a NUL the search ends at field + size, so a completely filled field is read whole
    // and never beyond.
    const std::size_t length = std::find(field, field + size, '\0') - field;
    std::string_view text(field, length);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

void putField(char* field, std::size_t size, std::string_view text) {
    const std::size_t length = std::min(size, text.size());
    std::memcpy(field, text.data(), length);
    std::memset(field + length, ' ', size - length);
}

}  // namespace rungcorese
