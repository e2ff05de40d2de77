#include "platform/files/file_names.h"

#include <algorithm>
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

}  // namespace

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

}  // namespace qv
