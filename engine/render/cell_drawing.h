#pragma once

#include <cstdint>
#include <string>

#include "engine/render/render_access.h"

namespace rungcore::render {

// The single drawing operations of the cell pass (the print pass and the
// program use them as well). Boxes are symbol boxes, inclusive.
void drawPlainLine(DeviceContext& dc, const SYMBOLSIZE& s, int32_t layer, const RUNGCORE_RECT& box,
                   int32_t colour, int32_t style);
// Where a connecting line runs, its end left out: HL (VL) pixels outside
// the box, C fewer when shortened. Inline, as the last sweep of a pass asks
// for two a cell.
inline qv::gfx::DeviceContext::Segment connectingLine(const SYMBOLSIZE& s, int32_t layer,
                                                      const RUNGCORE_RECT& box, bool shortened,
                                                      bool rightBottom) {
    const int32_t a = shortened ? s.CenterOfs : 0;
    const int32_t c = s.CenterOfs;
    if (layer != 0) {
        const int32_t y = box.Top + c;
        return rightBottom ? qv::gfx::DeviceContext::Segment{box.Right + 1, y,
                                                             box.Right + s.HorizLine - a + 1, y}
                           : qv::gfx::DeviceContext::Segment{box.Left - 1, y,
                                                             box.Left + a - s.HorizLine - 1, y};
    }
    const int32_t x = box.Left + c;
    return rightBottom ? qv::gfx::DeviceContext::Segment{x, box.Bottom + 1, x,
                                                         box.Bottom + s.VertLine - a + 1}
                       : qv::gfx::DeviceContext::Segment{x, box.Top - 1, x,
                                                         box.Top + a - s.VertLine - 1};
}
// A colour of -1 keeps the pen that is selected.
void drawConnectingLine(DeviceContext& dc, const SYMBOLSIZE& s, int32_t layer,
                        const RUNGCORE_RECT& box, int32_t colour, bool shortened, int32_t style,
                        bool rightBottom);
void drawExtraLines(DeviceContext& dc, const SYMBOLSIZE& s, int32_t power, int32_t stubBits,
                    int32_t rung, int32_t layer, int32_t col, const RUNGCORE_RECT& box,
                    int32_t colourIndex, int32_t extension, int32_t scheme);
// The id written inside a power point's box, in the colours of `scheme`.
void drawPowerPointId(DeviceContext& dc, const RUNGCORE_RECT& box, int32_t rung, int32_t layer,
                      int32_t col, float zoom, int32_t scheme = 0);
void drawRungNumberText(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& box,
                        int32_t number, int32_t scheme);
void drawContactLocationList(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& box,
                             const RUNGCORE_RECT& area, const std::string& list, int32_t scheme);
bool cellHighlighted(int32_t group, int32_t type, int32_t cellGroup, int32_t classType);
void updateSymbolTestSpots(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip,
                           const DISPLAY& d, const SYMBOLSIZE& s, int32_t xScroll,
                           int32_t yScroll, int32_t clipToBox);

}  // namespace rungcore::render
