/*
 * Takes paths apart through SplitPath and checks or builds file names byte by byte, without regard
 * to the locale.
 */
#include "app/shell/path_utils.h"

#include <algorithm>
#include <cstdint>

namespace qv::app {

std::string ToUpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string GetDriveOfPath(const std::string& path) { return SplitPath(path).Drive; }
std::string GetFolderOfPath(const std::string& path) { return SplitPath(path).Folder; }
std::string GetFileNameOfPath(const std::string& path) { return TrimBlanks(SplitPath(path).Name); }

int32_t IsAllowedFileNameChar(unsigned char c) {
    if (c >= 1 && c <= 31) return 0;
    switch (c) {
    case 34: case 42: case 47: case 58: case 60: case 62: case 63: case 92: case 124:
    case 129: case 141: case 142: case 143: case 144: case 157: case 158:
        return 0;
    default:
        return 1;
    }
}

bool IsValidFileName(const std::string& name) {
    const std::string trimmed = TrimBlanks(name);
    if (trimmed.empty() || trimmed.size() >= 256) return false;
    return std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
        // The cast matters where char is signed: codes above 127 would otherwise be negative.
        return IsAllowedFileNameChar(static_cast<unsigned char>(c)) != 0;
    });
}

// The limit of 8 counts kept characters, not those read: "Pump #2 motor" gives PUMP_2_M, the #
// taking no place. Trimming comes first, so outer blanks leave no underscores; a text with nothing
// to keep gives an empty name.
std::string MakeIdentifier(const std::string& text) {
    std::string result;
    for (char c : ToUpperAscii(TrimBlanks(text))) {
        if (result.size() >= 8) break;
        if (c == ' ') c = '_';
        const bool keep = c == '_' || c == '@' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        if (keep) result += c;
    }
    return result;
}

}  // namespace qv::app
