/*
 * Creates, looks up and deletes the surfaces and device contexts kept in the handle table. An id
 * is turned back into a shared pointer by its kind, and the calls check for null before using the
 * object. A context shares ownership of its selected surface with the table, which lets a bitmap's
 * id be deleted while the context still draws on it.
 */
#include "platform/gfx/gfx_handles.h"

#include <QImage>

#include "platform/gfx/device_context.h"
#include "platform/gfx/surface.h"
#include "platform/handles/handle_table.h"

namespace qv::gfx {
namespace {

// A device context with the id of the bitmap it has selected.
struct DcEntry {
    DeviceContext dc;
    int32_t bitmap = 0;
};

std::shared_ptr<DcEntry> dcEntry(int32_t id) {
    return HandleTable::get<DcEntry>(id, HandleKind::DeviceContext);
}

}  // namespace

int32_t createBitmap(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) return 0;
    // QImage leaves the pixels of a new image uninitialised.
    image.fill(0xFF000000u);
    return HandleTable::add(HandleKind::Bitmap, std::make_shared<Surface>(std::move(image)));
}

int32_t createBitmapFrom(const QImage& image) {
    if (image.isNull()) return 0;
    return HandleTable::add(HandleKind::Bitmap, std::make_shared<Surface>(image.copy()));
}

int32_t createPainterSurface(QPainter* painter, int32_t width, int32_t height) {
    if (!painter) return 0;
    return HandleTable::add(HandleKind::Bitmap, std::make_shared<Surface>(painter, width, height));
}

void setPainterSurfaceClip(int32_t bitmap, const QRect* device) {
    const auto chosen = HandleTable::get<Surface>(bitmap, HandleKind::Bitmap);
    // An image surface has no painter, so the call passes it by.
    if (chosen && chosen->painter()) chosen->painterClip().setHolder(*chosen->painter(), device);
}

int32_t createDc() { return HandleTable::add(HandleKind::DeviceContext, std::make_shared<DcEntry>()); }

int32_t selectBitmap(int32_t dc, int32_t bitmap) {
    const auto entry = dcEntry(dc);
    if (!entry) return 0;
    auto chosen = HandleTable::get<Surface>(bitmap, HandleKind::Bitmap);
    // An unknown id other than 0 leaves the selection alone; the 0 returned looks the same as no
    // bitmap selected before.
    if (bitmap != 0 && !chosen) return 0;
    // The surface select returns is dropped here, which frees it if nothing else shares it any
    // more.
    entry->dc.select(std::move(chosen));
    return std::exchange(entry->bitmap, bitmap);
}

DeviceContext* deviceContext(int32_t dc) {
    const auto entry = dcEntry(dc);
    return entry ? &entry->dc : nullptr;
}

Surface* surface(int32_t bitmap) { return HandleTable::get<Surface>(bitmap, HandleKind::Bitmap).get(); }

QImage* bitmapImage(int32_t bitmap) {
    Surface* s = surface(bitmap);
    return s ? s->image() : nullptr;
}

QImage* dcImage(int32_t dc) {
    DeviceContext* context = deviceContext(dc);
    return context && context->surface() ? context->surface()->image() : nullptr;
}

bool deleteObject(int32_t id) {
    const HandleKind kind = HandleTable::kindOf(id);
    // Ids of other kinds are refused here, so they cannot be released by way of the drawing
    // interface.
    if (kind != HandleKind::DeviceContext && kind != HandleKind::Bitmap) return false;
    return HandleTable::release(id);
}

}  // namespace qv::gfx
