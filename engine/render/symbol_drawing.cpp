/*
 * Draws ladder symbols from their lists of drawing steps. A cell leads to its symbol, the symbol
 * and frame to a range of steps, and each step comes back turned and placed before it is drawn in
 * scheme colours or in just two given ones. Points and lines are collected in a batch, which is
 * flushed before any other shape so that later steps still cover earlier ones. The exports resolve
 * the device context handle and then follow the same path.
 */
#include "engine/render/symbol_drawing.h"

#include <algorithm>
#include <vector>

#include "engine/render/line_batch.h"
#include "engine/render/placed_pictures.h"
#include "engine/render/primitives.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/render_symbols.h"
#include "engine/rungcore/store_window.h"
#include "engine/store/diagram_store.h"

namespace rungcore::render {
namespace {

constexpr int32_t kPoint = 1;
constexpr int32_t kLine = 2;
constexpr int32_t kFilledRectangle = 4;
constexpr int32_t kArc = 7;
constexpr int32_t kText = 10;
constexpr int32_t kRoundCorner = 7;

// A step colour that is not one of the sixteen standard colours is drawn as
// it is. Steps of one symbol mostly share their colours: the last lookups
// are kept for the call.
class SchemeColours {
public:
    explicit SchemeColours(int32_t scheme) : scheme_(scheme) {}
    // Answers from the recent entries if it can; otherwise it looks the colour up and stores the
    // answer, including that of a colour kept as it is.
    int32_t of(int32_t colour) {
        for (const Entry& e : recent_)
            if (e.valid && e.stored == colour) return e.shown;
        const int32_t index = GETQBCOLORINDEXFROMCOLOR(colour);
        const int32_t shown = index < 0 ? colour : paletteColour(scheme_, index);
        recent_[next_] = {true, colour, shown};
        // The four entries are used in a ring, so a fifth colour replaces the oldest.
        next_ = (next_ + 1) % 4;
        return shown;
    }

private:
    struct Entry {
        bool valid = false;
        int32_t stored = 0, shown = 0;
    };
    int32_t scheme_;
    Entry recent_[4];
    int32_t next_ = 0;
};

// Draws one step whose points are already in pixels. An unknown type draws nothing.
void drawStep(DeviceContext& dc, const PlacedStep& s, int32_t pen, int32_t fill, float zoom) {
    const int32_t* x = s.x;
    const int32_t* y = s.y;
    switch (s.type) {
        // A point is a line from a pixel to itself.
        case 1: lineAbs(dc, x[0], y[0], x[0], y[0], pen, 0, 1); break;
        case 2: lineAbs(dc, x[0], y[0], x[1], y[1], pen, 0, 1); break;
        case 3: rectangleAbs(dc, x[0], y[0], x[1], y[1], pen, 0, 1); break;
        case 4: rectangleFillAbs(dc, x[0], y[0], x[1], y[1], pen, fill, 0, 1); break;
        case 5: ellipseAbs(dc, x[0], y[0], x[1], y[1], pen, 0, 1); break;
        case 6: ellipseFillAbs(dc, x[0], y[0], x[1], y[1], pen, fill, 0, 1); break;
        case 7:
            // Ordered and widened alike on the screen and in print, so that
            // an arc's geometry never depends on the colour scheme.
            arcAbs(dc, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], pen, 0, 1, 0);
            break;
        case 8: roundRectAbs(dc, x[0], y[0], x[1], y[1], kRoundCorner, kRoundCorner, pen, 0, 1); break;
        case 9:
            roundRectFillAbs(dc, x[0], y[0], x[1], y[1], kRoundCorner, kRoundCorner, pen, fill, 0, 1);
            break;
        // Only the first two points are pixels here; y[2] and color2 are the step's stored values,
        // passed on unchanged.
        case 10: drawSymbolText(dc, x[0], y[0], x[1], y[1], y[2], pen, s.color2, zoom); break;
        default: break;
    }
}

// Hands each shown step to `draw`, turned and placed with the box corner at
// (x, y).
template <typename Draw>
void forEachPlacedStep(int32_t layer, const SYMBOLDRAW_PACKED* steps, int32_t first, int32_t last,
                       int32_t x, int32_t y, int32_t rotated, int32_t maskBit, float zoom,
                       Draw draw) {
    if (!steps) return;
    // A negative start is raised to 0, the first step of the list.
    first = std::max(first, 0);
    // Steps are placed for a corner at 0 or 1 only and shifted afterwards. With x 101 a coordinate
    // of 7.5 is placed at 1, 8.5 rounds to 8, and adding 100 gives 108, just as rounding 108.5
    // does.
    const int32_t xParity = x & 1;
    const int32_t yParity = y & 1;
    // Moving by an even number of pixels keeps every rounded point.
    const int32_t dx = x - xParity;
    const int32_t dy = y - yParity;
    // Each step is taken by value, so the shift below does not touch the list it came from.
    for (PlacedStep placed :
         placedPicture(layer, steps, first, last, xParity, yParity, rotated, maskBit, zoom)) {
        // Only real points are shifted; a text step's y[2] is no coordinate and must stay as it
        // is.
        const int32_t mapped = placed.type == kArc ? 4 : 2;
        for (int32_t k = 0; k < mapped; ++k) {
            placed.x[k] += dx;
            placed.y[k] += dy;
        }
        draw(placed);
    }
}

// Points and lines include their end pixel.
void addLine(LineBatch& lines, const PlacedStep& placed, int32_t colour) {
    // A point has no second position, so its line ends where it starts.
    const int32_t to = placed.type == kPoint ? 0 : 1;
    lines.add({qv::gfx::PenStyle::Solid, 1, colour}, placed.x[0], placed.y[0], placed.x[to],
              placed.y[to]);
}

}  // namespace

