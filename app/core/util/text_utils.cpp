/*
 * Small helpers for texts, lists and key codes that answer with int32_t numbers, 0 standing for no
 * or not found; the replacing ones ignore ASCII case and change the text in place.
 */
#include "app/core/util/text_utils.h"

#include <cctype>

#include "app/core/util/path_utils.h"

namespace qv::app {

int32_t ReplaceFirst(std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty()) return 0;
    // The place found in the uppercased copy is used in the original, so UpperAscii must keep
    // every byte's position.
    const size_t at = UpperAscii(text).find(UpperAscii(find));
    if (at == std::string::npos) return 0;
    text.replace(at, find.size(), replacement);
    return 1;
}

int32_t ReplaceAll(std::string& text, const std::string& find, const std::string& replacement) {
    // Each round searches from the start again, so a replacement holding the searched text, such
    // as "a" by "xa", would never end.
    if (find.empty() || UpperAscii(replacement).find(UpperAscii(find)) != std::string::npos)
        return 0;
    int32_t count = 0;
    while (ReplaceFirst(text, find, replacement)) ++count;
    return count;
}

int32_t TextInArray(const std::vector<std::string>& items, const std::string& text) {
    // Entry 0 is not looked at, here and in IndexInArray, where index 0 means not found.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i] == text) return 1;
    return 0;
}

int32_t IndexInArray(const std::vector<int32_t>& items, int32_t value) {
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i] == value) return static_cast<int32_t>(i);
    return 0;
}

std::string CollapseWhiteSpace(const std::string& text) {
    std::string line;
    bool blank = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
            continue;
        }
        // The blank waits for the next character, so none is left at either end: "  a \t b " gives
        // "a b".
        if (blank && !line.empty()) line.push_back(' ');
        blank = false;
        line.push_back(c);
    }
    return line;
}

int32_t LogicalNot(int32_t value) { return value == 0 ? 1 : 0; }

int32_t IsNumericKey(int32_t keyCode) {
    switch (keyCode) {
    case 8: case 13: case 37: case 39: case 46:
        return 1;
    default:
        return keyCode >= 48 && keyCode <= 57 ? 1 : 0;
    }
}

}  // namespace qv::app
