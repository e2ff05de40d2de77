#pragma once

#include <QRectF>
#include <string_view>

#include "platform/gfx/gfx_types.h"

class QFont;
class QPaintDevice;
class QString;

namespace qv::gfx::detail {

// What a line of text measures in a font on a paint device, as the painter
// lays it out there: the box of its glyphs' ink (from the origin of the
// baseline's left end) and its advance, with the font's height. A page
// repeats the same words in many boxes, and each measure lays the text out
// again: they are kept per font, device and text.
class LineMeasures {
public:
    // `font` is `key` made a Qt font; `string` is `text` as Qt's.
    LineMeasures(const QFont& font, const Font& key, const QPaintDevice* device);

    qreal height() const;
    qreal ascent() const;
    QRectF ink(std::string_view text, const QString& string);
    qreal advance(std::string_view text, const QString& string);

private:
    struct Bucket;
    Bucket* bucket_;
};

}  // namespace qv::gfx::detail
