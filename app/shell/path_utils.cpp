#include "app/shell/path_utils.h"

#include <algorithm>
#include <cstdint>

namespace qv::app {

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ToUpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string CombinePath(const std::string& folder, const std::string& name) {
    std::string head = TrimBlanks(folder);
    std::string tail = TrimBlanks(name);
    if (head.empty() || (head.back() != ':' && head.back() != '\\')) head += '\\';
    if (!tail.empty() && tail.front() == '\\') tail.erase(0, 1);
    return head + tail;
}

std::string GetDriveOfPath(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string{};
}

std::string GetFolderOfPath(const std::string& path) {
    const size_t start = GetDriveOfPath(path).size();
    const size_t last = path.rfind('\\');
    if (last == std::string::npos || last < start) return {};
    return path.substr(start, last - start + 1);
}

std::string GetFileNameOfPath(const std::string& path) {
    const size_t last = path.rfind('\\');
    return TrimBlanks(last == std::string::npos ? path : path.substr(last + 1));
}

PathParts SplitPath(const std::string& path) {
    return {GetDriveOfPath(path), GetFolderOfPath(path), GetFileNameOfPath(path)};
}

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
        return IsAllowedFileNameChar(static_cast<unsigned char>(c)) != 0;
    });
}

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
