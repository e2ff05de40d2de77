/*
 * Decides whether a cell, or one part of it, meets a clip rectangle. The symbol box is placed
 * first from rung, layer, column and scroll, and the line, stub and text boxes are derived from
 * it. The whole-cell tests and the extent share one set of these parts, while the exported part
 * tests rebuild just the box they need and can hand it back to the caller. Null pointers from
 * outside pass through orZero before use.
 */
#include "engine/render/visibility.h"

#include <algorithm>
#include <array>

#include "engine/render/cell_geometry.h"
#include "engine/render/or_zero.h"
#include "engine/render/primitives.h"
#include "engine/render/render_access.h"
#include "engine/rungcore/render_geometry.h"

namespace rungcore::render {
namespace {

// The parts of a cell in the order in which they are tested.
struct CellParts {
    RUNGCORE_RECT symbol, ltLine, rbLine;
    RUNGCORE_RECT stubs;  // the box widened by the corner stubs' reach
    std::array<RUNGCORE_RECT, 5> texts;  // description, wire ids, terminal ids
};

// Only the symbol box takes the display and the scroll; every other part is placed relative to it,
// so a change to the symbol's placing moves them all together.
CellParts partsOf(int32_t window, const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung,
                  int32_t layer, int32_t col, int32_t xScroll, int32_t yScroll) {
    CellParts p;
    p.symbol = symbolBox(d, s, rung, layer, col, xScroll, yScroll);
    p.ltLine = lineBox(s, layer, false, p.symbol, 0);
    p.rbLine = lineBox(s, layer, true, p.symbol, 0);
    const RUNGCORE_RECT& b = p.symbol;
    // The box grows across the cell's direction: sideways for a non-zero layer, up and down for
    // layer 0. With layer 0, a box of 100, 50, 140, 80 and a VertLine of 12, the stubs take 100,
    // 38, 140, 92.
    p.stubs = layer != 0 ? RUNGCORE_RECT{b.Left - s.HorizLine, b.Top, b.Right + s.HorizLine, b.Bottom}
                         : RUNGCORE_RECT{b.Left, b.Top - s.VertLine, b.Right, b.Bottom + s.VertLine};
    const FONTOPTIONS& wire = wireIdFormat(window);
    const FONTOPTIONS& terminal = terminalIdFormat(window);
    // Wire and terminal ids are placed by the same two functions and differ only in the format
    // handed over. The struct's note on the order of the texts must hold here too.
    p.texts = {descriptionBox(descriptionFormat(window), layer, p.symbol),
               ltIdBox(wire, layer, p.symbol), rbIdBox(wire, layer, p.symbol),
               ltIdBox(terminal, layer, p.symbol), rbIdBox(terminal, layer, p.symbol)};
    return p;
}

}  // namespace

// The scroll is taken as 0, so the result is in drawing coordinates and can be compared with the
// margins, as the search for the visible range does.
RUNGCORE_RECT cellExtent(int32_t window, const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung,
                         int32_t layer, int32_t col) {
    const CellParts p = partsOf(window, d, s, rung, layer, col, 0, 0);
    // Starting from the symbol box means the result is never smaller than the symbol, even when
    // every other part is skipped.
    RUNGCORE_RECT e = p.symbol;
    auto grow = [&e](const RUNGCORE_RECT& r) {
        // Text boxes of no size are not there.
        if (r.Right < r.Left || r.Bottom < r.Top) return;
        // Boxes whose opposite edges are equal pass the check above and still count, which matters
        // for a line one pixel thick.
        e = {std::min(e.Left, r.Left), std::min(e.Top, r.Top), std::max(e.Right, r.Right),
             std::max(e.Bottom, r.Bottom)};
    };
    grow(p.ltLine);
    grow(p.rbLine);
    for (const RUNGCORE_RECT& box : p.texts) grow(box);
    return e;
}

// True as soon as one part shows. The symbol and the texts go through meetsClip, the lines and
// stubs through boxesShareAPixel; the exported tests of single parts make the same split, so
// changing one side alone would let the answers disagree.
bool cellVisible(int32_t window, const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung,
                 int32_t layer, int32_t col, int32_t xScroll, int32_t yScroll,
                 const RUNGCORE_RECT& clip) {
    const CellParts p = partsOf(window, d, s, rung, layer, col, xScroll, yScroll);
    if (meetsClip(p.symbol, clip)) return true;
    if (boxesShareAPixel(p.ltLine, clip) || boxesShareAPixel(p.rbLine, clip)) return true;
    // A corner stub may show when nothing else of the cell does.
    if (boxesShareAPixel(p.stubs, clip)) return true;
    for (const RUNGCORE_RECT& box : p.texts)
        if (meetsClip(box, clip)) return true;
    return false;
}

// Every part must meet the clip, but none has to lie wholly inside it: a symbol cut by the
// window's edge still passes if its lines and texts touch the clip too. The stubs are not asked
// about.
bool entireCellVisible(int32_t window, const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung,
                       int32_t layer, int32_t col, int32_t xScroll, int32_t yScroll,
                       const RUNGCORE_RECT& clip) {
    const CellParts p = partsOf(window, d, s, rung, layer, col, xScroll, yScroll);
    if (!meetsClip(p.symbol, clip)) return false;
    if (!boxesShareAPixel(p.ltLine, clip) || !boxesShareAPixel(p.rbLine, clip)) return false;
    // The text formats belong to windows 0 and 1, so for a higher window number the answer is no
    // whatever the boxes say.
    if (window > 1) return false;
    for (const RUNGCORE_RECT& box : p.texts)
        if (!meetsClip(box, clip)) return false;
    return true;
}

}  // namespace rungcore::render

