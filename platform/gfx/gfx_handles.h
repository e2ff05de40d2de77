#pragma once

#include <cstdint>

#include "platform/gfx/gfx_types.h"

class QImage;
class QPainter;
class QRect;

namespace qv::gfx {

class DeviceContext;
class Surface;

// Device contexts and bitmaps behind the 32-bit ids of the platform's handle
// table, the form in which they cross the engine's interface.

// A bitmap of width x height pixels, opaque black.
QV_GFX_API int32_t createBitmap(int32_t width, int32_t height);
// A bitmap holding a copy of the image.
QV_GFX_API int32_t createBitmapFrom(const QImage& image);
// A surface that draws through a painter someone else holds open (a
// printer page, a PDF); the painter must outlive the handle.
QV_GFX_API int32_t createPainterSurface(QPainter* painter, int32_t width, int32_t height);
// Keeps what is drawn through a painter surface within `device` (device
// pixels; null: anywhere), as a printed page keeps to its content area. The
// surface sets the painter's clip from then on, as each call needs it.
QV_GFX_API void setPainterSurfaceClip(int32_t bitmap, const QRect* device);
// Every call through a painter surface clipped to its device context's clip
// and scoped with a save and restore, as when each set its own clip: the
// reference that the printed pages of the leaner calls are held to.
QV_GFX_API void setPainterCallsAlwaysClipped(bool always);
// A device context with nothing selected.
QV_GFX_API int32_t createDc();
// Selects a bitmap (0: none) into a device context; returns the bitmap that
// was selected before (0 for none).
QV_GFX_API int32_t selectBitmap(int32_t dc, int32_t bitmap);

// The objects behind ids, or null when the id is not of that kind. The
// pointers stay valid until the id is deleted.
QV_GFX_API DeviceContext* deviceContext(int32_t dc);
QV_GFX_API Surface* surface(int32_t bitmap);
QV_GFX_API QImage* bitmapImage(int32_t bitmap);
// The image a device context draws on, or null.
QV_GFX_API QImage* dcImage(int32_t dc);

// Deletes a device context or a bitmap id. A bitmap stays alive while a
// device context still has it selected.
QV_GFX_API bool deleteObject(int32_t id);

}  // namespace qv::gfx