void drawSteps(DeviceContext& dc, int32_t layer, const SYMBOLDRAW_PACKED* steps, int32_t first,
               int32_t last, int32_t x, int32_t y, int32_t rotated, int32_t enabled,
               int32_t maskBit, int32_t scheme, float zoom, StepsDrawn* drawn) {
    // Any scheme other than 0 counts as 1.
    scheme = scheme == 0 ? 0 : 1;
    SchemeColours colours(scheme);
    const int32_t disabledPen = schemeSlot(scheme, 48);
    const int32_t disabledFill = schemeSlot(scheme, 29);
    LineBatch lines(dc, true);
    forEachPlacedStep(layer, steps, first, last, x, y, rotated, maskBit, zoom,
                      [&](const PlacedStep& placed) {
        // A disabled symbol is drawn in one pen and one fill, whatever colours its steps carry.
        int32_t pen = disabledPen;
        int32_t fill = disabledFill;
        if (enabled != 0) {
            pen = colours.of(placed.color1);
            // A text step's second colour field is not used as a fill, so it is not looked up;
            // drawStep passes the stored value on.
            fill = placed.type == 10 ? 0 : colours.of(placed.color2);
        }
        // The flags are only ever set, so one record can gather several calls, and the caller has
        // to clear it. `hatched` looks at the fill actually used, after a disabled symbol's
        // replacement.
        if (drawn) {
            drawn->lines |= placed.type == kPoint || placed.type == kLine;
            drawn->text |= placed.type == kText;
            drawn->hatched |= placed.type == kFilledRectangle && fill < 0;
        }
        if (placed.type == kPoint || placed.type == kLine) {
            addLine(lines, placed, pen);
            return;
        }
        // Lines collected so far must reach the picture before this shape, or they would end up on
        // top of it.
        lines.flush();
        drawStep(dc, placed, pen, fill, zoom);
    });
}

// Same walk as drawSteps, but every step is reduced to `stroke` and `blank`; schemes and the
// enabled state play no part.
void drawStepStrokes(DeviceContext& dc, int32_t layer, const SYMBOLDRAW_PACKED* steps,
                     int32_t first, int32_t last, int32_t x, int32_t y, int32_t rotated,
                     int32_t maskBit, float zoom, int32_t stroke, int32_t blank) {
    LineBatch lines(dc, true);
    forEachPlacedStep(layer, steps, first, last, x, y, rotated, maskBit, zoom,
                      [&](const PlacedStep& placed) {
        if (placed.type == kPoint || placed.type == kLine) {
            addLine(lines, placed, stroke);
            return;
        }
        lines.flush();
        // A shape filled in its outline's own colour (a dot) is stroke all
        // through.
        const bool dot = placed.type != kText && placed.color2 == placed.color1;
        // Text is written in `blank`, so it leaves no stroke colour, while other outlines are
        // drawn in `stroke`.
        drawStep(dc, placed, placed.type == kText ? blank : stroke, dot ? stroke : blank, zoom);
    });
}

