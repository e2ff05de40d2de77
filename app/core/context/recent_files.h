#pragma once

// The four documents used last, most recent first, and the shortening of
// paths to a width for menu captions and folder labels.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv::app {

// Element 0 the most recent; an empty text is a free slot.
using RecentFiles = std::array<std::string, 4>;

// Puts a path first; true when the list changed (and the menu needs
// rebuilding).
bool AddRecentFile(RecentFiles& files, const std::string& path);
void CompactRecentFiles(RecentFiles& files);

// Width of a text in the caller's units, with the font the caller chose.
using TextWidth = std::function<int32_t(const std::string&)>;

// Names between consecutive backslashes; one empty name (and a result of 0
// or 1) when there are fewer than two backslashes.
int32_t SplitFolderNames(const std::string& folder, std::vector<std::string>& names);
std::string FitTextWithEllipsis(const TextWidth& width, const std::string& text, int32_t maxWidth);
std::string ShortenPathToWidth(const TextWidth& width, const std::string& path, int32_t maxWidth,
                               bool withName);

// "&<n> " and the shortened path as a menu shows it, its own '&' doubled;
// `width` measures Arial 8 and `limit` is 250 pixels in its units.
std::string RecentFileCaption(const TextWidth& width, int32_t limit, int32_t n,
                              const std::string& path);

}  // namespace qv::app
