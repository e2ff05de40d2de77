/*
 * Draws a shape in white into an off-screen bitmap the size of its box, then walks from lit pixel
 * to lit pixel and records the places where the direction changes. TraceOutline moves the shape to
 * the bitmap's origin for drawing and adds the offset back to each recorded point. TraceBitmap
 * owns the drawing handles, and Visited stops the walk from using a pixel twice, which is also
 * what makes it end. Ellipses within five percent of round skip the trace and become circles.
 */
#include "app/dxf/dxf_outline.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "engine/rungcore/render_primitives.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

constexpr int32_t kWhite = 0x00FFFFFF;
// Beyond this many pixels a shape is too large to trace (a box of int16
// corners could ask for gigabytes).
constexpr int64_t kLargestTrace = 64LL * 1024 * 1024;

void orderCorners(SYMBOLDRAW& s) {
    if (s.X1 > s.X2) std::swap(s.X1, s.X2);
    if (s.Y1 > s.Y2) std::swap(s.Y1, s.Y2);
}

// A bitmap of the shape in white on black, freed on every way out.
class TraceBitmap {
public:
    TraceBitmap(int32_t width, int32_t height) : width_(width), height_(height) {
        dc_ = gfx::createDc();
        bitmap_ = gfx::createBitmap(width, height);
        gfx::selectBitmap(dc_, bitmap_);
    }
    ~TraceBitmap() {
        // Takes the bitmap out of the device context first, so that neither handle is deleted
        // while the two are still joined.
        gfx::selectBitmap(dc_, 0);
        gfx::deleteObject(dc_);
        gfx::deleteObject(bitmap_);
    }
    // A copy would delete the same two handles a second time.
    TraceBitmap(const TraceBitmap&) = delete;
    TraceBitmap& operator=(const TraceBitmap&) = delete;

    void draw(const SYMBOLDRAW& s, int32_t corner) {
        // Clears the bitmap to black, so that just the pixels of the shape pass the test in
        // white().
        RECTANGLEFILLABS(dc_, 0, 0, width_ - 1, height_ - 1, 0, 0, 0, 1);
        switch (s.Type) {
        case 5: case 6: case 17: case 18: ELLIPSEABS(dc_, s.X1, s.Y1, s.X2, s.Y2, kWhite, 0, 1); break;
        case 7: ARCABS(dc_, s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, s.X4, s.Y4, kWhite, 0, 1, 0); break;
        case 8: case 9: case 19: case 20:
            ROUNDRECTABS(dc_, s.X1, s.Y1, s.X2, s.Y2, corner, corner, kWhite, 0, 1);
            break;
        default: break;
        }
        // The image is borrowed and not freed here; until draw() has set it, white() returns
        // false.
        image_ = gfx::dcImage(dc_);
    }

    bool white(int32_t x, int32_t y) const {
        if (!image_ || x < 0 || y < 0 || x >= width_ || y >= height_ || x >= image_->width() || y >= image_->height())
            return false;
        // The mask drops the alpha byte. Pure white alone counts, so a shaded pixel would be taken
        // as unlit.
        return (image_->pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
    }

private:
    int32_t width_, height_;
    int32_t dc_ = 0, bitmap_ = 0;
    const QImage* image_ = nullptr;
};

// One flag per pixel with a margin of one all round.
class Visited {
public:
    // Columns -1 to width + 1 have a flag, which covers a start at x = width and its right-hand
    // neighbour. With width 10 the stride is 13, and pixel (0, 0) has index 14.
    Visited(int32_t width, int32_t height)
        : stride_(width + 3), flags_(static_cast<size_t>(width + 3) * static_cast<size_t>(height + 3), 0) {}
    bool at(int32_t x, int32_t y) const { return flags_[index(x, y)] != 0; }
    void mark(int32_t x, int32_t y) { flags_[index(x, y)] = 1; }

private:
    size_t index(int32_t x, int32_t y) const {
        return static_cast<size_t>(y + 1) * static_cast<size_t>(stride_) + static_cast<size_t>(x + 1);
    }
    int32_t stride_;
    std::vector<uint8_t> flags_;
};

// East first, then clockwise (y grows downwards).
constexpr int32_t kSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

void writeTrace(DxfWriter& out, const SYMBOLDRAW& shape, int32_t startX, int32_t startY, bool close, int32_t corner,
                std::string_view layer) {
    out.polyline(TraceOutline(shape, startX, startY, close, corner), layer);
}

}  // namespace

