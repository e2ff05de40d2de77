/*
 * Checks that a picture recorded once and set as runs of pixels gives what drawing it in place
 * gives. RunRecorder::start() hands out a scratch context, the test draws on it, take() turns the
 * result into a PixelPicture, and setRuns() puts that on a canvas at an offset. start() can return
 * null, so the pointer is asserted before use.
 */
#include <gtest/gtest.h>

#include "platform/gfx/pixel_runs.h"
#include "tests/platform/gfx_fixture.h"

using namespace qv::gfx;
using qv::test::Canvas;
using qv::test::kBlue;
using qv::test::kRed;
using qv::test::kWhite;

namespace {

constexpr int32_t kGreen = 0x00FF00;

// A few shapes over each other, at (x, y).
void drawPicture(DeviceContext& dc, int32_t x, int32_t y) {
    dc.setPen({PenStyle::Solid, 1, kRed});
    dc.setBrush({BrushStyle::Solid, kBlue});
    dc.rectangle(x, y, x + 9, y + 7);
    // With its end pixel this line spans x - 2 to x + 12. Drawn at (6, 4) that is columns 4 to 18
    // of 24, clear of the margin of 2 passed to take().
    dc.line({PenStyle::Solid, 1, kGreen}, x - 2, y + 3, x + 12, y + 5, true);
    dc.setBrush({BrushStyle::Hollow, 0});
    dc.ellipse(x + 2, y + 1, x + 8, y + 6);
}

TEST(GfxPixelRuns, SetRunsGiveWhatDrawingThereGives) {
    RunRecorder recorder;
    DeviceContext* scratch = recorder.start(24, 16);
    ASSERT_NE(scratch, nullptr);
    drawPicture(*scratch, 6, 4);
    PixelPicture picture;
    ASSERT_TRUE(recorder.take(2, picture));
    EXPECT_FALSE(picture.runs.empty());
    // Wholly inside the clip, cut by it on every side, and wholly outside.
    const Rect clips[] = {{0, 0, 60, 40}, {23, 12, 30, 16}, {40, 30, 60, 40}};
    for (const Rect& clip : clips) {
        Canvas drawn(60, 40), copied(60, 40);
        drawn.dc().setClip(&clip);
        copied.dc().setClip(&clip);
        drawPicture(drawn.dc(), 21, 9);
        // The offset is the target minus the recorded place, here (15, 5).
        EXPECT_TRUE(setRuns(copied.dc(), picture, 21 - 6, 9 - 4));
        EXPECT_EQ(drawn.image(), copied.image()) << clip.left << "," << clip.top;
    }
}

TEST(GfxPixelRuns, SetRunsCopyWhateverTheRasterOperation) {
    RunRecorder recorder;
    DeviceContext* scratch = recorder.start(8, 8);
    ASSERT_NE(scratch, nullptr);
    scratch->setPixel(3, 3, kRed);
    PixelPicture picture;
    ASSERT_TRUE(recorder.take(1, picture));
    ASSERT_EQ(picture.runs.size(), 1u);
    Canvas canvas(8, 8);
    canvas.dc().setRasterOp(RasterOp::Xor);
    setRuns(canvas.dc(), picture, 1, -2);
    // Pixel (3, 3) moved by (1, -2) lands on (4, 1). Xor of red over white would have left
    // 0xFFFF00 instead.
    EXPECT_EQ(canvas.at(4, 1), kRed);
    EXPECT_EQ(canvas.count(kWhite), 63);
}

TEST(GfxPixelRuns, PixelsNearTheEdgeRefuseThePicture) {
    RunRecorder recorder;
    DeviceContext* scratch = recorder.start(10, 10);
    ASSERT_NE(scratch, nullptr);
    // Column 8 of 0 to 9 lies within a margin of 2 but outside a margin of 1, so the same drawing
    // is refused first and then taken.
    scratch->setPixel(8, 5, kRed);
    PixelPicture picture;
    EXPECT_FALSE(recorder.take(2, picture));
    EXPECT_TRUE(recorder.take(1, picture));
    // A fresh start is clear again.
    scratch = recorder.start(10, 10);
    ASSERT_NE(scratch, nullptr);
    EXPECT_TRUE(recorder.take(2, picture));
    EXPECT_TRUE(picture.runs.empty());
    EXPECT_EQ(recorder.start(0, 5), nullptr);
    EXPECT_EQ(recorder.start(5000, 5), nullptr);
}

}  // namespace
