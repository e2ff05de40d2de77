#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace rungcorese {

// A text argument; null reads as empty.
inline std::string textArg(const char* text) { return text ? std::string(text) : std::string(); }

// Copies as much of the text as fits, always terminated, and gives the
// whole text's length so a caller can ask again with a larger buffer.
inline int32_t giveText(const std::string& text, char* buffer, int32_t size) {
    if (buffer != nullptr && size > 0) {
        const std::size_t n = std::min(static_cast<std::size_t>(size - 1), text.size());
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int32_t>(text.size());
}

}  // namespace rungcorese
