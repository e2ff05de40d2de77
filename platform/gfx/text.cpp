#include <algorithm>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <optional>

#include "platform/gfx/backend.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/drawn_text.h"
#include "platform/gfx/fonts.h"
#include "platform/gfx/line_measures.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text_ink.h"
#include "platform/gfx/surface.h"

namespace qv::gfx {
namespace {

int qtFlags(uint32_t flags) {
    int q = 0;
    if (flags & TextCenter) q |= Qt::AlignHCenter;
    else if (flags & TextRight) q |= Qt::AlignRight;
    else q |= Qt::AlignLeft;
    if (flags & TextSingleLine) {
        q |= Qt::TextSingleLine;
        if (flags & TextVCenter) q |= Qt::AlignVCenter;
        else if (flags & TextBottom) q |= Qt::AlignBottom;
        else q |= Qt::AlignTop;
    } else {
        q |= Qt::AlignTop;
        if (flags & TextWordBreak) q |= Qt::TextWordWrap;
    }
    return q;
}

QColor qtColour(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// One line of text in an image: placed in its rectangle as the window system
// places it (centred with the spare pixels divided by 2, rounding down) and
// drawn from the cached ink.
bool oneLine(std::string_view text, uint32_t flags) {
    return (flags & TextSingleLine) ||
           (!(flags & TextWordBreak) && text.find_first_of("\r\n") == std::string_view::npos);
}

void drawLine(QImage& image, const detail::TextInk& ink, const Rect& rect, uint32_t flags,
              const Rect& clip, uint32_t colour, bool opaque, uint32_t background) {
    int32_t x = rect.left;
    if (flags & TextCenter) x = rect.left + (rect.right - rect.left - ink.width) / 2;
    else if (flags & TextRight) x = rect.right - ink.width;
    int32_t y = rect.top;
    if (flags & TextSingleLine) {
        if (flags & TextVCenter) y = rect.top + (rect.bottom - rect.top - ink.height) / 2;
        else if (flags & TextBottom) y = rect.bottom - ink.height;
    }
    const detail::Raster raster(image, clip, RasterOp::Copy);
    if (opaque) {
        for (int32_t row = y; row < y + ink.height; ++row)
            raster.span(row, x, x + ink.width - 1, background);
    }
    for (const detail::TextInk::Run& run : ink.runs)
        raster.span(y + run.y, x + run.x0, x + run.x1, colour);
}

// Where a line of text puts its ink in its box, in the painter's units, and
// the box of the line (its advance, when it is filled, and its height): the
// glyphs placed as the painter places them. Nothing when that cannot be told
// before drawing (more than one line, lines under or through the text).
struct LinePlace {
    QRectF ink, line;
};

std::optional<LinePlace> placeLine(const QPainter& painter, const QFont& font, const Font& key, std::string_view text,
                                   const QString& string, const QRect& box, uint32_t flags, bool opaque) {
    if (!(flags & TextSingleLine) && ((flags & TextWordBreak) || string.contains(QLatin1Char('\n')) ||
                                      string.contains(QLatin1Char('\r'))))
        return std::nullopt;
    if (font.underline() || font.strikeOut() || font.overline()) return std::nullopt;
    detail::LineMeasures measures(font, key, painter.device());
    // The advance is needed only to align the line or fill behind it.
    const bool leftAligned = !(flags & (TextCenter | TextRight));
    const qreal width = leftAligned && !opaque ? 0 : measures.advance(text, string);
    const qreal height = measures.height();
    qreal x = box.x();
    if (flags & TextCenter) x = box.x() + (box.width() - width) / 2;
    else if (flags & TextRight) x = box.x() + box.width() - width;
    qreal y = box.y();
    if (flags & TextSingleLine) {
        if (flags & TextVCenter) y = box.y() + (box.height() - height) / 2;
        else if (flags & TextBottom) y = box.y() + box.height() - height;
    }
    return LinePlace{measures.ink(text, string).translated(x, y + measures.ascent()), QRectF(x, y, width, height)};
}

// Where the glyphs may put ink: `area` with room to spare for the rounding
// of their places.
QRectF inkReach(const QRectF& area) {
    constexpr qreal kSlack = 0.25;
    return area.adjusted(-kSlack, -kSlack, kSlack, kSlack);
}

}  // namespace

Size DeviceContext::textExtent(std::string_view text) {
    if (!textAvailable()) return {};
    const detail::TextInk& ink = detail::fontEntry(font_).ink(text);
    return {ink.width, ink.height};
}

Rect DeviceContext::textInk(std::string_view text) {
    if (!textAvailable()) return {};
    const detail::TextInk& ink = detail::fontEntry(font_).ink(text);
    if (ink.runs.empty()) return {};
    Rect bounds{ink.runs.front().x0, ink.runs.front().y, ink.runs.front().x1 + 1, ink.runs.front().y + 1};
    for (const detail::TextInk::Run& run : ink.runs) {
        bounds.left = std::min<int32_t>(bounds.left, run.x0);
        bounds.top = std::min<int32_t>(bounds.top, run.y);
        bounds.right = std::max<int32_t>(bounds.right, run.x1 + 1);
        bounds.bottom = std::max<int32_t>(bounds.bottom, run.y + 1);
    }
    return bounds;
}

int32_t DeviceContext::drawText(std::string_view text, Rect& rect, uint32_t flags) {
    if (!textAvailable()) return 0;
    QImage* target = surface_ ? surface_->image() : nullptr;
    if (oneLine(text, flags) && (target || (flags & TextCalcRect))) {
        const detail::TextInk& ink = detail::fontEntry(font_).ink(text);
        if (flags & TextCalcRect) {
            rect.right = rect.left + ink.width;
            rect.bottom = rect.top + ink.height;
            return ink.height;
        }
        Rect clip = clipBox();
        if (!(flags & TextNoClip)) clip = intersect(clip, rect);
        if (!clip.empty())
            drawLine(*target, ink, rect, flags, clip, detail::toPixel(textColour_),
                     backgroundMode_ == BackgroundMode::Opaque, detail::toPixel(backgroundColour_));
        return ink.height;
    }
    const QFont font = qtFont(font_);
    const QFontMetrics metrics(font);
    const QString string = detail::drawnText(text);
    const QRect box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (flags & TextCalcRect) {
        QRect needed;
        if (flags & TextSingleLine || !(flags & TextWordBreak)) {
            needed = QRect(rect.left, rect.top, metrics.horizontalAdvance(string), metrics.height());
        } else {
            needed = metrics.boundingRect(QRect(rect.left, rect.top, box.width(), 1 << 20),
                                          qtFlags(flags), string);
            needed.moveTopLeft(QPoint(rect.left, rect.top));
        }
        rect.right = rect.left + needed.width();
        rect.bottom = rect.top + needed.height();
        return needed.height();
    }
    if (!surface_) return 0;
    QPainter own;
    QPainter* painter = surface_->painter();
    if (QImage* image = surface_->image()) {
        if (!own.begin(image)) return 0;
        painter = &own;
    }
    if (!painter) return 0;
    Rect clip = clipBox();
    if (!(flags & TextNoClip)) clip = intersect(clip, rect);
    if (clip.empty()) return metrics.height();
    const bool opaque = backgroundMode_ == BackgroundMode::Opaque;
    int qflags = qtFlags(flags);
    std::optional<QRectF> reach;
    if (painter == &own) {
        detail::clipPainterTo(own, clip.left, clip.top, clip.right, clip.bottom);
    } else {
        if (const std::optional<LinePlace> place = placeLine(*painter, font, font_, text, string, box, flags, opaque))
            reach = inkReach(opaque ? place->ink.united(place->line) : place->ink);
        // The painter keeps text larger than its box to the box (with a
        // clip and a restore of its own); the clip of the call, where the
        // text needs one, lies inside the box already.
        if (!(flags & TextNoClip)) qflags |= Qt::TextDontClip;
    }
    QRect drawn;
    {
        // Without a clip of its own the call changes the pen and the font
        // alone, which every call that uses them sets.
        std::optional<detail::PainterCall> call;
        if (painter != &own) call.emplace(*painter, surface_->painterClip(), clip, reach ? &*reach : nullptr);
        const Qt::BGMode holderMode = painter->backgroundMode();
        const QBrush holderBackground = painter->background();
        if (painter->font() != font) painter->setFont(font);
        // Text takes the pen's colour alone.
        const QColor colour = qtColour(textColour_);
        const QPen& pen = painter->pen();
        if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color() != colour)
            painter->setPen(colour);
        if (opaque) {
            painter->setBackgroundMode(Qt::OpaqueMode);
            painter->setBackground(QBrush(qtColour(backgroundColour_)));
        } else if (holderMode != Qt::TransparentMode) {
            painter->setBackgroundMode(Qt::TransparentMode);
        }
        painter->drawText(box, qflags, string, &drawn);
        if (painter->backgroundMode() != holderMode) painter->setBackgroundMode(holderMode);
        if (painter->background() != holderBackground) painter->setBackground(holderBackground);
    }
    return drawn.isNull() ? metrics.height() : drawn.height();
}

}  // namespace qv::gfx
