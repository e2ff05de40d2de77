/*
 * Draws what joins the three cells of a transformer: the jumpers beside the middle box, the
 * labels, and the primary and secondary lines running out to both neighbours. The screen path
 * walks the stored transformers, drops those whose area misses the clip, and draws in scheme 0
 * with the current power switch. The printing path picks them by cell range instead, adds the
 * middle symbol itself, and draws in scheme 1 with the caller's power and extension. Both end in
 * the same jumper, label and line functions, which the exported calls also reach singly after
 * turning a handle into a device context.
 */
#include <algorithm>

#include "engine/render/flow_colours.h"
#include "engine/render/or_zero.h"
#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/render/symbol_drawing.h"
#include "engine/render/transformer_drawing.h"
#include "engine/render/transformer_labels.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_transformers.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/power_switch.h"
#include "engine/store/diagram_store.h"

namespace rungcore::render {
namespace {

constexpr int32_t kBackgroundSlot = 29;
constexpr int32_t kPrimaryMapPoint = 7;
constexpr int32_t kSecondaryMapPoint = 8;

RUNGCORE_RECT middleBox(const DISPLAY& d, const SYMBOLSIZE& s, const Transformer& t,
                        int32_t xScroll, int32_t yScroll) {
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&d, &s, t.rung, t.layer, t.col, &box, xScroll, yScroll);
    return box;
}

// The outer cell's flow colour at a map point.
int32_t outerColour(int32_t scheme, int32_t code, int32_t rung, int32_t layer, int32_t col) {
    // The flow map has coordinates of its own, so the cell and its map point are translated to r
    // and c before the flow value is read there.
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(code, rung, layer, col, &r, &c);
    return flowColour(scheme, GETFLOWMAPTESTVALUE(r, c));
}

// Floods the symbol's terminal spot joined to a line's start with the
// line's colour, inside a box of its own; the clip is given back after.
void fillTerminal(DeviceContext& dc, int32_t x, int32_t y, int32_t colour,
                  const qv::gfx::Rect& region) {
    // Whether a clip was set is kept apart from its box, so that a context without one gets none
    // back rather than the box read here.
    const bool hadClip = dc.hasClip();
    const qv::gfx::Rect before = dc.clipBox();
    dc.setClip(&region);
    {
        // The inner block ends the pen's life before the old clip is put back. The fill stops at
        // the background colour of scheme 0, so it spreads over the drawn pixels joined to the
        // start point, and the region keeps it from running on along the rest of the symbol.
        ScopedPen pen(dc, 0, 1, colour);
        pen.solidBrush(colour);
        dc.floodFill(x, y, schemeSlot(0, kBackgroundSlot), qv::gfx::FloodKind::Border);
    }
    dc.setClip(hadClip ? &before : nullptr);
}

}  // namespace

