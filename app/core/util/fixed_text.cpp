/*
 * Converts between fixed-width fields and strings. Blank means the space character alone: tabs and
 * zero bytes survive trimming, though TrimmedField stops at the first zero.
 */
#include "app/core/util/fixed_text.h"

#include <algorithm>
#include <cstring>

namespace qv::app {

std::string FixedText(const void* bytes, size_t size) {
    return {static_cast<const char*>(bytes), size};
}

std::string PadText(std::string_view text, size_t size) {
    std::string out(text.substr(0, std::min(text.size(), size)));
    // For size 5, "abc" gains two blanks, while "abcdefg" was already cut to "abcde".
    out.resize(size, ' ');
    return out;
}

void StoreFixedText(char* field, size_t size, std::string_view text) {
    // The padded copy fills the whole field, so no old characters remain, and `text` may even
    // point into the field itself.
    const std::string padded = PadText(text, size);
    std::memcpy(field, padded.data(), size);
}

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string TrimmedField(const char* field, size_t size) {
    // strnlen stops at `size`, so a full field without a zero byte is not overrun.
    return TrimBlanks(std::string_view(field, strnlen(field, size)));
}

std::string TrimRightBlanks(std::string_view text) {
    const size_t last = text.find_last_not_of(' ');
    if (last == std::string_view::npos) return {};
    return std::string(text.substr(0, last + 1));
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace qv::app
