#pragma once

#include <QFont>
#include <QFontMetrics>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/gfx_types.h"

namespace qv::gfx::detail {

// The pixels a line of text sets, found once by drawing it with Qt and kept:
// runs of ink per row, relative to the text's top-left cell corner.
struct TextInk {
    int32_t width = 0;   // advance
    int32_t height = 0;  // ascent + descent
    struct Run {
        int16_t y, x0, x1;  // x0..x1 included
    };
    std::vector<Run> runs;
};

// A font with its metrics and the lines of text drawn in it so far.
struct FontEntry {
    Font request;
    QFont font;
    QFontMetrics metrics;
    // Looked up by string_view, without making a string for each text drawn.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, TextInk, Hash, std::equal_to<>> inks;

    FontEntry(const Font& f, const QFont& q) : request(f), font(q), metrics(q) {}
    const TextInk& ink(std::string_view text);

private:
    const TextInk& lookUp(std::string_view text);

    // The few texts drawn over and over (a symbol's letters, group labels)
    // skip the lookup.
    struct Recent {
        std::string text;
        const TextInk* ink = nullptr;
    };
    Recent recent_[4];
    size_t nextRecent_ = 0;
};

FontEntry& fontEntry(const Font& font);

}  // namespace qv::gfx::detail
