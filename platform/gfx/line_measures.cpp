/*
 * Keeps text measurements in static storage, so each LineMeasures built for an equal font key and
 * device resolution shares one bucket. The constructor finds or creates that bucket; ink and
 * advance then look the line up by its text and ask the Qt metrics only for a value not stored
 * yet, while height and ascent read the metrics directly.
 */
#include "platform/gfx/line_measures.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv::gfx::detail {

struct LineMeasures::Bucket {
    // With std::equal_to<> this lets find take a string_view as it is; a std::string is built only
    // when a line is stored.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    // An empty optional means not measured yet, so a zero advance still counts as an answer.
    struct Line {
        std::optional<QRectF> ink;
        std::optional<qreal> advance;
    };

    Font font;
    int dpiX = 0, dpiY = 0;
    QFontMetricsF metrics;
    std::unordered_map<std::string, Line, Hash, std::equal_to<>> lines;

    Line& line(std::string_view text) {
        if (const auto hit = lines.find(text); hit != lines.end()) return hit->second;
        // Descriptions of their own in every box would otherwise grow it
        // for as long as the program runs.
        if (lines.size() >= 4096) lines.clear();
        return lines.emplace(std::string(text), Line{}).first->second;
    }
};

namespace {

int dpiX(const QPaintDevice* device) { return device ? device->logicalDpiX() : 0; }
int dpiY(const QPaintDevice* device) { return device ? device->logicalDpiY() : 0; }

}  // namespace

LineMeasures::LineMeasures(const QFont& font, const Font& key, const QPaintDevice* device) {
    static std::vector<std::unique_ptr<Bucket>> buckets;
    static Bucket* last = nullptr;
    const int x = dpiX(device), y = dpiY(device);
    if (!last || last->dpiX != x || last->dpiY != y || !(last->font == key)) {
        // Reset first, so that a search without a match leaves null and the next test builds a
        // bucket.
        last = nullptr;
        for (const auto& b : buckets)
            if (b->dpiX == x && b->dpiY == y && b->font == key) last = b.get();
        if (!last) {
            if (buckets.size() >= 16) buckets.clear();
            // The metrics of a font for a device: the same fonts the
            // painter resolves for it.
            buckets.push_back(std::make_unique<Bucket>(Bucket{key, x, y, QFontMetricsF(font, device), {}}));
            last = buckets.back().get();
        }
    }
    bucket_ = last;
}

qreal LineMeasures::height() const { return bucket_->metrics.height(); }

qreal LineMeasures::ascent() const { return bucket_->metrics.ascent(); }

QRectF LineMeasures::ink(std::string_view text, const QString& string) {
    // The cache goes by text alone and string is read only on a miss, so both must spell the same
    // line.
    Bucket::Line& line = bucket_->line(text);
    if (!line.ink) line.ink = bucket_->metrics.tightBoundingRect(string);
    return *line.ink;
}

qreal LineMeasures::advance(std::string_view text, const QString& string) {
    Bucket::Line& line = bucket_->line(text);
    if (!line.advance) line.advance = bucket_->metrics.horizontalAdvance(string);
    return *line.advance;
}

}  // namespace qv::gfx::detail
