// Repainting the test spots of running symbols in the colour of the power
// that reaches them: one cell, the members of a switch group, the contacts
// of a coil.

#include "engine/render/symbol_strokes.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/rungcore/render_symbols.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/test_spot_fill.h"
#include "engine/sim/window_views.h"
#include "platform/gfx/gfx_handles.h"

namespace rungcore::sim {

namespace {

// Uses the same marks as GETPOWERFLOWFLAGS: bits 0, 2, 4 and 6 for spots 1 to 4, then bit 0 of
// LtLine for spot 5 and of RbLine for spot 6.
bool spotPresent(const LADINDEX_PACKED& cell, int32_t spot) {
    if (spot <= 4) return bitSet(cell.LineShortBits, 2 * spot - 2);
    return ((spot == 5 ? cell.LtLine : cell.RbLine) & 1) != 0;
}

// The layer by which the entries' points were placed, the one the symbol is
// turned by; -1 when the points do not tell.
int32_t layerOfSpots(const RUNGCORE_RECT& box, const LADINDEX_PACKED& cell,
                     const TESTSPOT (&spots)[6]) {
    // Places the spots afresh for each layer and compares them with the given ones. The window is
    // not known either, so a match in one of the three tried is enough for a layer.
    int32_t found = -1;
    for (int32_t layer = 0; layer <= 1; ++layer) {
        bool fits = false;
        for (int32_t window = 0; window <= 2 && !fits; ++window) {
            TESTSPOT placed[6] = {};
            GETSYMBOLTESTSPOTS(window, layer, &box, &cell, placed, 1.0f);
            fits = true;
            for (int32_t spot = 1; spot <= 6; ++spot) {
                const TESTSPOT& a = placed[spot - 1];
                const TESTSPOT& b = spots[spot - 1];
                // Only present spots count, so a cell without any fits both layers and the answer
                // is -1.
                if (spotPresent(cell, spot) && (a.X != b.X || a.Y != b.Y)) fits = false;
            }
        }
        if (!fits) continue;
        if (found >= 0) return -1;
        found = layer;
    }
    return found;
}

}  // namespace

void fillTestSpots(qv::gfx::DeviceContext& dc, const RUNGCORE_RECT& symbolBox,
                   const LADINDEX_PACKED& cell, int32_t layer, float zoom,
                   const TESTSPOT (&spots)[6], bool clip) {
    if (clip) {
        // The box includes its right and bottom edges while the clip excludes them, so growing by
        // one pixel takes + 2 there: a Right of 40 becomes 42, and pixel 41 is the last one
        // painted. The clip is still set on return; REPAINTTESTSPOTSINALLWINDOWS lifts it with
        // SETCLIPAREATOFULL.
        const qv::gfx::Rect area{symbolBox.Left - 1, symbolBox.Top - 1, symbolBox.Right + 2,
                                 symbolBox.Bottom + 2};
        dc.setClip(&area);
    }
    // A line cell shows one colour, as the full redraw draws it: its left
    // end's, else its right end's, else that of unpowered lines.
    const bool lineCell = cell.SymbolPtr == CELL_LINE;
    int32_t lineColour = paletteColour(spots[4].ColorIndex);
    if (lineColour == 0) lineColour = connectingLineColour(spots[5].ColorIndex);
    const rungcore::render::SymbolStrokes strokes(cell, layer, symbolBox, zoom);
    // The brush belongs to the shared device context, so it is kept here and put back after the
    // last spot.
    const qv::gfx::Brush previous = dc.brush();
    for (int32_t spot = 1; spot <= 6; ++spot) {
        if (!spotPresent(cell, spot)) continue;
        const TESTSPOT& entry = spots[spot - 1];
        const int32_t colour = lineCell ? lineColour : paletteColour(entry.ColorIndex);
        dc.setBrush({qv::gfx::BrushStyle::Solid, colour});
        // The spot itself takes its colour whatever the symbol drew there.
        const auto alongStrokes = [&](int32_t x, int32_t y) {
            return (x == entry.X && y == entry.Y) || strokes.passes(x, y);
        };
        // With the background as the border, the fill replaces whatever colour an earlier repaint
        // left, so the old colour need not be known. An empty limit lets it spread without a
        // stroke test.
        dc.floodFill(entry.X, entry.Y, backgroundColour(), qv::gfx::FloodKind::Border, false,
                     strokes.limits() ? qv::gfx::DeviceContext::FloodLimit(alongStrokes)
                                      : qv::gfx::DeviceContext::FloodLimit());
    }
    dc.setBrush(previous);
}

}  // namespace rungcore::sim

using namespace rungcore::sim;

