#include "platform/files/file_names.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

namespace qv {

namespace {

// Fixed names are plain ASCII; folding only ASCII letters keeps a stray
// 8-bit byte from matching a different character.
char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAscii(x) == foldAscii(y);
           });
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes a file name may take in `folder`: the longest file name there,
// less what the longest path leaves room for.
size_t roomForName(const std::filesystem::path& folder) {
    const long name = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const long path = ::pathconf(folder.c_str(), _PC_PATH_MAX);
    size_t room = name > 0 ? static_cast<size_t>(name) : 255;
    // The path with its separator and its closing NUL.
    const size_t pathRoom = path > 0 ? static_cast<size_t>(path) : 4096;
    const size_t used = folder.native().size() + 2;
    if (used < pathRoom) room = std::min(room, pathRoom - used);
    return room;
}

}  // namespace

uint32_t nameHash(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string stemThatFits(const std::filesystem::path& folder, const std::string& name, size_t addedBytes) {
    const size_t room = roomForName(folder.empty() ? std::filesystem::path(".") : folder);
    const size_t most = room > addedBytes + 1 ? room - addedBytes : 1;
    if (name.size() <= most) return name;
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", nameHash(name));
    const std::string mark = std::string("~") + digits;
    // Too deep down for even the mark: as much of the hash as fits.
    if (most <= mark.size()) return std::string(digits).substr(0, std::min<size_t>(most, 8));
    size_t cut = most - mark.size();
    while (cut > 0 && isContinuationByte(name[cut])) --cut;
    return name.substr(0, cut) + mark;
}

bool isBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    const std::string& name) {
    if (!isBareFileName(name)) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::exists(exact, ec)) return exact;

    std::vector<std::string> matches;
    const std::filesystem::directory_iterator end;
    for (std::filesystem::directory_iterator it(folder, ec); !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (equalNoCase(entry, name)) matches.push_back(std::move(entry));
    }
    if (ec || matches.empty()) return std::nullopt;
    return folder / *std::min_element(matches.begin(), matches.end());
}

std::filesystem::path comparablePath(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, error);
    return (error ? path : absolute).lexically_normal();
}

}  // namespace qv
