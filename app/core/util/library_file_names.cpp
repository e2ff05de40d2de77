/*
 * Checks a typed name byte by byte against a list of refused codes, and builds short names through
 * a narrower filter of its own.
 */
#include "app/core/util/library_file_names.h"

#include "app/core/util/fixed_text.h"

namespace qv::app {

bool IsAllowedFileNameChar(unsigned char c) {
    if (c >= 1 && c <= 31) return false;
    switch (c) {
    case 34: case 42: case 47: case 58: case 60: case 62: case 63: case 92: case 124:
    case 129: case 141: case 142: case 143: case 144: case 157: case 158:
        return false;
    default:
        return true;
    }
}

// Judges a trimmed copy: the caller's string keeps its outer blanks.
bool IsValidFileName(const std::string& name) {
    const std::string trimmed = TrimBlanks(name);
    if (trimmed.empty() || trimmed.size() >= 256) return false;
    for (char c : trimmed)
        if (!IsAllowedFileNameChar(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string MakeIdentifier(const std::string& text) {
    std::string result;
    for (char c : UpperAscii(TrimBlanks(text))) {
        // Counts only characters kept, so "a-b c" gives AB_C; text with none to keep gives an
        // empty string.
        if (result.size() == 8) break;
        if (c == ' ') c = '_';
        if (c == '_' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z')) result += c;
    }
    return result;
}

}  // namespace qv::app
