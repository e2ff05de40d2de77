/*
 * Gives drawing tests a device context with a white bitmap selected into it. Drawing goes through
 * dc(), and image(), at() and count() read the same bitmap back.
 */
#pragma once

#include <QImage>

#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/support/gui_support.h"

namespace qv::test {

// A device context on a fresh white bitmap; both ids go with the object.
class Canvas {
public:
    Canvas(int32_t width, int32_t height) {
        bitmap = gfx::createBitmap(width, height);
        dcId = gfx::createDc();
        gfx::selectBitmap(dcId, bitmap);
        clear(0xFFFFFF);
    }
    // The picture is saved while the bitmap still exists, and the context goes before the bitmap
    // selected into it.
    ~Canvas() {
        saveTestImage(image());
        gfx::deleteObject(dcId);
        gfx::deleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    gfx::DeviceContext& dc() { return *gfx::deviceContext(dcId); }
    QImage& image() { return *gfx::bitmapImage(bitmap); }
    // Red sits in the lowest byte of a colour and blue in the third, so 0x0000FF is red.
    void clear(int32_t colour) { image().fill(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)); }
    int32_t at(int32_t x, int32_t y) { return colourAt(image(), x, y); }
    int32_t count(int32_t colour) { return countColour(image(), colour); }
    void save(const std::string& name) { saveImage(image(), name); }

    int32_t bitmap = 0;
    int32_t dcId = 0;
};

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;

}  // namespace qv::test
