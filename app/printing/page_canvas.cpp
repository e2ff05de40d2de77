/*
 * Lets engine drawing land on a caller's painter, through a graphics surface and a device context
 * that live as long as the canvas. SetMapping scales by the painter's world transform, SetClip
 * limits the surface. The painter's state is saved at the start and restored at the end, so saves
 * made in between must be balanced.
 */
#include "app/printing/page_canvas.h"

#include <QPainter>
#include <algorithm>

#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

// Logical coordinates of a page never reach this far.
constexpr int32_t kLogicalExtent = 32767;

}  // namespace

PageCanvas::PageCanvas(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    surface_ = gfx::createPainterSurface(&painter_, kLogicalExtent, kLogicalExtent);
    dc_ = gfx::createDc();
    gfx::selectBitmap(dc_, surface_);
}

PageCanvas::~PageCanvas() {
    // The context lets go of the surface before both are deleted.
    gfx::selectBitmap(dc_, 0);
    gfx::deleteObject(dc_);
    gfx::deleteObject(surface_);
    painter_.restore();
}

void PageCanvas::SetMapping(int32_t windowWidth, int32_t windowHeight, int32_t viewportWidth, int32_t viewportHeight) {
    double fx = windowWidth > 0 ? static_cast<double>(viewportWidth) / windowWidth : 1.0;
    double fy = windowHeight > 0 ? static_cast<double>(viewportHeight) / windowHeight : 1.0;
    factor_ = std::min(fx, fy);
    if (factor_ <= 0) factor_ = 1.0;
    painter_.setWorldTransform(QTransform::fromScale(factor_, factor_));
}

void PageCanvas::SetClip(const QRect& device) { gfx::setPainterSurfaceClip(surface_, &device); }

}  // namespace qv::app
