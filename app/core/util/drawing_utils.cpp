/*
 * Computes the rectangle around a set of rectangles, and draws palette swatches and a sunken frame
 * through the engine's line and rectangle calls. Nothing is kept between calls.
 */
#include "app/core/util/drawing_utils.h"

#include <algorithm>

#include "app/core/util/qb_colors.h"
#include "engine/rungcore.h"

namespace qv::app {

RUNGCORE_RECT UnionOfRects(const std::vector<RUNGCORE_RECT>& rects) {
    if (rects.empty()) return {};
    // The first rectangle counts even when empty: {0,0,0,0} followed by {10,10,20,20} gives
    // {0,0,20,20}.
    RUNGCORE_RECT result = rects.front();
    for (size_t i = 1; i < rects.size(); ++i) {
        const RUNGCORE_RECT& r = rects[i];
        // Both sides must be zero to be skipped; a rectangle with no width but some height still
        // widens the result.
        if (r.Left == r.Right && r.Top == r.Bottom) continue;
        result.Left = std::min(result.Left, r.Left);
        result.Top = std::min(result.Top, r.Top);
        result.Right = std::max(result.Right, r.Right);
        result.Bottom = std::max(result.Bottom, r.Bottom);
    }
    return result;
}

void DrawColorSwatches(int32_t hDC, const SwatchLayout& layout) {
    // A swatch is filled with the colour of its own index, so the cap keeps that index within 0 to
    // 15.
    const int32_t count = std::min<int32_t>(layout.ColorCount, 16);
    const int32_t perRow = std::max<int32_t>(layout.PerRow, 1);
    int32_t x = layout.XOrigin, y = layout.YOrigin;
    for (int32_t j = 0; j < count; ++j) {
        // With 4 per row, swatches 4, 8 and 12 begin new rows. The minimum of 1 above keeps the
        // remainder from dividing by zero.
        if (j > 0 && j % perRow == 0) {
            x = layout.XOrigin;
            y += layout.Height + layout.VerticalGap;
        }
        RECTANGLEFILLABS(hDC, x, y, x + layout.Width - 1, y + layout.Height - 1,
                         QBColor(layout.OutlineColor), QBColor(j), 0, 1);
        x += layout.Width + layout.HorizontalGap;
    }
}

// Dark lines at the top and left and light ones at the right and bottom give the sunken look, each
// with a second line one pixel inside. The right edge lies on x2, but the bottom edge lies on y2 -
// 1.
void DrawSunkenFrame(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t shadow) {
    const int32_t black = QBColor(0), white = QBColor(15);
    LINEABS(hDC, x1, y1, x2, y1, shadow, 0, 1);
    LINEABS(hDC, x1, y1, x1, y2 - 1, shadow, 0, 1);
    LINEABS(hDC, x1 + 2, y1 + 1, x2 - 1, y1 + 1, black, 0, 1);
    LINEABS(hDC, x1 + 1, y1 + 1, x1 + 1, y2 - 1, black, 0, 1);
    LINEABS(hDC, x2, y1, x2, y2 - 2, white, 0, 1);
    LINEABS(hDC, x1 + 1, y2 - 1, x2, y2 - 1, white, 0, 1);
    LINEABS(hDC, x2 - 1, y1 + 1, x2 - 1, y2 - 2, shadow, 0, 1);
    LINEABS(hDC, x1 + 1, y2 - 2, x2 - 1, y2 - 2, shadow, 0, 1);
}

}  // namespace qv::app