using namespace rungcore::render;

namespace {

// A box placed from the symbol box, tested by the window system's rule.
template <class Place>
int32_t textBoxVisible(const FONTOPTIONS* format, const DISPLAY* display, const SYMBOLSIZE* size,
                       int32_t rung, int32_t layer, int32_t col, int32_t xScroll, int32_t yScroll,
                       const RUNGCORE_RECT* clip, RUNGCORE_RECT* out, Place place) {
    // Place is one of the box functions taking format, layer and symbol box, which lets a single
    // body serve the description and all four id tests.
    const RUNGCORE_RECT symbol =
        symbolBox(orZero(display), orZero(size), rung, layer, col, xScroll, yScroll);
    const RUNGCORE_RECT box = place(orZero(format), layer, symbol);
    // The box is written before the test, so the caller gets it for a hidden text as well; a null
    // out just skips it.
    if (out) *out = box;
    return meetsClip(box, orZero(clip)) ? -1 : 0;
}

}  // namespace

// Answers -1 for visible and 0 for hidden, and fills the box in both cases.
RUNGCORE_API int32_t ISSYMBOLAREAVISIBLE(const DISPLAY* display, const SYMBOLSIZE* size,
                                         int32_t rung, int32_t layer, int32_t col, int32_t xScroll,
                                         int32_t yScroll, const RUNGCORE_RECT* clip,
                                         RUNGCORE_RECT* box) {
    const RUNGCORE_RECT symbol =
        symbolBox(orZero(display), orZero(size), rung, layer, col, xScroll, yScroll);
    if (box) *box = symbol;
    return meetsClip(symbol, orZero(clip)) ? -1 : 0;
}

// The format must be the one the description is drawn with, since it settles the box that is
// tested and returned.
RUNGCORE_API int32_t ISDESCBOXAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                          const SYMBOLSIZE* size, int32_t rung, int32_t layer,
                                          int32_t col, int32_t xScroll, int32_t yScroll,
                                          const RUNGCORE_RECT* clip, RUNGCORE_RECT* box) {
    return textBoxVisible(format, display, size, rung, layer, col, xScroll, yScroll, clip, box,
                          descriptionBox);
}

// The same computation as the terminal id test of this side; the format passed in is what makes it
// a wire id box.
RUNGCORE_API int32_t ISLTWIREIDAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                           const SYMBOLSIZE* size, int32_t rung, int32_t layer,
                                           int32_t col, int32_t xScroll, int32_t yScroll,
                                           const RUNGCORE_RECT* clip, RUNGCORE_RECT* box) {
    return textBoxVisible(format, display, size, rung, layer, col, xScroll, yScroll, clip, box,
                          ltIdBox);
}