// Winding 2 gives one bracket, between offsets 4 and 26 on the middle box; winding 1 gives two,
// each starting 4 inside an end of the box and reaching 28 beyond it into the neighbouring cell;
// other values draw nothing. A rotated transformer has its brackets on the opposite side: right
// instead of left for a non-zero layer, bottom instead of top for layer 0.
void drawTransformerJumpers(DeviceContext& dc, float zoom, int32_t layer, const RUNGCORE_RECT& box,
                            bool enabled, int32_t winding, bool rotated, int32_t scheme) {
    if (winding != 1 && winding != 2) return;
    const ZoomedOffsets at{zoom};
    const int32_t L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    struct Bracket {
        qv::gfx::Point p[4];
    };
    Bracket brackets[2];
    int count = 1;
    if (winding == 2) {
        if (layer != 0) {
            const int32_t x0 = rotated ? at(R, 2) : at(L, -2), x1 = rotated ? at(R, 6) : at(L, -6);
            brackets[0] = {{{x0, at(T, 4)}, {x1, at(T, 4)}, {x1, at(T, 26)}, {x0, at(T, 26)}}};
        } else {
            const int32_t y0 = rotated ? at(B, 2) : at(T, -2), y1 = rotated ? at(B, 5) : at(T, -5);
            brackets[0] = {{{at(L, 4), y0}, {at(L, 4), y1}, {at(L, 26), y1}, {at(L, 26), y0}}};
        }
    } else {
        count = 2;
        if (layer != 0) {
            const int32_t x0 = rotated ? at(R, 2) : at(L, -2), x1 = rotated ? at(R, 6) : at(L, -6);
            brackets[0] = {{{x0, at(T, 4)}, {x1, at(T, 4)}, {x1, at(T, -28)}, {x0, at(T, -28)}}};
            brackets[1] = {{{x0, at(B, -4)}, {x1, at(B, -4)}, {x1, at(B, 28)}, {x0, at(B, 28)}}};
        } else {
            const int32_t y0 = rotated ? at(B, 2) : at(T, -2), y1 = rotated ? at(B, 5) : at(T, -5);
            brackets[0] = {{{at(L, 4), y0}, {at(L, 4), y1}, {at(L, -28), y1}, {at(L, -28), y0}}};
            brackets[1] = {{{at(R, -4), y0}, {at(R, -4), y1}, {at(R, 28), y1}, {at(R, 28), y0}}};
        }
    }
    ScopedPen pen(dc, 0, 1, transformerLineSlot(scheme, enabled));
    // Four points make three strokes: out from the symbol, along it, and back. The side facing the
    // symbol stays open.
    for (int b = 0; b < count; ++b) {
        dc.moveTo(brackets[b].p[0].x, brackets[b].p[0].y);
        for (int i = 1; i < 4; ++i) dc.lineTo(brackets[b].p[i].x, brackets[b].p[i].y);
    }
}

// The primary lines follow the left edge of the box for a non-zero layer and the top edge for
// layer 0; the secondary ones follow the right or bottom edge. The box, zoom and sizes must belong
// to the same window, since the offsets are simply added to the box.
void drawTransformerLines(DeviceContext& dc, int32_t window, const SYMBOLSIZE& s, int32_t rung,
                          int32_t layer, int32_t col, const RUNGCORE_RECT& box, int32_t power,
                          bool enabled, int32_t extension, int32_t scheme, bool secondary) {
    // Any non-zero scheme counts as 1 from here on, for the colours as well as for the terminal
    // fill below.
    scheme = scheme == 0 ? 0 : 1;
    const float zoom = zoomOf(window);
    const int32_t p = zoomed(zoom, 15);
    const int32_t e = extension;
    const int32_t L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    const int32_t C = s.CenterOfs, HL = s.HorizLine, VL = s.VertLine;

    // Both halves start with the plain enabled or disabled colour. Only an enabled transformer
    // with power 1 takes flow colours, and then each half has its own, because the two outer cells
    // are looked up separately.
    int32_t first = transformerLineSlot(scheme, enabled), second = first;
    if (enabled && power == 1) {
        const int32_t code = secondary ? kSecondaryMapPoint : kPrimaryMapPoint;
        first = layer != 0 ? outerColour(scheme, code, rung - 1, layer, col)
                           : outerColour(scheme, code, rung, layer, col - 1);
        second = layer != 0 ? outerColour(scheme, code, rung + 1, layer, col)
                            : outerColour(scheme, code, rung, layer, col + 1);
    }

    // Each segment starts at the terminal and runs outwards; the fill below relies on that order,
    // as it starts from x1, y1. With T = 200, C = 10, p = 15, VL = 20 and e = 1, the upper line
    // goes from 200 - 10 - 15 = 175 to 200 - 10 - 40 - 1 = 149.
    qv::gfx::DeviceContext::Segment lines[2];
    if (layer != 0) {
        const int32_t x = secondary ? R : L;
        lines[0] = {x, T - C - p, x, T - C - 2 * VL - e};
        lines[1] = {x, B + C + p, x, B + C + 2 * VL + e};
    } else {
        const int32_t y = secondary ? B : T;
        lines[0] = {L - C - p, y, L - C - 2 * HL - e, y};
        lines[1] = {R + C + p, y, R + C + 2 * HL + e, y};
    }
    const int32_t colours[2] = {first, second};
    for (int i = 0; i < 2; ++i)
        dc.line({qv::gfx::PenStyle::Solid, 1, colours[i]}, lines[i].x1, lines[i].y1, lines[i].x2,
                lines[i].y2);

    // The terminals are filled only with power 1, in scheme 0 and at a zoom of exactly 1, so the
    // printing path, which passes scheme 1, leaves here.
    if (power != 1 || scheme != 0 || zoom != 1.0f) return;
    qv::gfx::Rect region;
    // One region serves both fills. It reaches one pixel past each line's start, so both starting
    // points lie inside it, while nearly all of the lines stays outside.
    if (layer != 0) {
        const int32_t margin = secondary ? 7 : 6;
        region = {L - margin, T - C - p - 1, R + margin, B + C + p + 1};
    } else {
        region = {L - C - p - 1, T - 6, R + C + p + 1, B + 6};
    }
    for (int i = 0; i < 2; ++i) fillTerminal(dc, lines[i].x1, lines[i].y1, colours[i], region);
}

