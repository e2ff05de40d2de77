/*
 * Draws the straight parts of a ladder cell: the line through an empty symbol place, the
 * connecting lines at its two ends and the four short stubs at its corners. The functions in the
 * namespace do the drawing for the cell pass, and the exported ones below resolve the device
 * context handle and pass on to them. Callers give inclusive symbol boxes, while line ends and
 * rectangle edges are exclusive, hence the + 1 on many coordinates.
 */
#include "engine/render/cell_drawing.h"
#include "engine/render/flow_colours.h"
#include "engine/render/or_zero.h"
#include "engine/render/simulation_steps.h"
#include "engine/render/primitives.h"
#include "engine/rungcore/render_cells.h"

namespace rungcore::render {

namespace {
constexpr int32_t kSolid = 0;
constexpr int32_t kDot = 2;
constexpr int32_t kStubMapPoint = 14;  // map points 14..17 are the four stubs
}  // namespace

void drawPlainLine(DeviceContext& dc, const SYMBOLSIZE& s, int32_t layer, const RUNGCORE_RECT& box,
                   int32_t colour, int32_t style) {
    // As a pen selected for the line alone and moveTo, lineTo with it; a
    // style the window system does not know keeps the selected pen.
    const bool known = style >= 0 && style <= static_cast<int32_t>(qv::gfx::PenStyle::InsideFrame);
    const qv::gfx::Pen pen =
        known ? qv::gfx::Pen{static_cast<qv::gfx::PenStyle>(style), style == kSolid ? 1 : 0, colour}
              : dc.pen();
    const int32_t c = s.CenterOfs;
    if (layer != 0) {
        // The line stops before its end point, so Right + 1 is needed to reach the box's own last
        // pixel.
        dc.line(pen, box.Left, box.Top + c, box.Right + 1, box.Top + c);
    } else {
        dc.line(pen, box.Left + c, box.Top, box.Left + c, box.Bottom + 1);
    }
}

// Draws one of the two lines that leave the box. With Right 30, HorizLine 20 and CenterOfs 12, the
// right-hand line runs from 31 to 51 and covers pixels 31 to 50; shortened, it runs to 39 and
// covers 31 to 38.
void drawConnectingLine(DeviceContext& dc, const SYMBOLSIZE& s, int32_t layer,
                        const RUNGCORE_RECT& box, int32_t colour, bool shortened, int32_t style,
                        bool rightBottom) {
    const auto [x1, y1, x2, y2] = connectingLine(s, layer, box, shortened, rightBottom);
    // A colour of -1 draws with the pen that is selected; any other with a
    // pen made for this line.
    const bool known = style >= 0 && style <= static_cast<int32_t>(qv::gfx::PenStyle::InsideFrame);
    // An unknown style falls back to the selected pen too, and the colour passed in is then
    // ignored.
    if (colour == -1 || !known) {
        dc.line(dc.pen(), x1, y1, x2, y2);
    } else {
        dc.line({static_cast<qv::gfx::PenStyle>(style), 1, colour}, x1, y1, x2, y2);
    }
}

// stubBits holds two bits for each stub k: bit 2k draws it, bit 2k + 1 shortens it by CenterOfs.
// So 0x0C draws stub 1 shortened, while 0x08 alone draws nothing.
void drawExtraLines(DeviceContext& dc, const SYMBOLSIZE& s, int32_t power, int32_t stubBits,
                    int32_t rung, int32_t layer, int32_t col, const RUNGCORE_RECT& box,
                    int32_t colourIndex, int32_t extension, int32_t scheme) {
    if (stubBits == 0) return;
    // Any scheme other than 0 counts as 1 from here on.
    scheme = scheme == 0 ? 0 : 1;
    const LADINDEX_PACKED cell = orZero(cellAt(rung, layer, col));
    const int32_t e = extension;
    const int32_t L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    for (int32_t k = 0; k < 4; ++k) {
        if (!(stubBits & (1 << (2 * k)))) continue;
        const int32_t sh = (stubBits & (1 << (2 * k + 1))) ? s.CenterOfs : 0;
        int32_t colour = 0;
        int32_t style = kSolid;
        if (power == 0) {
            colour = paletteColour(scheme, colourIndex);
            // Bits 0 to 3 of DashedLines belong to the stubs; the cell pass reads 0x10 and 0x20 of
            // the same field for the connecting lines.
            if (cell.DashedLines & (1 << k)) style = kDot;
        } else {
            // Under power each stub takes the colour of its own flow value, stub 3 that of map
            // point 17, and stays solid whatever DashedLines says.
            colour = flowColour(scheme, flowValueAtMapPoint(kStubMapPoint + k, rung, layer, col));
        }
        ScopedPen pen(dc, style, 1, colour);
        const bool right = k >= 2;       // stubs 2 and 3 are at the right/bottom end
        const bool upperOrRight = k % 2;  // stubs 1 and 3 lie on the top/right edge
        if (layer != 0) {
            const int32_t y = upperOrRight ? T : B;
            if (right) {
                dc.moveTo(R + 1, y);
                // The end is left out here as well, so an extension of 1, which the cell pass
                // uses, makes an unshortened stub exactly HorizLine pixels long: with R 30 and
                // HorizLine 20 it runs from 31 to 51 and covers 31 to 50.
                dc.lineTo(R + s.HorizLine + e - sh, y);
            } else {
                dc.moveTo(L - 1, y);
                dc.lineTo(L + sh - s.HorizLine - e, y);
            }
        } else {
            // In a vertical cell the edges turn with the layer: stubs 0 and 2 lie on the left
            // edge, 1 and 3 on the right.
            const int32_t x = upperOrRight ? R : L;
            if (right) {
                dc.moveTo(x, B + 1);
                dc.lineTo(x, B + s.VertLine + e - sh);
            } else {
                dc.moveTo(x, T - 1);
                dc.lineTo(x, T + sh - s.VertLine - e);
            }
        }
    }
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void DRAWLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                           const RUNGCORE_RECT* symbolBox, int32_t colour, int32_t penStyle) {
    // As in the other exported functions here, a handle without a device context or a null box
    // draws nothing.
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox) drawPlainLine(*dc, orZero(size), layer, *symbolBox, colour, penStyle);
}