// The counterpart at the other end of the cell, placed by rbIdBox.
RUNGCORE_API int32_t ISRBWIREIDAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                           const SYMBOLSIZE* size, int32_t rung, int32_t layer,
                                           int32_t col, int32_t xScroll, int32_t yScroll,
                                           const RUNGCORE_RECT* clip, RUNGCORE_RECT* box) {
    return textBoxVisible(format, display, size, rung, layer, col, xScroll, yScroll, clip, box,
                          rbIdBox);
}

// Expects the terminal id format; given the wire format it would return the wire id's box.
RUNGCORE_API int32_t ISLTTERMINALIDAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                               const SYMBOLSIZE* size, int32_t rung,
                                               int32_t layer, int32_t col, int32_t xScroll,
                                               int32_t yScroll, const RUNGCORE_RECT* clip,
                                               RUNGCORE_RECT* box) {
    return textBoxVisible(format, display, size, rung, layer, col, xScroll, yScroll, clip, box,
                          ltIdBox);
}

// Runs the same code as the wire id test at this end, so a change to rbIdBox shows in both.
RUNGCORE_API int32_t ISRBTERMINALIDAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                               const SYMBOLSIZE* size, int32_t rung,
                                               int32_t layer, int32_t col, int32_t xScroll,
                                               int32_t yScroll, const RUNGCORE_RECT* clip,
                                               RUNGCORE_RECT* box) {
    return textBoxVisible(format, display, size, rung, layer, col, xScroll, yScroll, clip, box,
                          rbIdBox);
}

// Works from a symbol box the caller already has, with the scroll in it, so neither display nor
// cell position is asked for. Inside this function the parameter symbolBox hides the function of
// that name.
RUNGCORE_API int32_t ISLTCONNECTINGLINEVISIBLE(const SYMBOLSIZE* size, int32_t layer,
                                               const RUNGCORE_RECT* clip,
                                               const RUNGCORE_RECT* symbolBox,
                                               RUNGCORE_RECT* line) {
    const RUNGCORE_RECT box = lineBox(orZero(size), layer, false, orZero(symbolBox), 0);
    if (line) *line = box;
    return boxesShareAPixel(box, orZero(clip)) ? -1 : 0;
}

// The true passed to lineBox selects the line at the other end of the symbol; the rest matches the
// test above.
RUNGCORE_API int32_t ISRBCONNECTINGLINEVISIBLE(const SYMBOLSIZE* size, int32_t layer,
                                               const RUNGCORE_RECT* clip,
                                               const RUNGCORE_RECT* symbolBox,
                                               RUNGCORE_RECT* line) {
    const RUNGCORE_RECT box = lineBox(orZero(size), layer, true, orZero(symbolBox), 0);
    if (line) *line = box;
    return boxesShareAPixel(box, orZero(clip)) ? -1 : 0;
}

// One visible part is enough for -1, unlike the next test, which needs them all.
RUNGCORE_API int32_t ISCELLVISIBLE(int32_t window, const DISPLAY* display, const SYMBOLSIZE* size,
                                   int32_t rung, int32_t layer, int32_t col, int32_t xScroll,
                                   int32_t yScroll, const RUNGCORE_RECT* clip) {
    return cellVisible(window, orZero(display), orZero(size), rung, layer, col, xScroll, yScroll,
                       orZero(clip))
               ? -1
               : 0;
}

// Yes is 1 here, while the other exported tests in this group answer -1. Callers should compare
// with 0 rather than with one fixed value.
RUNGCORE_API int32_t ISENTIRECELLVISIBLE(int32_t window, const DISPLAY* display,
                                         const SYMBOLSIZE* size, int32_t rung, int32_t layer,
                                         int32_t col, int32_t xScroll, int32_t yScroll,
                                         const RUNGCORE_RECT* clip) {
    return entireCellVisible(window, orZero(display), orZero(size), rung, layer, col, xScroll,
                             yScroll, orZero(clip))
               ? 1
               : 0;
}
