/*
 * Reads, looks up, edits and deletes texts in arrays whose entries count from 1, which leaves 0
 * free to mean that an edit did nothing. Name lookup compares through trimBlanks and upperCp1252,
 * so names that differ only in outer spaces or case share one index.
 */
#include "engine/store/text_array.h"

#include <algorithm>
#include <cstring>

#include "engine/rungcore/store_utilities.h"

namespace rungcore::store {

void storeText(TextArray& array, int32_t n, const char* text) {
    if (std::string* element = array.at(n)) *element = text ? text : "";
}

int32_t textLength(const TextArray& array, int32_t n) {
    const std::string* element = array.at(n);
    return element ? static_cast<int32_t>(element->size()) : 0;
}

int32_t copyTextOut(const std::string& text, char* buffer, int32_t size) {
    if (!buffer || size < 1) return 0;
    const size_t end = std::min(text.find('\0'), text.size());
    // One byte is kept for the terminator: ABCDEF into a buffer of 4 leaves ABC and returns 3.
    const size_t count = std::min(end, static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int32_t>(count);
}

int32_t copyTextOut(const TextArray& array, int32_t n, char* buffer, int32_t size) {
    const std::string* element = array.at(n);
    return copyTextOut(element ? *element : std::string(), buffer, size);
}

std::string trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string upperCp1252(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        // Lowercase lies 0x20 above its capital here; 0xF7 is left out because it is the division
        // sign, which has no case.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
            ch = static_cast<char>(c - 0x20);
        } else if (c == 0x9A || c == 0x9C || c == 0x9E) {
            // These three letters sit 0x10 above their capitals, so 0x9A becomes 0x8A.
            ch = static_cast<char>(c - 0x10);
        } else if (c == 0xFF) {
            ch = static_cast<char>(0x9F);
        }
    }
    return out;
}

int32_t findOrAddName(TextArray& table, std::string_view name) {
    const std::string trimmed = trimBlanks(name);
    const std::string wanted = upperCp1252(trimmed);
    for (int32_t i = 1; i <= table.upperBound(); ++i)
        if (upperCp1252(trimBlanks(*table.at(i))) == wanted) return i;
    const int32_t index = table.upperBound() + 1;
    if (!table.resize(index)) return 0;
    table.set(index, trimmed);
    return index;
}

int32_t editTextElement(TextArray& array, int32_t n, const char* text) {
    const std::string_view value = text ? text : "";
    // Checked before the array grows, so a blank text never leaves an empty element behind.
    if (trimBlanks(value).empty()) return 0;
    if (n == 0) {
        n = array.upperBound() + 1;
        if (!array.resize(n)) return 0;
    }
    std::string* element = n >= 1 ? array.at(n) : nullptr;
    if (!element) return 0;
    *element = value;
    return n;
}

int32_t deleteTextElement(TextArray& array, int32_t n) {
    const int32_t last = array.upperBound();
    if (n <= 0 || n > last) return 0;
    auto& items = array.items();
    // Swaps carry the removed text to the end, where the resize drops it: taking 2 out of A, B, C,
    // D gives A, C, D, B, then A, C, D.
    for (int32_t i = n; i < last; ++i) items[static_cast<size_t>(i)].swap(items[static_cast<size_t>(i) + 1]);
    RESIZESTRINGARRAYKEEP(&array, last - 1);
    return n;
}

}  // namespace rungcore::store