// Both arrays must hold six entries. Only ColorIndex is written, so coordinates already in the
// spots stay.
RUNGCORE_API void SETREPAINTARRAYCOLORINDEXS(TESTSPOT* spots, const int32_t* flags) {
    if (!spots || !flags) return;
    for (int32_t k = 0; k < 6; ++k) spots[k].ColorIndex = static_cast<int16_t>(flowColourIndex(flags[k]));
}

RUNGCORE_API void REPAINTSYMBOLTESTSPOTSBYAREA(int32_t hDC, const RUNGCORE_RECT* symbolBox,
                                               const LADINDEX_PACKED* cell, const TESTSPOT* spots,
                                               int32_t clip) {
    qv::gfx::DeviceContext* dc = qv::gfx::deviceContext(hDC);
    if (!dc || !symbolBox || !cell || !spots) return;
    TESTSPOT entries[6];
    // The copy gives the fixed-size array that fillTestSpots takes by reference; the caller must
    // supply six spots. No layer is passed in, so layerOfSpots works it out from their positions.
    for (int32_t k = 0; k < 6; ++k) entries[k] = spots[k];
    // Symbol spots are filled at full size only.
    fillTestSpots(*dc, *symbolBox, *cell, layerOfSpots(*symbolBox, *cell, entries), 1.0f, entries,
                  clip != 0);
}

RUNGCORE_API void REPAINTTESTSPOTSINALLWINDOWS(int32_t rung, int32_t layer, int32_t col,
                                               int32_t redraw, int32_t clip) {
    const std::vector<WindowView> windows = activeWindows();
    const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    if (windows.empty() || !cell) return;
    int32_t flags[6];
    // Power belongs to the cell and not to a window, so flags and colours are found once. The loop
    // then refreshes only the coordinates, and relies on ColorIndex staying as set here.
    GETPOWERFLOWFLAGS(rung, layer, col, flags);
    TESTSPOT spots[6] = {};
    SETREPAINTARRAYCOLORINDEXS(spots, flags);
    for (const WindowView& view : windows) {
        const RUNGCORE_RECT box = view.symbolBox(rung, layer, col);
        // The order matters: the erase also takes parts of neighbours on the other layer, so these
        // are restored after the symbol is drawn and before the spots are filled.
        if (redraw != 0 && cell->SymbolPtr > 0) {
            fillBackground(*view.dc, box);
            DRAWSYMBOL(view.hDC, rung, layer, col, &box, 1, 0, view.zoom);
            restoreSharedCorners(view, rung, layer, col, box);
        }
        // At other zooms a requested redraw still happens, but the fill is left out.
        if (view.zoom != 1.0f) continue;
        GETSYMBOLTESTSPOTS(view.window, layer, &box, cell, spots, 1.0f);
        fillTestSpots(*view.dc, box, *cell, layer, 1.0f, spots, clip != 0);
        if (clip != 0) SETCLIPAREATOFULL(view.window);
    }
}

RUNGCORE_API void REPAINTSWITCHGROUPPOWERFLOW(int32_t group) {
    // Groups count from 1, so callers can pass a switch's Assignment2Ptr unchecked, with 0 for no
    // group.
    if (group < 1) return;
    const auto& store = rungcore::store::diagram();
    const INDEXRANGE* range = store.switchGroupPtrs.at(group);
    if (!range) return;
    for (int32_t m = range->Start; m <= range->End; ++m) {
        // Members are not redrawn, only refilled, and with the clip on so that the colour does not
        // run along joined lines into other cells.
        if (const LADSWITCHGROUP* member = store.switchGroups.at(m))
            REPAINTTESTSPOTSINALLWINDOWS(member->Rung, member->Layer, member->Col, 0, 1);
    }
}

RUNGCORE_API void REPAINTAUXILIARYCONTACTPOWERFLOW(int32_t group) {
    if (group == 0) return;
    const auto& store = rungcore::store::diagram();
    const INDEXRANGE* range = store.assignmentPtrs.at(group);
    if (!range) return;
    for (int32_t m = range->Start; m <= range->End; ++m) {
        const LADASSIGNMENT_PACKED* child = store.assignments.at(m);
        if (!child) continue;
        REPAINTTESTSPOTSINALLWINDOWS(child->Rung, child->Layer, child->Col, 0, 1);
        const LADINDEX_PACKED* cell = cellAt(child->Rung, child->Layer, child->Col);
        // A switch can lead a group whose members are not children of this coil, so the repaint
        // goes on to them.
        if (cell && classTypeOf(*cell) == CLASSTYPE_SWITCH)
            REPAINTSWITCHGROUPPOWERFLOW(cell->Assignment2Ptr);
    }
}
