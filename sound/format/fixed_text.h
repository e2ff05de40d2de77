#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rungcorese {

// Fixed-length text fields: blank padded, never terminated. Reading stops at
// a NUL (records that were zeroed) and drops blanks at both ends.
std::string trimmedField(const char* field, std::size_t size);

// Writes text blank padded; text longer than the field is cut.
void putField(char* field, std::size_t size, std::string_view text);

}  // namespace rungcorese