void drawTransformerOnScreen(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip,
                             const Transformer& t, int32_t xScroll, int32_t yScroll) {
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    const RUNGCORE_RECT box = middleBox(d, s, t, xScroll, yScroll);
    const int32_t C = s.CenterOfs;
    // The middle box alone would be too small a test: the lines of a transformer may show while
    // its middle cell is scrolled away. The area therefore reaches over the outer cells, as with
    // Top = 200, C = 10 and VertLine = 20, where it begins at 200 - 10 - 40 = 150.
    const RUNGCORE_RECT area =
        t.layer != 0
            ? RUNGCORE_RECT{box.Left, box.Top - C - 2 * s.VertLine, box.Right, box.Bottom + C + 2 * s.VertLine}
            : RUNGCORE_RECT{box.Left - C - 2 * s.HorizLine, box.Top,
                            box.Right + C + 2 * s.HorizLine + 1, box.Bottom + 1};
    if (!meetsClip(area, clip)) return;
    const float zoom = zoomOf(window);
    const bool enabled = transformerEnabled(t) != 0;
    // The switch is read once, so the primary and secondary lines of one transformer are coloured
    // for the same state.
    const int32_t power = sim::powerSwitch();
    drawTransformerJumpers(dc, zoom, t.layer, box, enabled, t.winding, t.rotated != 0, 0);
    drawTransformerLabels(dc, zoom, box, t, 0);
    for (const bool secondary : {false, true})
        drawTransformerLines(dc, window, s, t.rung, t.layer, t.col, box, power, enabled, 1, 0,
                             secondary);
}

