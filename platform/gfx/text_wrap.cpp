#include "platform/gfx/text_wrap.h"

#include <QString>
#include <QTextLayout>
#include <QTextLine>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/gfx/drawn_text.h"
#include "platform/gfx/fonts.h"

namespace qv::gfx {
namespace {

// x of the character positions of one paragraph laid out on one line, each
// asked of the layout when first needed: a position's x costs a walk along
// the line, and the wrapping needs those at the ends of words alone.
class Advances {
public:
    Advances(const QFont& font, const QString& paragraph)
        : layout_(paragraph, font), x_(static_cast<size_t>(paragraph.size()) + 1),
          known_(x_.size(), false) {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout_.setTextOption(option);
        layout_.beginLayout();
        line_ = layout_.createLine();
        layout_.endLayout();
    }

    double at(int32_t position) {
        const auto i = static_cast<size_t>(position);
        if (!known_[i]) {
            x_[i] = line_.isValid() ? line_.cursorToX(static_cast<int>(position)) : 0.0;
            known_[i] = true;
        }
        return x_[i];
    }

private:
    QTextLayout layout_;
    QTextLine line_;
    std::vector<double> x_;
    std::vector<bool> known_;
};

void wrapParagraph(const QFont& font, std::string_view text, int32_t width,
                   std::vector<int32_t>& lines) {
    const auto m = static_cast<int32_t>(text.size());
    if (m == 0) {
        lines.push_back(0);
        return;
    }
    Advances x(font, detail::drawnText(text));
    const auto fits = [&](int32_t from, int32_t to) { return x.at(to) - x.at(from) <= width; };
    int32_t pos = 0;
    while (pos < m) {
        // Whole words (with the blanks before them) while they fit.
        int32_t wordEnd = -1;
        int32_t i = pos;
        while (i < m) {
            int32_t j = i;
            while (j < m && detail::drawnAsBlank(text[static_cast<size_t>(j)])) ++j;
            while (j < m && !detail::drawnAsBlank(text[static_cast<size_t>(j)])) ++j;
            if (!fits(pos, j)) break;
            wordEnd = j;
            i = j;
        }
        int32_t end = 0;
        if (wordEnd < 0) {
            // The first word alone is too wide: break it where the line is full.
            end = pos + 1;
            while (end < m && fits(pos, end + 1)) ++end;
        } else {
            end = wordEnd;
            while (end < m && detail::drawnAsBlank(text[static_cast<size_t>(end)])) ++end;
        }
        lines.push_back(end - pos);
        pos = end;
    }
}

std::vector<int32_t> wrapUncached(const Font& font, std::string_view text, int32_t width) {
    std::vector<int32_t> lines;
    const QFont qt = qtFont(font);
    size_t start = 0;
    for (;;) {
        const size_t hardBreak = text.find("\r\n", start);
        const std::string_view paragraph =
            text.substr(start, hardBreak == std::string_view::npos ? std::string_view::npos : hardBreak - start);
        wrapParagraph(qt, paragraph, width, lines);
        if (hardBreak == std::string_view::npos) break;
        start = hardBreak + 2;
    }
    return lines;
}

}  // namespace

const std::vector<int32_t>& wrapLines(const Font& font, std::string_view text, int32_t width) {
    static const std::vector<int32_t> none;
    if (!textAvailable()) return none;
    // A redraw wraps the same descriptions again and again, in a font and
    // width or two: the texts are kept per font and width.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    struct Bucket {
        Font font;
        int32_t width;
        std::unordered_map<std::string, std::vector<int32_t>, Hash, std::equal_to<>> lines;
    };
    static std::vector<Bucket> buckets;
    static Bucket* last = nullptr;
    if (!last || last->width != width || !(last->font == font)) {
        last = nullptr;
        for (Bucket& b : buckets)
            if (b.width == width && b.font == font) last = &b;
        if (!last) {
            if (buckets.size() >= 16) buckets.clear();
            buckets.push_back({font, width, {}});
            last = &buckets.back();
        }
    }
    auto& lines = last->lines;
    if (const auto hit = lines.find(text); hit != lines.end()) return hit->second;
    if (lines.size() > 4096) lines.clear();
    return lines.emplace(std::string(text), wrapUncached(font, text, width)).first->second;
}

}  // namespace qv::gfx
