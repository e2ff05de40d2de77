/*
 * Renders a text once per font and keeps its ink as horizontal runs of pixels, so that later
 * drawing only fills spans. fontEntry finds the font's entry, ink tries the last four texts, and
 * lookUp searches the map or renders. Returned references last only until the cache holding them
 * is emptied.
 */
#include "platform/gfx/text_ink.h"

#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/gfx/drawn_text.h"
#include "platform/gfx/fonts.h"

namespace qv::gfx::detail {

const TextInk& FontEntry::ink(std::string_view text) {
    // The pointer check tells an unused slot from one holding an empty text.
    for (const Recent& r : recent_)
        if (r.ink && r.text == text) return *r.ink;
    const TextInk& found = lookUp(text);
    Recent& slot = recent_[nextRecent_];
    slot.text.assign(text);
    slot.ink = &found;
    nextRecent_ = (nextRecent_ + 1) % 4;
    return found;
}

const TextInk& FontEntry::lookUp(std::string_view text) {
    if (const auto it = inks.find(text); it != inks.end()) return it->second;
    if (inks.size() > 4096) {
        inks.clear();
        // The slots point into the map, so they must be emptied with it.
        for (Recent& r : recent_) r = {};
    }
    TextInk ink;
    const QString string = drawnText(text);
    ink.width = metrics.horizontalAdvance(string);
    ink.height = metrics.height();
    // Glyphs may reach beyond their advance and cell: draw with room around.
    const int32_t pad = ink.height + 2;
    QImage picture(ink.width + 2 * pad, ink.height + 2 * pad, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(pad, pad + metrics.ascent()), string);
    }
    for (int32_t y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        for (int32_t x = 0; x < picture.width();) {
            if ((row[x] & 0xFFFFFF) == 0) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < picture.width() && (row[x] & 0xFFFFFF) != 0) ++x;
            // Both ends are inclusive and relative to the text's top-left corner, so they may be
            // negative. With pad = 18, columns 20..22 become 2..4.
            ink.runs.push_back({static_cast<int16_t>(y - pad), static_cast<int16_t>(start - pad),
                                static_cast<int16_t>(x - 1 - pad)});
        }
    }
    return inks.emplace(std::string(text), std::move(ink)).first->second;
}

FontEntry& fontEntry(const Font& font) {
    static std::vector<std::unique_ptr<FontEntry>> entries;
    static FontEntry* last = nullptr;
    if (last && last->request == font) return *last;
    for (auto& entry : entries)
        if (entry->request == font) return *(last = entry.get());
    // Emptying the list invalidates every entry handed out, so last is reset as well.
    if (entries.size() > 64) {
        entries.clear();
        last = nullptr;
    }
    entries.push_back(std::make_unique<FontEntry>(font, qtFont(font)));
    return *(last = entries.back().get());
}

}  // namespace qv::gfx::detail
