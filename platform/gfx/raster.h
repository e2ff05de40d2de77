#pragma once

#include <algorithm>
#include <cstdint>

#include <QImage>

#include "platform/gfx/gfx_types.h"

namespace qv::gfx::detail {

// Colours of the window system (0x00BBGGRR) as opaque image pixels and back.
inline uint32_t toPixel(Colour colour) {
    const auto c = static_cast<uint32_t>(colour);
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

inline Colour toColour(uint32_t pixel) {
    return static_cast<Colour>(((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu));
}

inline void combine(uint32_t* p, uint32_t colour, RasterOp op) {
    switch (op) {
        case RasterOp::Copy: *p = colour; break;
        case RasterOp::Xor: *p = (*p ^ colour) | 0xFF000000u; break;
        case RasterOp::Invert: *p = ~*p | 0xFF000000u; break;
        case RasterOp::And: *p &= colour; break;
    }
}

constexpr qsizetype kLongRun = 64;

// n pixels of one colour. Long runs go through the C library's copies,
// which store far more than a pixel at a time: a colour of four like bytes
// (white, the usual background) as bytes, any other by doubling what is
// already filled.
void fillLongRun(uint32_t* p, qsizetype n, uint32_t colour);
inline void fillPixels(uint32_t* p, qsizetype n, uint32_t colour) {
    if (n < kLongRun) {
        std::fill_n(p, n, colour);
        return;
    }
    fillLongRun(p, n, colour);
}

// Writes into an image inside a clip box (exclusive right and bottom, within
// the image) with one raster operation.
class Raster {
public:
    Raster(QImage& image, const Rect& clip, RasterOp op)
        : bits_(image.bits()), stride_(image.bytesPerLine() / 4), clip_(clip), op_(op) {}

    const Rect& clip() const { return clip_; }
    bool inside(int32_t x, int32_t y) const { return clip_.contains(x, y); }
    uint32_t* row(int32_t y) const {
        return reinterpret_cast<uint32_t*>(bits_) + static_cast<qsizetype>(y) * stride_;
    }

    void plot(int32_t x, int32_t y, uint32_t colour) const {
        if (inside(x, y)) combine(row(y) + x, colour, op_);
    }

    // Pixels x0..x1 of row y, both included.
    void span(int32_t y, int32_t x0, int32_t x1, uint32_t colour) const {
        if (y < clip_.top || y >= clip_.bottom) return;
        x0 = std::max(x0, clip_.left);
        x1 = std::min(x1, clip_.right - 1);
        if (x1 < x0) return;
        uint32_t* p = row(y) + x0;
        if (op_ == RasterOp::Copy) {
            fillPixels(p, x1 - x0 + 1, colour);
            return;
        }
        for (int32_t x = x0; x <= x1; ++x, ++p) combine(p, colour, op_);
    }

    // A span where each pixel is asked for its colour; `paint` returns false
    // to leave a pixel alone.
    template <class ColourOf>
    void spanWith(int32_t y, int32_t x0, int32_t x1, ColourOf colourOf) const {
        if (y < clip_.top || y >= clip_.bottom) return;
        x0 = std::max(x0, clip_.left);
        x1 = std::min(x1, clip_.right - 1);
        uint32_t* r = row(y);
        for (int32_t x = x0; x <= x1; ++x) {
            uint32_t colour = 0;
            if (colourOf(x, y, colour)) combine(r + x, colour, op_);
        }
    }

private:
    uchar* bits_;
    qsizetype stride_;
    Rect clip_;
    RasterOp op_;
};

// A solid one-pixel line without its end point. Lines along a row or a
// column, most of what is drawn, are set here; others step along.
void solidThinSlantedLine(const Raster& raster, uint32_t colour, Point from, Point to);
inline void solidThinLine(const Raster& raster, uint32_t colour, RasterOp op, Point from, Point to) {
    if (from.y == to.y) {
        if (from.x == to.x) return;
        const int32_t last = to.x > from.x ? to.x - 1 : to.x + 1;
        raster.span(from.y, std::min(from.x, last), std::max(from.x, last), colour);
        return;
    }
    if (from.x != to.x) {
        solidThinSlantedLine(raster, colour, from, to);
        return;
    }
    const Rect& clip = raster.clip();
    if (from.x < clip.left || from.x >= clip.right) return;
    const int32_t last = to.y > from.y ? to.y - 1 : to.y + 1;
    const int32_t top = std::max(std::min(from.y, last), clip.top);
    const int32_t bottom = std::min(std::max(from.y, last), clip.bottom - 1);
    for (int32_t y = top; y <= bottom; ++y) combine(raster.row(y) + from.x, colour, op);
}

// One-pixel pen styles: runs of drawn and skipped pixels, repeated.
struct StylePattern {
    const uint8_t* runs = nullptr;
    int32_t count = 0;
    int32_t period = 0;

    bool solid() const { return count == 0; }
    bool drawn(int32_t step) const {
        if (solid()) return true;
        int32_t at = step % period;
        for (int32_t i = 0; i < count; ++i) {
            if (at < runs[i]) return (i % 2) == 0;
            at -= runs[i];
        }
        return true;
    }
};

StylePattern patternOf(const Pen& pen);

// The diagonal-cross hatch: both diagonals of every 8 x 8 cell, from the
// surface's origin.
inline bool onDiagonalCross(int32_t x, int32_t y) {
    return ((x - y) & 7) == 0 || ((x + y) & 7) == 7;
}

}  // namespace qv::gfx::detail
