#include "app/core/context/recent_files.h"

#include <cmath>

#include "app/core/util/path_utils.h"

namespace qv::app {

namespace {
// File names here keep their case and their blanks: two names differing in
// either are two files.
bool samePath(const std::string& a, const std::string& b) { return a == b; }

// Paths are the file system's UTF-8: shortening goes by whole letters, so a
// caption never ends in half of one. A continuation byte belongs to the
// letter before it.
bool continuesLetter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

size_t letterCount(const std::string& text) {
    size_t count = 0;
    for (const char c : text) count += !continuesLetter(c);
    return count;
}

void dropLastLetter(std::string& text) {
    while (!text.empty() && continuesLetter(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}
}  // namespace

bool AddRecentFile(RecentFiles& files, const std::string& path) {
    if (samePath(path, files[0])) return false;
    for (size_t k = 1; k < files.size(); ++k) {
        if (!samePath(path, files[k])) continue;
        const std::string found = files[k];
        for (size_t i = k; i > 0; --i) files[i] = files[i - 1];
        files[0] = found;
        return true;
    }
    for (size_t i = files.size() - 1; i > 0; --i) files[i] = files[i - 1];
    files[0] = path;
    return true;
}

void CompactRecentFiles(RecentFiles& files) {
    bool moved = true;
    while (moved) {
        moved = false;
        for (size_t i = 0; i + 1 < files.size(); ++i) {
            if (files[i].empty() && !files[i + 1].empty()) {
                files[i] = files[i + 1];
                files[i + 1].clear();
                moved = true;
            }
        }
    }
}

int32_t SplitFolderNames(const std::string& folder, std::vector<std::string>& names) {
    std::vector<size_t> slashes;
    for (size_t i = 0; i < folder.size(); ++i)
        if (folder[i] == '\\' || folder[i] == '/') slashes.push_back(i);
    names.clear();
    if (slashes.size() < 2) {
        names.emplace_back();
        return static_cast<int32_t>(slashes.size());
    }
    for (size_t k = 0; k + 1 < slashes.size(); ++k)
        names.push_back(folder.substr(slashes[k] + 1, slashes[k + 1] - slashes[k] - 1));
    return static_cast<int32_t>(names.size());
}

std::string FitTextWithEllipsis(const TextWidth& width, const std::string& text, int32_t maxWidth) {
    if (text.empty() || width(text) <= maxWidth) return text;
    std::string candidate = text;
    for (size_t length = text.size() - 1; length >= 1; --length) {
        if (continuesLetter(text[length])) continue;
        candidate = text.substr(0, length) + "...";
        if (width(candidate) < maxWidth + 1) return candidate;
    }
    return candidate;
}

std::string ShortenPathToWidth(const TextWidth& width, const std::string& path, int32_t maxWidth,
                               bool withName) {
    // Paths keep the separator they were written with.
    const char sep = path.find('\\') == std::string::npos && path.find('/') != std::string::npos ? '/' : '\\';
    std::string full = path;
    if (!withName && (full.empty() || (full.back() != '\\' && full.back() != '/'))) full += sep;
    const PathParts parts = SplitPath(full);
    const std::string drive = UpperAscii(parts.Drive);
    // The name as the file system has it: blanks at its ends tell two files
    // apart.
    const std::string name = withName ? parts.Name : std::string{};
    std::string head = drive + parts.Folder;
    const auto fits = [&] { return width(head + name) <= maxWidth; };
    if (fits()) return withName ? head + name : head;

    std::vector<std::string> folders;
    const int32_t count = SplitFolderNames(parts.Folder, folders);
    if (!folders.front().empty()) {
        // Shorten the inner folders first, then the first, the last at the end.
        std::vector<int32_t> order;
        for (int32_t k = 2; k <= count - 1; ++k) order.push_back(k);
        order.push_back(1);
        if (count > 1) order.push_back(count);
        std::vector<bool> marked(folders.size(), false);
        size_t cursor = 0;
        while (true) {
            bool anyLong = false;
            for (const std::string& f : folders) anyLong = anyLong || letterCount(f) > 1;
            if (!anyLong) break;
            while (cursor < order.size() && letterCount(folders[order[cursor] - 1]) < 2) ++cursor;
            if (cursor >= order.size()) break;
            const size_t at = static_cast<size_t>(order[cursor] - 1);
            dropLastLetter(folders[at]);
            marked[at] = true;
            head = drive;
            for (size_t k = 0; k < folders.size(); ++k)
                head += sep + folders[k] + (marked[k] ? "..." : "");
            if (head.empty() || head.back() != sep) head += sep;
            if (fits()) break;
        }
    }
    if (withName && !name.empty()) {
        if (fits()) return head + name;
        const auto room = [&](const std::string& prefix) {
            return static_cast<int32_t>(std::nearbyint(static_cast<double>(maxWidth - width(prefix))));
        };
        std::string result = head + FitTextWithEllipsis(width, name, room(head));
        if (width(result) <= maxWidth) return result;
        const std::string prefix = drive + sep + "..." + sep + "..." + sep + "..." + sep;
        return prefix + FitTextWithEllipsis(width, name, room(prefix));
    }
    return head;
}

std::string RecentFileCaption(const TextWidth& width, int32_t limit, int32_t n,
                              const std::string& path) {
    // A menu reads a lone '&' as the mark of an access letter: doubled, the
    // path shows its own.
    std::string shown;
    for (const char c : ShortenPathToWidth(width, path, limit, true)) shown += c == '&' ? "&&" : std::string(1, c);
    return "&" + std::to_string(n) + " " + shown;
}

}  // namespace qv::app
