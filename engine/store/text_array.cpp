#include "engine/store/text_array.h"

#include <algorithm>
#include <cstring>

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
    const size_t count = std::min(end, static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int32_t>(count);
}

int32_t copyTextOut(const TextArray& array, int32_t n, char* buffer, int32_t size) {
    const std::string* element = array.at(n);
    return copyTextOut(element ? *element : std::string(), buffer, size);
}

}  // namespace rungcore::store
