/*
 * These tests draw into an off-screen bitmap and compare single pixels with the expected colours.
 * Canvas owns the bitmap and the device context for the length of a test, starts with a white
 * picture and hands the finished one to saveTestImage when it goes. The drawing functions get only
 * the context's handle, while the checks read the picture behind it.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "app/core/util/drawing_utils.h"
#include "app/core/util/qb_colors.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/support/gui_support.h"

namespace {

using qv::app::QBColor;

struct Canvas {
    Canvas(int32_t w, int32_t h) {
        // The application object has to exist before the bitmap and the context are made.
        qv::test::ensureGuiApplication();
        bitmap = qv::gfx::createBitmap(w, h);
        dc = qv::gfx::createDc();
        old = qv::gfx::selectBitmap(dc, bitmap);
        image().fill(Qt::white);
    }
    ~Canvas() {
        qv::test::saveTestImage(image());
        // The old bitmap goes back into the context first, so that neither handle is deleted while
        // the two are still joined.
        qv::gfx::selectBitmap(dc, old);
        qv::gfx::deleteObject(dc);
        qv::gfx::deleteObject(bitmap);
    }
    QImage& image() { return *qv::gfx::bitmapImage(bitmap); }
    int32_t at(int32_t x, int32_t y) { return qv::test::colourAt(image(), x, y); }
    int32_t bitmap = 0, dc = 0, old = 0;
};

TEST(DrawingUtilities, SunkenFrameLines) {
    Canvas canvas(20, 20);
    const int32_t shadow = QBColor(8);
    qv::app::DrawSunkenFrame(canvas.dc, 2, 2, 15, 15, shadow);
    EXPECT_EQ(canvas.at(2, 2), shadow);    // line 1 and 2 start
    EXPECT_EQ(canvas.at(2, 14), shadow);   // line 2 ends at y2 - 1
    EXPECT_EQ(canvas.at(3, 3), 0);         // lines 3 and 4, black
    EXPECT_EQ(canvas.at(15, 10), QBColor(15));  // line 5, white
    EXPECT_EQ(canvas.at(8, 14), QBColor(15));   // line 6
    EXPECT_EQ(canvas.at(14, 8), shadow);   // line 7
    EXPECT_EQ(canvas.at(8, 13), shadow);   // line 8
    EXPECT_EQ(canvas.at(2, 15), QBColor(15));  // nothing below line 2's end
}

TEST(DrawingUtilities, ColourSwatchesRunInRows) {
    Canvas canvas(60, 30);
    // Six swatches from colour 0, four to a row, starting at 1, 1. Each step is 10 + 2 = 12 across
    // and 8 + 3 = 11 down, so swatch 4 starts at 1, 12. The checks look 4 pixels in, clear of the
    // outline.
    const qv::app::SwatchLayout layout{1, 1, 0, 6, 4, 2, 10, 2, 8, 3};
    qv::app::DrawColorSwatches(canvas.dc, layout);
    EXPECT_EQ(canvas.at(1, 1), QBColor(0));             // outline
    EXPECT_EQ(canvas.at(5, 5), QBColor(0));             // swatch 0 is black
    EXPECT_EQ(canvas.at(1 + 12 + 4, 5), QBColor(1));    // swatch 1 to the right
    EXPECT_EQ(canvas.at(1 + 36 + 4, 5), QBColor(3));    // swatch 3 ends the row
    EXPECT_EQ(canvas.at(5, 1 + 11 + 4), QBColor(4));    // swatch 4 starts row 2
    // A seventh swatch would start at 25, 12; the spot must still have the white of the empty
    // canvas.
    EXPECT_EQ(canvas.at(1 + 24 + 4, 1 + 11 + 4), 0xFFFFFF);  // only six swatches
}

}  // namespace
