/*
 * Sets up a surface either on its own ARGB32 image, whose size it reads after any conversion, or
 * on a caller's painter with a given size.
 */
#include "platform/gfx/surface.h"

namespace qv::gfx {

Surface::Surface(QImage image)
    : image_(image.format() == QImage::Format_ARGB32
                 ? std::move(image)
                 : image.convertToFormat(QImage::Format_ARGB32)),
      width_(image_.width()),
      height_(image_.height()) {}

Surface::Surface(QPainter* painter, int32_t width, int32_t height)
    : painter_(painter), painterClip_(std::make_unique<detail::PainterClip>(*painter)), width_(width), height_(height) {}

}  // namespace qv::gfx