void drawCellSymbol(DeviceContext& dc, int32_t rung, int32_t layer, int32_t col,
                    const RUNGCORE_RECT& box, int32_t maskBit, int32_t scheme, float zoom) {
    // A position without a cell draws nothing.
    if (const LADINDEX_PACKED* cell = cellAt(rung, layer, col))
        drawCellSymbol(dc, *cell, layer, box, maskBit, scheme, zoom);
}

// Finds the steps of the cell's current frame. On false `out` is left unchanged; on true it points
// into the store's own array and holds only while that array stays in place.
bool cellSteps(const LADINDEX_PACKED& cell, CellSteps& out) {
    const LADSYMBOL_PACKED* symbol = symbolOf(cell);
    if (!symbol) return false;
    const auto& store = store::diagram();
    // Frames lie two entries apart: DrawPtr 10 with frame 3 reads entry 16.
    const INDEXRANGE* range = store.drawPtrs.at(symbol->DrawPtr + 2 * cell.Frame);
    if (!range || !store.drawSteps.dimensioned()) return false;
    // The end is cut to the array's last step, and a negative start is raised later, when the
    // steps are walked.
    out = {store.drawSteps.data(), range->Start,
           std::min<int32_t>(range->End, store.drawSteps.upperBound())};
    return true;
}

void drawCellSymbol(DeviceContext& dc, const LADINDEX_PACKED& cell, int32_t layer,
                    const RUNGCORE_RECT& box, int32_t maskBit, int32_t scheme, float zoom) {
    CellSteps found;
    if (!cellSteps(cell, found)) return;
    // Only the box's top-left corner counts; the size comes from the zoom, not from the box.
    drawSteps(dc, layer, found.steps, found.first, found.last, box.Left, box.Top, cell.Rotated,
              cell.Enabled, maskBit, scheme, zoom);
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void DRAWSYMBOLFROMDATA(int32_t hDC, int32_t layer, const SYMBOLDRAW_PACKED* steps,
                                     int32_t first, int32_t last, int32_t x, int32_t y,
                                     int32_t rotated, int32_t enabled, int32_t maskBit,
                                     int32_t scheme, float zoom) {
    if (DeviceContext* dc = dcOf(hDC))
        drawSteps(*dc, layer, steps, first, last, x, y, rotated, enabled, maskBit, scheme, zoom);
}

RUNGCORE_API void DRAWSYMBOLFROMDATALONG(int32_t hDC, int32_t layer, const SYMBOLDRAW* steps,
                                         int32_t first, int32_t last, int32_t x, int32_t y,
                                         int32_t rotated, int32_t enabled, int32_t maskBit,
                                         int32_t scheme, float zoom) {
    // Takes the steps in the long format, packs the wanted ones into a temporary list and draws
    // that.
    DeviceContext* dc = dcOf(hDC);
    if (!dc || !steps || last < first) return;
    first = std::max(first, 0);
    // Checked again because raising `first` can empty the range: -5 to -1 becomes 0 to -1.
    if (last < first) return;
    std::vector<SYMBOLDRAW_PACKED> packed(static_cast<size_t>(last - first) + 1);
    // The packed list starts at 0: steps 3 to 5 become 0 to 2, which is why the call below passes
    // 0 and last - first.
    for (int32_t i = first; i <= last; ++i)
        LONGTOSHORTSYMBOLDRAW(&steps[i], &packed[static_cast<size_t>(i - first)]);
    drawSteps(*dc, layer, packed.data(), 0, last - first, x, y, rotated, enabled, maskBit, scheme,
              zoom);
}

RUNGCORE_API void DRAWSYMBOL(int32_t hDC, int32_t rung, int32_t layer, int32_t col,
                             const RUNGCORE_RECT* symbolBox, int32_t maskBit, int32_t scheme,
                             float zoom) {
    DeviceContext* dc = dcOf(hDC);
    // Without a device context or a box nothing is drawn.
    if (dc && symbolBox) drawCellSymbol(*dc, rung, layer, col, *symbolBox, maskBit, scheme, zoom);
}
