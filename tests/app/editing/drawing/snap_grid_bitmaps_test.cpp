/*
 * Sets the snap grid's colour and spacing, rebuilds its bitmaps, then checks their sizes against
 * the panes and counts grid-coloured pixels in window 0's bitmap.
 */
#include <QImage>

#include "app/core/util/qb_colors.h"
#include "app/editing/drawing/snap_grid_bitmaps.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/app/editing/drawing/drawing_fixture.h"

namespace {

using qv::test::DrawingTest;
using qv::app::QBColor;

class SnapGridBitmaps : public DrawingTest {
protected:
    // Pixels of the colour in window 0's grid bitmap.
    int dotsOf(int32_t bgr) {
        BITMAPOBJECT grid{};
        GETSNAPGRIDBITMAPSTRUCTURE(0, &grid);
        const QImage* image = qv::gfx::bitmapImage(grid.hBitmap);
        // Not 0, so that a missing image can't pass the check for no dots.
        if (!image) return -1;
        // The colour holds red in its lowest byte, QRgb in its third: 0x000080 becomes qRgb(128,
        // 0, 0). The alpha of 255 that qRgb adds is masked off below.
        const QRgb wanted = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
        int count = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                if ((image->pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) ++count;
        return count;
    }
};

TEST_F(SnapGridBitmaps, TheyAreAsLargeAsThePanesAndHoldTheGridsDots) {
    SETSNAPGRIDCOLOR(QBColor(4));
    SETSNAPGRIDVALUEX(10);
    SETSNAPGRIDVALUEY(10);
    qv::app::RebuildSnapGridBitmaps(*app);
    EXPECT_EQ(GETSNAPGRIDBITMAPWIDTH(0), pane(0)->width());
    EXPECT_EQ(GETSNAPGRIDBITMAPHEIGHT(0), pane(0)->height());
    EXPECT_EQ(GETSNAPGRIDBITMAPWIDTH(1), pane(1)->width());
    EXPECT_GT(dotsOf(QBColor(4)), 0);
    // Rebuilt for a grid too fine to show: no dots.
    SETSNAPGRIDVALUEX(2);
    SETSNAPGRIDVALUEY(2);
    qv::app::RebuildSnapGridBitmaps(*app);
    // The colour is unchanged, so only the spacing can account for the lost dots.
    EXPECT_EQ(dotsOf(QBColor(4)), 0);
}

}  // namespace