void drawTransformersOnScreen(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip,
                              int32_t xScroll, int32_t yScroll) {
    const auto& all = store::diagram().transformers;
    // Entries are counted from 1 up to and including the upper bound; element 0 is not drawn.
    for (int32_t i = 1; i <= all.upperBound(); ++i)
        drawTransformerOnScreen(dc, window, clip, transformerFrom(all.get(i)), xScroll, yScroll);
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void DISPLAYDRAWXFMRCONNECTINGLINES(int32_t hDC, int32_t window,
                                                 const RUNGCORE_RECT* clip, int32_t, int32_t,
                                                 int32_t, int32_t, int32_t xScroll,
                                                 int32_t yScroll) {
    // The four unnamed arguments have no effect: what is drawn depends on the clip alone, and
    // without a clip nothing is drawn.
    DeviceContext* dc = dcOf(hDC);
    if (dc && clip) drawTransformersOnScreen(*dc, window, *clip, xScroll, yScroll);
}

RUNGCORE_API void DISPLAYPDRAWXFMRCONNECTINGLINES(int32_t hDC, const PAGECELLRANGE* verticalCells,
                                                  const PAGECELLRANGE* horizontalCells,
                                                  int32_t xOffset, int32_t yOffset, int32_t power,
                                                  int32_t extension) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc) return;
    // Printing measures with the display, symbol sizes and zoom of window 0, and the offsets take
    // the place of the scroll.
    const DISPLAY& d = displayOf(0);
    const SYMBOLSIZE& s = symbolSizeOf(0);
    const float zoom = zoomOf(0);
    const auto& all = rungcore::store::diagram().transformers;
    for (int32_t i = 1; i <= all.upperBound(); ++i) {
        const Transformer t = transformerFrom(all.get(i));
        // The layer decides which of the two ranges applies, so a transformer is tested against
        // the cells of its own direction only.
        const PAGECELLRANGE& range = orZero(t.layer != 0 ? horizontalCells : verticalCells);
        // One cell in the range is enough, and the transformer is then drawn whole. One that
        // straddles two ranges is thus drawn in the call for each of them.
        if (transformerVisibility(t, range.RungStart, range.RungEnd, range.ColStart, range.ColEnd) == 0)
            continue;
        const RUNGCORE_RECT box = middleBox(d, s, t, xOffset, yOffset);
        const bool enabled = transformerEnabled(t) != 0;
        drawCellSymbol(*dc, t.rung, t.layer, t.col, box, 2, 1, 1.0f);
        drawTransformerJumpers(*dc, zoom, t.layer, box, enabled, t.winding, t.rotated != 0, 1);
        drawTransformerLabels(*dc, zoom, box, t, 1);
        for (const bool secondary : {false, true})
            drawTransformerLines(*dc, 0, s, t.rung, t.layer, t.col, box, power, enabled, extension,
                                 1, secondary);
    }
}

RUNGCORE_API int32_t ISXFMRVISIBLE(const XFMR* transformer, int32_t firstRung, int32_t lastRung,
                                   int32_t firstCol, int32_t lastCol) {
    // The answer is the set of cell bits, not a plain yes: 7 means all three cells are in range, 2
    // the middle one alone. No transformer gives 0.
    if (!transformer) return 0;
    return transformerVisibility(transformerFrom(*transformer), firstRung, lastRung, firstCol, lastCol);
}

RUNGCORE_API void DRAWXFMRJUMPERLINES(int32_t hDC, int32_t window, int32_t layer,
                                      const RUNGCORE_RECT* box, int32_t enabled,
                                      int32_t windingType, int32_t rotated, int32_t,
                                      int32_t scheme) {
    // The scheme goes on as given and the unnamed argument is ignored; any non-zero enabled or
    // rotated value counts as true.
    DeviceContext* dc = dcOf(hDC);
    if (dc && box)
        drawTransformerJumpers(*dc, zoomOf(window), layer, *box, enabled != 0, windingType,
                               rotated != 0, scheme);
}

RUNGCORE_API void DRAWXFMRPRIMARYCONNECTINGLINES(int32_t hDC, int32_t window,
                                                 const SYMBOLSIZE* size, int32_t rung,
                                                 int32_t layer, int32_t col,
                                                 const RUNGCORE_RECT* box, int32_t power,
                                                 int32_t enabled, int32_t extension,
                                                 int32_t scheme) {
    // The box is the middle cell's, already placed with the scroll; rung, layer and col serve only
    // to look up the flow colours.
    DeviceContext* dc = dcOf(hDC);
    if (dc && box)
        drawTransformerLines(*dc, window, orZero(size), rung, layer, col, *box, power, enabled != 0,
                             extension, scheme, false);
}

RUNGCORE_API void DRAWXFMRSECONDARYCONNECTINGLINES(int32_t hDC, int32_t window,
                                                   const SYMBOLSIZE* size, int32_t rung,
                                                   int32_t layer, int32_t col,
                                                   const RUNGCORE_RECT* box, int32_t power,
                                                   int32_t enabled, int32_t extension,
                                                   int32_t scheme) {
    // Differs from the primary call only in the last argument, which selects the right or bottom
    // edge and the other map point.
    DeviceContext* dc = dcOf(hDC);
    if (dc && box)
        drawTransformerLines(*dc, window, orZero(size), rung, layer, col, *box, power, enabled != 0,
                             extension, scheme, true);
}
