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
    std::unordered_map<std::string, TextInk> inks;

    FontEntry(const Font& f, const QFont& q) : request(f), font(q), metrics(q) {}
    const TextInk& ink(std::string_view text);

private:
    // The same text again (a symbol's label on every cell) skips the lookup.
    std::string lastText_;
    const TextInk* lastInk_ = nullptr;
};

FontEntry& fontEntry(const Font& font);

}  // namespace qv::gfx::detail