std::vector<DxfPoint> TraceOutline(const SYMBOLDRAW& shape, int32_t startX, int32_t startY, bool close,
                                   int32_t corner) {
    SYMBOLDRAW s = shape;
    orderCorners(s);
    const int32_t w = s.X2 - s.X1 + 1, h = s.Y2 - s.Y1 + 1;
    std::vector<DxfPoint> points;
    // The product is formed in 64 bits so that it cannot overflow before the comparison; a shape
    // over the limit yields an empty outline.
    if (static_cast<int64_t>(w) * h > kLargestTrace) return points;
    const int32_t ox = s.X1, oy = s.Y1;
    // Points 3 and 4 move along with the box, because an arc is drawn from them.
    s.X1 -= ox, s.X2 -= ox, s.X3 -= ox, s.X4 -= ox;
    s.Y1 -= oy, s.Y2 -= oy, s.Y3 -= oy, s.Y4 -= oy;

    TraceBitmap bitmap(w, h);
    bitmap.draw(s, corner);
    int32_t cx = startX, cy = startY;
    if (startX == -1 && startY == -1) {
        cx = 0, cy = 0;
        while (cx < w && !bitmap.white(cx, 0)) ++cx;
        if (cx >= w) return points;
    } else if (startX < 0 || startY < 0 || startX > w || startY > h) {
        return points;
    }
    Visited visited(w, h);
    visited.mark(cx, cy);
    const DxfPoint start{cx, cy};
    auto append = [&](int32_t x, int32_t y) { points.push_back({x + ox, y + oy}); };
    append(cx, cy);
    int32_t dx = 0, dy = 0;
    for (;;) {
        const int32_t px = cx, py = cy, dx0 = dx, dy0 = dy;
        bool found = false;
        // The first unvisited lit neighbour in the order of kSteps wins, whatever the direction so
        // far, so reordering that table changes the outlines.
        for (const auto& step : kSteps) {
            const int32_t nx = cx + step[0], ny = cy + step[1];
            if (!visited.at(nx, ny) && bitmap.white(nx, ny)) {
                dx = step[0], dy = step[1];
                found = true;
                break;
            }
        }
        if (!found) {
            // The walk ends where no unvisited lit neighbour is left; that pixel is recorded here
            // because no turn will add it.
            append(cx, cy);
            if (close) append(start.x, start.y);
            return points;
        }
        cx += dx, cy += dy;
        visited.mark(cx, cy);
        // The turn happened at the pixel just left, so that one is recorded. The direction starts
        // as (0, 0), so the first step counts as a turn: three lit pixels in a row from (0, 0)
        // give (0, 0), (0, 0), (2, 0), and (0, 0) again when closed.
        if (dx != dx0 || dy != dy0) append(px, py);
    }
}

void DxfEllipse(DxfWriter& out, const SYMBOLDRAW& shape, std::string_view layer) {
    SYMBOLDRAW s = shape;
    orderCorners(s);
    const int32_t w = s.X2 - s.X1 + 1, h = s.Y2 - s.Y1 + 1;
    const double ratio = static_cast<double>(w) / static_cast<double>(h);
    // A box from 10 to 30 both ways is 21 pixels wide and high, so it becomes a circle at (20, 20)
    // with radius 10. A box of 40 by 20 pixels has ratio 2.0 and is traced.
    if (ratio >= 0.95 && ratio <= 1.05) {
        const double radius = std::nearbyint(std::max(w, h) / 2.0);  // a half to the even number
        out.circle(s.X1 + (s.X2 - s.X1) / 2, s.Y1 + (s.Y2 - s.Y1) / 2, radius, layer);
        return;
    }
    writeTrace(out, s, -1, -1, true, 0, layer);
}

void DxfRoundedBox(DxfWriter& out, const SYMBOLDRAW& shape, int32_t corner, std::string_view layer) {
    // The corners may come in either order, since TraceOutline sorts its own copy.
    writeTrace(out, shape, -1, -1, true, corner, layer);
}

void DxfArcOutline(DxfWriter& out, const SYMBOLDRAW& shape, std::string_view layer) {
    SYMBOLDRAW s = shape;
    orderCorners(s);
    // The start is point 4 relative to the box corner, which is why the corners are sorted first.
    // The outline stays open.
    writeTrace(out, s, s.X4 - s.X1, s.Y4 - s.Y1, false, 0, layer);
}

}  // namespace qv::app
