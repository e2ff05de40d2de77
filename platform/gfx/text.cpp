#include <QFontMetrics>
#include <QPainter>

#include "platform/gfx/device_context.h"
#include "platform/gfx/fonts.h"
#include "platform/gfx/surface.h"
#include "platform/text/cp1252.h"

namespace qv::gfx {
namespace {

QString fromEngineText(std::string_view text) {
    return QString::fromStdString(cp1252ToUtf8(text));
}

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

}  // namespace

Size DeviceContext::textExtent(std::string_view text) {
    if (!textAvailable()) return {};
    const QFontMetrics metrics(qtFont(font_));
    return {metrics.horizontalAdvance(fromEngineText(text)), metrics.height()};
}

int32_t DeviceContext::drawText(std::string_view text, Rect& rect, uint32_t flags) {
    if (!textAvailable()) return 0;
    const QFont font = qtFont(font_);
    const QFontMetrics metrics(font);
    const QString string = fromEngineText(text);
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
    painter->save();
    Rect clip = clipBox();
    if (!(flags & TextNoClip)) clip = intersect(clip, rect);
    painter->setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    painter->setFont(font);
    painter->setPen(qtColour(textColour_));
    if (backgroundMode_ == BackgroundMode::Opaque) {
        painter->setBackgroundMode(Qt::OpaqueMode);
        painter->setBackground(QBrush(qtColour(backgroundColour_)));
    } else {
        painter->setBackgroundMode(Qt::TransparentMode);
    }
    QRect drawn;
    if (!clip.empty()) painter->drawText(box, qtFlags(flags), string, &drawn);
    painter->restore();
    return drawn.isNull() ? metrics.height() : drawn.height();
}

}  // namespace qv::gfx
