/*
 * Splits and joins stored paths as plain text, without asking the file system whether anything
 * exists; a path with no separator is all name, and an empty folder adds no separator.
 */
#include "app/core/util/path_text.h"

namespace qv::app {

namespace {
bool isSeparator(char c) { return c == '\\' || c == '/'; }
}  // namespace

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    std::string rest = path;
    // Only a letter before the colon makes a drive: "C:\jobs\a.txt" gives "C:", "\jobs\" and
    // "a.txt", while "1:\a.txt" keeps "1:\" as its folder.
    if (rest.size() >= 2 && rest[1] == ':' &&
        ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
        parts.Drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    const size_t last = rest.find_last_of("\\/");
    if (last == std::string::npos) {
        parts.Name = rest;
    } else {
        parts.Folder = rest.substr(0, last + 1);
        parts.Name = rest.substr(last + 1);
    }
    return parts;
}

std::string CombinePath(const std::string& folder, const std::string& name) {
    // Blanks at a name's ends are part of it here: trimmed, the path would
    // name another file.
    const std::string& f = folder;
    std::string n = name;
    while (!n.empty() && isSeparator(n.front())) n.erase(0, 1);
    if (f.empty()) return n;
    if (isSeparator(f.back()) || f.back() == ':') return f + n;
    return f + "/" + n;
}

}  // namespace qv::app
