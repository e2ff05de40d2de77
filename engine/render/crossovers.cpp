/*
 * Decides which grid points get a crossing mark and in which colours, then passes them to the
 * drawing routines. A CrossoverMarks object reads the settings once and is then given grid points
 * with their line counts: four lines take the kind chosen by the stored selection, three take a
 * dot in the dot style only. The single-cell path asks for the count and draws directly, while the
 * range path counts from the cell rows and shares stamps between its crossings. The exported
 * functions turn the device handle into a context and draw nothing when the context or a required
 * rectangle is null.
 */
#include <algorithm>
#include <vector>

#include "engine/render/cell_geometry.h"
#include "engine/render/crossover_drawing.h"
#include "engine/render/crossover_stamps.h"
#include "engine/render/flow_colours.h"
#include "engine/render/primitives.h"
#include "engine/rungcore/render_crossovers.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/power_switch.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

namespace rungcore::render {
namespace {

constexpr int32_t kLineSlot = 45;
constexpr int32_t kBackgroundSlot = 29;
constexpr int32_t kCrossingPoint = 9;
constexpr int32_t kBoxOutlineColour = 4;

// The flow colour at a map position, 0 when the position shows none.
int32_t flowColourAt(int32_t scheme, int32_t r, int32_t c) {
    return flowColour(scheme, GETFLOWMAPTESTVALUE(r, c));
}

// Zero means no colour, so the choice falls through a, then b, to the fallback.
int32_t firstColour(int32_t a, int32_t b, int32_t fallback) { return a ? a : b ? b : fallback; }

// The crossing point of vertical cell (rung, 0, col) in the flow map; the
// arithmetic holds for column 0, the left rail, too.
void crossingPoint(int32_t rung, int32_t col, int32_t& r, int32_t& c) {
    r = 0;
    c = 0;
    LADDERTOMAPPOS(kCrossingPoint, rung, 0, col, &r, &c);
}

// What the marks of one window take from the settings, read once.
class CrossoverMarks {
public:
    // Keeps the device context by reference and the stamps by pointer, so both must outlive this
    // object. Null stamps mean that marks are drawn directly. Any scheme other than 0 becomes 1.
    CrossoverMarks(DeviceContext& dc, int32_t window, int32_t xScroll, int32_t yScroll,
                   bool showBoxes, const RUNGCORE_RECT& clip, int32_t scheme, CrossoverStamps* stamps)
        : dc_(dc), d_(displayOf(window)), s_(symbolSizeOf(window)), xScroll_(xScroll),
          yScroll_(yScroll), clip_(clip), scheme_(scheme == 0 ? 0 : 1), stamps_(stamps),
          power_(sim::powerSwitch()), zoom_(zoomOf(window)) {
        const XOVER_STORE& x = store::windows().xover;
        n_ = window == 0 || window == 1 ? x.BoxSize[window] : 0;
        for (int i = 0; i < 3; ++i) kinds_[i] = x.Selection[i];
        // Outlines are an editing aid and stay off while the power is on, even when the caller
        // asks for them.
        outlines_ = showBoxes && power_ == 0;
        line_ = schemeSlot(scheme_, kLineSlot);
        background_ = schemeSlot(scheme_, kBackgroundSlot);
    }

    // The first kind offered tells the style: SETXOVERSELECTIONS puts 1 there when the connection
    // style is 1.
    bool dotStyle() const { return kinds_[0] == 1; }
    // The kind a selection index offers; plain for an index beyond the three.
    int32_t kind(int32_t index) const { return index >= 0 && index <= 2 ? kinds_[index] : 0; }
    bool outlines() const { return outlines_; }

    // The box of the grid point right of horizontal cell (rung, col); its
    // left and right follow from the column, its top and bottom from the rung.
    RUNGCORE_RECT box(int32_t rung, int32_t col) const {
        const RUNGCORE_RECT symbol = symbolBox(d_, s_, rung, 1, col, xScroll_, yScroll_);
        return crossoverBox(s_, n_, symbol);
    }

