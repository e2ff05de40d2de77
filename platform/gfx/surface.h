#pragma once

#include <cstdint>
#include <memory>

#include <QImage>

#include "platform/gfx/gfx_types.h"
#include "platform/gfx/painter_clip.h"

class QPainter;

namespace qv::gfx {

// What a device context draws on: an image of 32-bit pixels that we
// rasterise into ourselves (windows, back buffers, bitmaps), or a painter
// that someone else holds open on any paint device (a printer, a PDF
// writer), through which the same calls draw as vector shapes.
class QV_GFX_API Surface {
public:
    // Takes the image over; any format is converted to 32-bit ARGB.
    explicit Surface(QImage image);
    // The painter stays the caller's and must outlive the surface.
    Surface(QPainter* painter, int32_t width, int32_t height);

    QImage* image() { return painter_ ? nullptr : &image_; }
    const QImage* image() const { return painter_ ? nullptr : &image_; }
    QPainter* painter() const { return painter_; }
    // The clip of the painter's calls; only with a painter.
    detail::PainterClip& painterClip() { return *painterClip_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    QImage image_;
    QPainter* painter_ = nullptr;
    std::unique_ptr<detail::PainterClip> painterClip_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace qv::gfx
