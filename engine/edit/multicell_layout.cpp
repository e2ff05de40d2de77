/*
 * Turns the stored placements of a multi-cell symbol's objects, given in cells, pixels and modes,
 * into pixel coordinates for one window. SETMULTICELLSYMBOLOBJECTVALUES places one object, on the
 * symbol's cells for the base picture or from a cell's corner for a picture item, and
 * SETALLMULTICELLSYMBOLOBJECTVALUES repeats this over the symbols for window 0. The results
 * overwrite the coordinates in object set 1, so they fit the window laid out last. The outline
 * functions take a symbol's rectangle from the same cell edges.
 */
#include <algorithm>
#include <cstdint>

#include "convert/rungcoreconvert.h"
#include "engine/edit/rounding.h"
#include "engine/rungcore/edit_multicell.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_zoom.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

using rungcore::edit::roundEven;
using rungcore::store::diagram;
using rungcore::store::windows;

namespace {

constexpr int32_t kPictureItems = 25;

// Cell arithmetic on values a file may carry: 32-bit wrap-around, never
// overflow.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The sizes and zoom of one window. The pointers lead into the shared window state and are set
// once geometryOf has returned true.
struct Geometry {
    const DISPLAY* d = nullptr;
    const SYMBOLSIZE* s = nullptr;
    double zoom = 0.0;
};

bool geometryOf(int32_t window, Geometry& g) {
    if (window < 0 || window > 2) return false;
    g = {&windows().display[static_cast<size_t>(window)], &windows().symbolSize[static_cast<size_t>(window)],
         GETSCREENZOOMVALUE(window)};
    return true;
}

// A coordinate of an object of a picture item, from the top-left corner of
// the cell that shows the item.
int32_t itemX(const Geometry& g, const MULTICELLPLACEMENT& p) {
    // Mode is a multiplier here, not a case as in GETMULTICELLSYMBOLX. With CellSizeX 40, Cells 1,
    // zoom 2, Pixels 3, HorizLine 1 and Mode 2 the sum is 40 + 6 + 2 = 48.
    return roundEven(static_cast<double>(g.d->CellSizeX) * p.Cells + g.zoom * p.Pixels +
                     static_cast<double>(g.s->HorizLine) * p.Mode);
}
int32_t itemY(const Geometry& g, const MULTICELLPLACEMENT& p) {
    return roundEven(static_cast<double>(g.d->CellSizeY) * p.Cells + g.zoom * p.Pixels +
                     static_cast<double>(g.s->VertLine) * p.Mode);
}

// The objects a range names, kept within set 1.
template <class Fn>
void forEachObject(const MULTICELLITEM& range, Fn fn) {
    // Both ends are clipped, so an empty range of 0 to 0 visits nothing: the loop would run from 1
    // to 0.
    const int32_t last = std::min(range.Last, diagram().drawingObjects[1].upperBound());
    for (int32_t i = std::max(range.First, 1); i <= last; ++i) fn(i);
}

}  // namespace

RUNGCORE_API int32_t GETMULTICELLSYMBOLX(int32_t window, int32_t colStart, int32_t width, int32_t pixels,
                                         int32_t cells, int32_t mode) {
    Geometry g;
    if (!geometryOf(window, g)) return 0;
    const int32_t c = wrap(int64_t{colStart} + cells);
    int64_t edge = 0;
    switch (mode) {
    // cells counts from 1, so 1 is taken off: colStart 5 and cells 1 give c = 6 and the left edge
    // of column 5.
    case 1: edge = GETSYMBOLLC(g.d, g.s, wrap(int64_t{c} - 1), 0); break;
    case 2: edge = GETSYMBOLRC(g.d, g.s, c, 0); break;
    case 3: edge = int64_t{g.s->CenterOfs} + GETSYMBOLLC(g.d, g.s, wrap(int64_t{c} - 1), 1); break;
    case 4: {
        const int64_t left = GETSYMBOLLC(g.d, g.s, colStart, 0);
        const int64_t right = GETSYMBOLRC(g.d, g.s, wrap(int64_t{colStart} + width), 0);
        // The middle of the symbol's whole width, whatever cells says; pixels still shifts it
        // below.
        edge = left + (right - left) / 2;
        break;
    }
    default: edge = 0; break;
    }
    // Only pixels is scaled by the zoom; the edge is added as the window's geometry gave it. An
    // unknown mode leaves just the scaled pixels.
    return roundEven(g.zoom * pixels + static_cast<double>(edge));
}

RUNGCORE_API int32_t GETMULTICELLSYMBOLY(int32_t window, int32_t rungStart, int32_t height, int32_t pixels,
                                         int32_t cells, int32_t mode) {
    Geometry g;
    if (!geometryOf(window, g)) return 0;
    const int32_t r = wrap(int64_t{rungStart} + cells);
    int64_t edge = 0;
    switch (mode) {
    case 1: edge = GETSYMBOLUR(g.d, g.s, wrap(int64_t{r} - 1), 1); break;
    case 2: edge = GETSYMBOLLR(g.d, g.s, r, 1); break;
    // No 1 is taken off here, unlike mode 1: vertical cells begin one rung below the symbol's
    // first, so rungStart 3 and cells 1 name rung 4.
    case 3: edge = int64_t{g.s->CenterOfs} + GETSYMBOLUR(g.d, g.s, r, 0); break;
    case 4: {
        const int64_t top = GETSYMBOLUR(g.d, g.s, rungStart, 1);
        const int64_t bottom = GETSYMBOLLR(g.d, g.s, wrap(int64_t{rungStart} + height), 1);
        edge = top + (bottom - top) / 2;
        break;
    }
    default: edge = 0; break;
    }
    return roundEven(g.zoom * pixels + static_cast<double>(edge));
}