    // The marks of a grid point where `lines` lines meet, its box given.
    void draw(int32_t rung, int32_t col, int32_t lines, int32_t selection, const RUNGCORE_RECT& box) {
        // Kind 5, the lone dot, stands for a join of three lines. Four lines replace it with the
        // selected kind, and other counts leave without drawing.
        int32_t kind = 5;
        if (lines == 4) {
            kind = this->kind(selection);
            // Nothing to draw: most crossings of most diagrams.
            if (kind == 0 && !outlines_) return;
        } else if (lines != 3 || !dotStyle()) {
            return;
        }
        // Tested before the flow map is read, so that points outside the clip cost no colour
        // lookups.
        if (!meetsClip(box, clip_)) return;
        int32_t horizontal = line_, vertical = line_;
        if (power_ != 0) {
            int32_t r, c;
            crossingPoint(rung, col, r, c);
            if (lines == 4) {
                // The two lines of a crossing can carry different flow, so each takes its colour
                // from its own neighbours of the crossing point: left then right for the
                // horizontal, above then below for the vertical. The centre position cannot tell
                // them apart.
                horizontal = firstColour(flowColourAt(scheme_, r, c - 1), flowColourAt(scheme_, r, c + 1), line_);
                vertical = firstColour(flowColourAt(scheme_, r - 1, c), flowColourAt(scheme_, r + 1, c), line_);
            } else {
                // Three lines meeting here are joined, so one colour from the centre position
                // serves both.
                horizontal = vertical = firstColour(flowColourAt(scheme_, r, c), 0, line_);
            }
        }
        // The outline lies on the edge of the box and the fill of the mark starts one pixel
        // inside, so drawing the mark afterwards does not erase it.
        if (lines == 4 && outlines_) drawCrossoverBoxOutline(dc_, n_, box, kBoxOutlineColour);
        // Kind 0 gets this far only for the sake of its outline.
        if (kind == 0) return;
        if (stamps_) {
            stamps_->draw(dc_, n_, kind, box, horizontal, vertical, background_, zoom_);
        } else {
            drawCrossoverKind(dc_, n_, kind, box, horizontal, vertical, background_, zoom_);
        }
    }

    // The junction at the left rail of a rung, where column 1's left line
    // starts: a dot in the dot style.
    void drawRailJunction(int32_t rung) {
        // The rail has no horizontal cell of its own, so the box is that of column 0 and the line
        // count comes from the left end of column 1.
        if (!dotStyle() || CELLINTERSECTLT(rung, 1, 1) != 3) return;
        const RUNGCORE_RECT box = this->box(rung, 0);
        if (!meetsClip(box, clip_)) return;
        int32_t colour = line_;
        if (power_ != 0) {
            int32_t r, c;
            crossingPoint(rung, 0, r, c);
            colour = firstColour(flowColourAt(scheme_, r, c), 0, colour);
        }
        drawCrossoverKind(dc_, n_, 5, box, colour, colour, background_, zoom_);
    }

private:
    DeviceContext& dc_;
    const DISPLAY& d_;
    const SYMBOLSIZE& s_;
    int32_t xScroll_, yScroll_;
    RUNGCORE_RECT clip_;
    int32_t scheme_;
    // Not owned; null in the single-cell path.
    CrossoverStamps* stamps_;
    int32_t power_;
    float zoom_;
    int32_t n_ = 0;
    int32_t kinds_[3] = {};
    bool outlines_ = false;
    int32_t line_ = 0, background_ = 0;
};

// A line byte counts when its line is present and not shortened away.
int32_t counts(const LADINDEX_PACKED* row, int32_t col, bool rightBottom) {
    // A null row counts as no line, which covers the rung below the last one.
    if (!row) return 0;
    const uint8_t line = rightBottom ? row[col].RbLine : row[col].LtLine;
    // Bit 0 must be set and bit 3 clear: 0x01 and 0x03 count, 0x09 does not.
    return (line & 0x09) == 0x01 ? 1 : 0;
}

}  // namespace

void drawCellCrossovers(DeviceContext& dc, int32_t window, int32_t rung, int32_t col,
                        int32_t xScroll, int32_t yScroll, bool showBoxes,
                        const RUNGCORE_RECT& clip, int32_t scheme) {
    // No stamps here: a stamp is recorded only when its mark turns up a second time, which a
    // single grid point cannot repay.
    CrossoverMarks marks(dc, window, xScroll, yScroll, showBoxes, clip, scheme, nullptr);
    // Column 1 also takes care of the rail to its left, since no call for column 0 does so.
    if (col == 1) marks.drawRailJunction(rung);
    marks.draw(rung, col, CELLINTERSECTRB(rung, 1, col), store::diagram().crossovers.get(rung, col),
               marks.box(rung, col));
}

void drawCrossoverRange(DeviceContext& dc, int32_t window, int32_t firstRung, int32_t lastRung,
                        int32_t firstCol, int32_t lastCol, int32_t xScroll, int32_t yScroll,
                        bool showBoxes, const RUNGCORE_RECT& clip, int32_t scheme) {
    // Declared before the marks, which keep a pointer to it, so that it is destroyed after them.
    CrossoverStamps stamps;
    CrossoverMarks marks(dc, window, xScroll, yScroll, showBoxes, clip, scheme, &stamps);
    const int32_t rungs = maxRungs(), cols = maxCols();
    // The widened range is cut to the diagram: rungs 1 to 5 of 100 become 1 to 7.
    const int32_t top = std::max(1, firstRung - 2), bottom = std::min(rungs, lastRung + 2);
    const int32_t left = std::max(1, firstCol - 2), right = std::min(cols, lastCol + 2);
    // Has to come before the vector is sized, as a negative width would turn into a huge size_t.
    if (top > bottom || left > right) return;
    // A box's left and right depend on its column only, its top and bottom
    // on its rung only.
    std::vector<RUNGCORE_RECT> across(static_cast<size_t>(right - left + 1));
    // The rung passed here does not matter; top is simply one that exists.
    for (int32_t col = left; col <= right; ++col)
        across[static_cast<size_t>(col - left)] = marks.box(top, col);
    const store::CrossoverGrid& selections = store::diagram().crossovers;
    for (int32_t rung = top; rung <= bottom; ++rung) {
        // The rows CELLINTERSECTRB reads, each once for the rung.
        const LADINDEX_PACKED* horizontal = cellAt(rung, 1, 0);
        // Each pointer starts at column 0 and is indexed by column below, which relies on the
        // cells of a row lying side by side.
        const LADINDEX_PACKED* vertical = cellAt(rung, 0, 0);
        const LADINDEX_PACKED* below = rung < rungs ? cellAt(rung + 1, 0, 0) : nullptr;
        if (!horizontal || !vertical) continue;
        const RUNGCORE_RECT down = marks.box(rung, left);
        for (int32_t col = left; col <= right; ++col) {
            // Comes before the line count test, because the rail junction does not depend on how
            // many lines meet at the right end of column 1.
            if (col == 1) marks.drawRailJunction(rung);
            int32_t lines = counts(horizontal, col, true);
            // Four lines can meet here: the right end of this cell, the left end of the next, and
            // in column col + 1 the bottom of this rung's vertical cell and the top of the one
            // below. The last column has only the first of them, so it never reaches three.
            if (col < cols)
                lines += counts(vertical, col + 1, true) + counts(horizontal, col + 1, false) +
                         counts(below, col + 1, false);
            // Leaves the common case early, before the selection is looked up.
            if (lines < 3) continue;
            const RUNGCORE_RECT& x = across[static_cast<size_t>(col - left)];
            // Left and right come from the column's box, top and bottom from the rung's, which
            // saves a full box calculation for each crossing.
            marks.draw(rung, col, lines, selections.get(rung, col),
                       {x.Left, down.Top, x.Right, down.Bottom});
        }
    }
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void DISPLAYDRAWXOVERS(int32_t hDC, int32_t window, int32_t firstRung,
                                    int32_t lastRung, int32_t firstCol, int32_t lastCol,
                                    int32_t xScroll, int32_t yScroll, int32_t showBoxes,
                                    const RUNGCORE_RECT* clip, int32_t scheme) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && clip)
        drawCrossoverRange(*dc, window, firstRung, lastRung, firstCol, lastCol, xScroll, yScroll,
                           showBoxes != 0, *clip, scheme);
}

