#include <algorithm>

#include "engine/render/primitives.h"
#include "engine/rungcore/render_editing_aids.h"

using namespace rungcore::render;

namespace {

// One edge walked in runs: the line always starts at the edge's start and
// reaches to one pixel before the end of the last run whose strip (one
// pixel either side) meets the clip.
void edgeInRuns(DeviceContext& dc, bool vertical, int32_t at, int32_t start, int32_t end,
                int32_t run, const RUNGCORE_RECT& clip) {
    if (run < 1) run = std::max(end - start, 1);
    if (vertical) {
        dc.moveTo(at, start);
    } else {
        dc.moveTo(start, at);
    }
    for (int64_t a = start; a < end; a += run) {
        const auto from = static_cast<int32_t>(a);
        const auto to = static_cast<int32_t>(std::min<int64_t>(a + run, end));
        const RUNGCORE_RECT strip = vertical ? RUNGCORE_RECT{at - 1, from, at + 2, to}
                                             : RUNGCORE_RECT{from, at - 1, to, at + 2};
        if (!meetsClip(strip, clip)) continue;
        if (vertical) {
            dc.lineTo(at, to - 1);
        } else {
            dc.lineTo(to - 1, at);
        }
    }
}

}  // namespace

RUNGCORE_API void RECTANGLEABSWITHLINES(int32_t hDC, int32_t x1, int32_t y1, int32_t x2,
                                        int32_t y2, int32_t runLength, int32_t colour,
                                        int32_t penStyle, int32_t penWidth,
                                        const RUNGCORE_RECT* clip) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc || !clip) return;
    ScopedPen pen(*dc, penStyle, penStyle == 0 ? penWidth : 0, colour);
    edgeInRuns(*dc, true, x1, y1, y2, runLength, *clip);
    edgeInRuns(*dc, true, x2, y1, y2, runLength, *clip);
    edgeInRuns(*dc, false, y1, x1, x2, runLength, *clip);
    edgeInRuns(*dc, false, y2, x1, x2, runLength, *clip);
}