// Base-picture objects are placed on the symbol's cells; picture-item objects
// relative to the cell that shows them (the drawing adds that cell's corner).
RUNGCORE_API void SETMULTICELLSYMBOLOBJECTVALUES(int32_t window, int32_t symbol, int32_t object,
                                                 int32_t itemRelative) {
    Geometry g;
    const MULTICELLSYMBOL* owner = diagram().multiCellSymbols.at(symbol);
    SYMBOLDRAWEDIT_PACKED* target = object >= 1 ? diagram().drawingObjects[1].at(object) : nullptr;
    if (!geometryOf(window, g) || !owner || !target) return;
    const MULTICELLSYMBOLOBJECTINFO info = diagram().multiCellObjectInfo.get(object);
    int32_t x1, y1, x2, y2;
    if (itemRelative == 0) {
        auto x = [&](const MULTICELLPLACEMENT& p) {
            return GETMULTICELLSYMBOLX(window, owner->ColStart, owner->Width, p.Pixels, p.Cells, p.Mode);
        };
        auto y = [&](const MULTICELLPLACEMENT& p) {
            return GETMULTICELLSYMBOLY(window, owner->RungStart, owner->Height, p.Pixels, p.Cells, p.Mode);
        };
        x1 = x(info.X1), y1 = y(info.Y1), x2 = x(info.X2), y2 = y(info.Y2);
    } else {
        x1 = itemX(g, info.X1), y1 = itemY(g, info.Y1), x2 = itemX(g, info.X2), y2 = itemY(g, info.Y2);
    }
    // The placement itself stays unchanged, so the object can be laid out again for another
    // window. The casts keep the low 16 bits of each result.
    target->X1 = static_cast<int16_t>(x1);
    target->Y1 = static_cast<int16_t>(y1);
    target->X2 = static_cast<int16_t>(x2);
    target->Y2 = static_cast<int16_t>(y2);
    // Lines keep their ends as placed: putting the corners of a line from (0,10) to (10,0) in
    // order would turn it into the other diagonal.
    if (target->Type != DOT_LINE) SETSHORTBOXXYORDER(&target->X1, &target->Y1, &target->X2, &target->Y2);
}

RUNGCORE_API void SETALLMULTICELLSYMBOLOBJECTVALUES(void) {
    auto& symbols = diagram().multiCellSymbols;
    const int32_t objects = diagram().drawingObjects[1].upperBound();
    for (int32_t s = 1; s <= symbols.upperBound(); ++s) {
        MULTICELLSYMBOL& symbol = *symbols.at(s);
        for (int32_t item = 1; item <= kPictureItems; ++item) {
            MULTICELLITEM& range = symbol.Items[item];
            // A picture item that names objects past the end of set 1 is cleared as a whole: with
            // 12 objects, 10 to 14 becomes empty. The base range in Items[0] is not cleared, just
            // clipped by forEachObject, here to 10 to 12.
            if (range.First > objects || range.Last > objects) range = MULTICELLITEM{};
        }
        forEachObject(symbol.Items[0], [&](int32_t i) { SETMULTICELLSYMBOLOBJECTVALUES(0, s, i, 0); });
        for (int32_t item = 1; item <= kPictureItems; ++item)
            forEachObject(symbol.Items[item], [&](int32_t i) { SETMULTICELLSYMBOLOBJECTVALUES(0, s, i, 1); });
    }
}

RUNGCORE_API void GETMULTICELLSYMBOLOUTLINERECT(int32_t window, int32_t symbol, RUNGCORE_RECT* rect) {
    Geometry g;
    const MULTICELLSYMBOL* owner = diagram().multiCellSymbols.at(symbol);
    if (!rect || !geometryOf(window, g) || !owner) return;
    rect->Left = GETSYMBOLLC(g.d, g.s, owner->ColStart, 0);
    rect->Top = GETSYMBOLUR(g.d, g.s, owner->RungStart, 1);
    // The far edge is taken at ColStart + Width, not one less, because the vertical cells take
    // Width + 1 columns: start 5 and width 2 reach column 7.
    rect->Right = GETSYMBOLRC(g.d, g.s, wrap(int64_t{owner->ColStart} + owner->Width), 0);
    rect->Bottom = GETSYMBOLLR(g.d, g.s, wrap(int64_t{owner->RungStart} + owner->Height), 1);
}

// The outline is kept in window 2's pixels, zoom 1.
RUNGCORE_API void SETMULTICELLSYMBOLOUTLINERECT(int32_t symbol) {
    MULTICELLSYMBOL* owner = diagram().multiCellSymbols.at(symbol);
    if (!owner || symbol < 1) return;
    GETMULTICELLSYMBOLOUTLINERECT(2, symbol, &owner->Outline);
    owner->Outline2 = owner->Outline;
}

RUNGCORE_API void SETALLMULTICELLSYMBOLOUTLINERECTS(void) {
    for (int32_t s = 1; s <= diagram().multiCellSymbols.upperBound(); ++s) SETMULTICELLSYMBOLOUTLINERECT(s);
}