RUNGCORE_API void DRAWCELLXOVERS(int32_t hDC, int32_t window, int32_t rung, int32_t col,
                                 int32_t xScroll, int32_t yScroll, int32_t showBoxes,
                                 const RUNGCORE_RECT* clip, int32_t scheme) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && clip)
        drawCellCrossovers(*dc, window, rung, col, xScroll, yScroll, showBoxes != 0, *clip, scheme);
}

// Takes only the zoom from the window; box size, kind and colours are the caller's.
RUNGCORE_API void DRAWXOVER(int32_t hDC, int32_t window, int32_t boxSize, int32_t kind,
                            const RUNGCORE_RECT* box, int32_t horizontalColour,
                            int32_t verticalColour, int32_t backgroundColour) {
    DRAWLARGEXOVER(hDC, boxSize, kind, box, horizontalColour, verticalColour, backgroundColour,
                   zoomOf(window));
}

// Draws without clip test, stamps or stored settings, so that a mark can be shown at any size and
// zoom.
RUNGCORE_API void DRAWLARGEXOVER(int32_t hDC, int32_t boxSize, int32_t kind,
                                 const RUNGCORE_RECT* box, int32_t horizontalColour,
                                 int32_t verticalColour, int32_t backgroundColour, float zoom) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && box)
        drawCrossoverKind(*dc, boxSize, kind, *box, horizontalColour, verticalColour,
                          backgroundColour, zoom);
}

RUNGCORE_API void DRAWLARGEXOVERBOX(int32_t hDC, int32_t boxSize, const RUNGCORE_RECT* box,
                                    int32_t paletteIndex) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && box) drawCrossoverBoxOutline(*dc, boxSize, *box, paletteIndex);
}