RUNGCORE_API void DRAWLTCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                       const RUNGCORE_RECT* symbolBox, int32_t colour,
                                       int32_t shortened, int32_t penStyle) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox)
        drawConnectingLine(*dc, orZero(size), layer, *symbolBox, colour, shortened != 0, penStyle,
                           false);
}

RUNGCORE_API void DRAWRBCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                       const RUNGCORE_RECT* symbolBox, int32_t colour,
                                       int32_t shortened, int32_t penStyle) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox)
        drawConnectingLine(*dc, orZero(size), layer, *symbolBox, colour, shortened != 0, penStyle,
                           true);
}

RUNGCORE_API void DRAWLTCONNECTINGLINEPROCEDURE(int32_t hDC, const SYMBOLSIZE* size,
                                                int32_t layer, const RUNGCORE_RECT* symbolBox,
                                                int32_t colour, int32_t penStyle,
                                                int32_t lineByte, int32_t /*unused*/) {
    // Bit 0x01 of the line byte decides whether there is a line and 0x08 whether it is shortened:
    // 0x09 draws a short line, 0x08 alone none.
    if (lineByte & 0x01)
        DRAWLTCONNECTINGLINE(hDC, size, layer, symbolBox, colour, (lineByte & 0x08) ? 1 : 0, penStyle);
}

RUNGCORE_API void DRAWRBCONNECTINGLINEPROCEDURE(int32_t hDC, const SYMBOLSIZE* size,
                                                int32_t layer, const RUNGCORE_RECT* symbolBox,
                                                int32_t colour, int32_t penStyle,
                                                int32_t lineByte, int32_t /*unused*/) {
    if (lineByte & 0x01)
        DRAWRBCONNECTINGLINE(hDC, size, layer, symbolBox, colour, (lineByte & 0x08) ? 1 : 0, penStyle);
}

RUNGCORE_API void DRAWEXTRALINES(int32_t hDC, const SYMBOLSIZE* size, int32_t power,
                                 int32_t stubBits, int32_t rung, int32_t layer, int32_t col,
                                 const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                 int32_t extension, int32_t scheme) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox)
        drawExtraLines(*dc, orZero(size), power, stubBits, rung, layer, col, *symbolBox, colourIndex,
                       extension, scheme);
}

RUNGCORE_API void DRAWEMPTYSYMBOLBOX(int32_t hDC, const RUNGCORE_RECT* symbolBox) {
    DeviceContext* dc = dcOf(hDC);
    // The rectangle's right and bottom edges are exclusive, so the inclusive box needs one pixel
    // more each way. No pen or brush is chosen here; the caller's selection applies.
    if (dc && symbolBox) dc->rectangle(symbolBox->Left, symbolBox->Top, symbolBox->Right + 1,
                                       symbolBox->Bottom + 1);
}
