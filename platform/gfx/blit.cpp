/*
 * Copies or fills a rectangle of pixels on a device context's surface. The request is first cut to
 * what the source holds, then to the clip box, with the source origin moved along each time. What
 * remains goes either through the surface's painter, when it has one, or row by row into its
 * 32-bit image. The row order and a spare row buffer keep a copy within one image from reading
 * pixels it has already changed.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include <QPainter>

#include "platform/gfx/backend.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/surface.h"

namespace qv::gfx {
namespace {

void combineRow(uint32_t* dst, const uint32_t* src, int32_t n, BlitOp op, uint32_t pattern) {
    switch (op) {
        // memmove, since both rows may overlap when an image is copied onto itself.
        case BlitOp::SourceCopy: std::memmove(dst, src, static_cast<size_t>(n) * 4); break;
        case BlitOp::SourceAnd:
            for (int32_t i = 0; i < n; ++i) dst[i] &= src[i];
            break;
        case BlitOp::SourceInvert:
            // The exclusive or of two opaque pixels clears the alpha byte (FF ^ FF = 0), so it is
            // set again.
            for (int32_t i = 0; i < n; ++i) dst[i] = (dst[i] ^ src[i]) | 0xFF000000u;
            break;
        case BlitOp::SourcePaint:
            for (int32_t i = 0; i < n; ++i) dst[i] |= src[i];
            break;
        case BlitOp::DestinationInvert:
            for (int32_t i = 0; i < n; ++i) dst[i] = ~dst[i] | 0xFF000000u;
            break;
        case BlitOp::PatternCopy: std::fill_n(dst, n, pattern); break;
        case BlitOp::Blackness: std::fill_n(dst, n, 0xFF000000u); break;
        case BlitOp::Whiteness: std::fill_n(dst, n, 0xFFFFFFFFu); break;
    }
}

bool needsSource(BlitOp op) {
    return op == BlitOp::SourceCopy || op == BlitOp::SourceAnd || op == BlitOp::SourceInvert ||
           op == BlitOp::SourcePaint;
}

}  // namespace

bool DeviceContext::bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, DeviceContext* source,
                           int32_t sx, int32_t sy, BlitOp op) {
    if (!surface_ || w <= 0 || h <= 0) return false;
    const bool withSource = needsSource(op);
    const QImage* sourceImage = nullptr;
    if (withSource) {
        if (!source || !source->surface_ || !source->surface_->image()) return false;
        sourceImage = source->surface_->image();
        // Only the part that the source holds is copied.
        const int32_t cutLeft = std::max(0, -sx);
        // A source origin left of or above the image shifts the target by the same amount: x = 5,
        // sx = -3, w = 10 becomes x = 8, sx = 0, w = 7.
        const int32_t cutTop = std::max(0, -sy);
        x += cutLeft, sx += cutLeft, w -= cutLeft;
        y += cutTop, sy += cutTop, h -= cutTop;
        w = std::min(w, sourceImage->width() - sx);
        h = std::min(h, sourceImage->height() - sy);
    }
    Rect target = intersect(Rect{x, y, x + w, y + h}, clipBox());
    // Nothing left to draw counts as success; false is kept for bad arguments.
    if (target.empty()) return true;
    // The source follows what the clip took off: with x = 10 and a clip starting at 15, sx grows
    // by 5.
    sx += target.left - x;
    sy += target.top - y;
    const int32_t n = target.right - target.left;

    if (QPainter* painter = surface_->painter()) {
        const QRectF reach(target.left, target.top, n, target.bottom - target.top);
        // Named so that it lives until the return; a temporary would end before the drawing it
        // sets the clip for.
        const detail::PainterCall call(*painter, surface_->painterClip(), target, &reach);
        const QRect to(target.left, target.top, n, target.bottom - target.top);
        if (withSource) painter->drawImage(to, *sourceImage, QRect(sx, sy, to.width(), to.height()));
        else if (op == BlitOp::Whiteness) painter->fillRect(to, Qt::white);
        else if (op == BlitOp::Blackness) painter->fillRect(to, Qt::black);
        else if (op == BlitOp::PatternCopy) painter->fillRect(to, QColor(brush_.colour & 0xFF, (brush_.colour >> 8) & 0xFF, (brush_.colour >> 16) & 0xFF));
        return true;
    }

    QImage* image = surface_->image();
    const uint32_t pattern = detail::toPixel(brush_.colour);
    const bool sameImage = withSource && sourceImage == image;
    // Copying onto itself downwards walks the rows from the bottom.
    const bool upwards = sameImage && sy < target.top;
    std::vector<uint32_t> buffer;
    for (int32_t i = 0; i < target.bottom - target.top; ++i) {
        // Moving three rows from 0 to 1 handles 2, 1, 0; from the top, row 1 would be overwritten
        // before it is read.
        const int32_t row = upwards ? target.bottom - target.top - 1 - i : i;
        auto* dst = reinterpret_cast<uint32_t*>(image->scanLine(target.top + row)) + target.left;
        const uint32_t* src = nullptr;
        if (withSource) {
            src = reinterpret_cast<const uint32_t*>(sourceImage->constScanLine(sy + row)) + sx;
            // Combining pixel by pixel within one image could read results as source: with dst one
            // pixel right of src, writing dst[0] changes src[1]. A plain copy needs no buffer, as
            // memmove allows for overlap.
            if (sameImage && op != BlitOp::SourceCopy) {
                buffer.assign(src, src + n);
                src = buffer.data();
            }
        }
        combineRow(dst, src, n, op, pattern);
    }
    return true;
}

}  // namespace qv::gfx
