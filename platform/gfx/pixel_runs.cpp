/*
 * Turns a small drawing into runs of equal pixels and sets those runs into other images.
 * RunRecorder::start hands out a context over a transparent surface, the caller draws through it,
 * and take scans the surface into a PixelPicture. setRuns then stores the pixels straight into the
 * target's image, with a plain loop when the moved picture lies inside the clip and a cutting one
 * otherwise.
 */
#include "platform/gfx/pixel_runs.h"

#include <algorithm>

#include "platform/gfx/device_context.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/surface.h"

namespace qv::gfx {
namespace {

constexpr int32_t kLargest = 1024;

// Drawn pixels are opaque: the cleared surface is not.
bool drawn(uint32_t pixel) { return (pixel >> 24) != 0; }

// Runs that may reach past the clip, each cut to it. Far-off places stay
// within 32 bits: whatever lies outside the clip is left out first.
void setClipped(const detail::Raster& raster, const std::vector<PixelRun>& runs, int32_t dx,
                int32_t dy) {
    const Rect& clip = raster.clip();
    for (const PixelRun& run : runs) {
        const int64_t y = static_cast<int64_t>(run.y) + dy;
        if (y < clip.top || y >= clip.bottom) continue;
        // A run 5..9 moved by -7 becomes -2..2; with the clip's left edge at 0 it is cut to 0..2,
        // three pixels.
        const int64_t x0 = std::max<int64_t>(static_cast<int64_t>(run.x0) + dx, clip.left);
        const int64_t x1 = std::min<int64_t>(static_cast<int64_t>(run.x1) + dx, clip.right - 1);
        if (x1 < x0) continue;
        std::fill_n(raster.row(static_cast<int32_t>(y)) + x0, x1 - x0 + 1, run.pixel);
    }
}

}  // namespace

bool setRuns(DeviceContext& dc, const PixelPicture& picture, int32_t dx, int32_t dy) {
    QImage* image = dc.surface() ? dc.surface()->image() : nullptr;
    if (!image) return false;
    const Rect clip = dc.clipBox();
    if (clip.empty() || picture.runs.empty()) return true;
    const detail::Raster raster(*image, clip, RasterOp::Copy);
    const Rect& b = picture.bounds;
    // Compared in 64 bits, so a large offset cannot wrap round; once this holds, the 32-bit sums
    // in the plain loop stay within the clip.
    const bool inside = static_cast<int64_t>(b.left) + dx >= clip.left &&
                        static_cast<int64_t>(b.right) + dx <= clip.right &&
                        static_cast<int64_t>(b.top) + dy >= clip.top &&
                        static_cast<int64_t>(b.bottom) + dy <= clip.bottom;
    if (!inside) {
        setClipped(raster, picture.runs, dx, dy);
        return true;
    }
    // The usual case, the whole picture within the clip: no run is cut.
    for (const PixelRun& run : picture.runs) {
        uint32_t* p = raster.row(run.y + dy) + (run.x0 + dx);
        // x1 is included: a run 3..5 takes n through 2, 1, 0 and sets three pixels.
        for (int32_t n = run.x1 - run.x0; n >= 0; --n) *p++ = run.pixel;
    }
    return true;
}

RunRecorder::RunRecorder() = default;
RunRecorder::~RunRecorder() = default;

DeviceContext* RunRecorder::start(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return nullptr;
    if (!surface_ || width != width_ || height != height_) {
        surface_ = std::make_shared<Surface>(QImage(width, height, QImage::Format_ARGB32));
        width_ = width;
        height_ = height;
    }
    surface_->image()->fill(0u);
    // The new context replaces the one from the last start, whose pointer must not be used after
    // this.
    dc_ = std::make_unique<DeviceContext>();
    dc_->select(surface_);
    return dc_.get();
}

// After false the picture may hold the runs gathered so far, so use it only after true; an
// untouched surface gives true with no runs.
bool RunRecorder::take(int32_t margin, PixelPicture& picture) const {
    picture = {};
    if (!surface_) return false;
    const QImage& image = *surface_->image();
    Rect& b = picture.bounds;
    for (int32_t y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        const bool edgeRow = y < margin || y >= height_ - margin;
        for (int32_t x = 0; x < width_;) {
            if (!drawn(row[x])) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < width_ && row[x] == row[start]) ++x;
            // x is one past the run: with width 10 and margin 2, a run may cover columns 2 to 7
            // only.
            if (edgeRow || start < margin || x > width_ - margin) return false;
            b = picture.runs.empty() ? Rect{start, y, x, y + 1}
                                     : Rect{std::min(b.left, start), b.top, std::max(b.right, x), y + 1};
            picture.runs.push_back({y, start, x - 1, row[start]});
        }
    }
    return true;
}

}  // namespace qv::gfx
