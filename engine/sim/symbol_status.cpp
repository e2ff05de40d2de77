// The fault and lock boxes of running symbols.

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/rungcore/sim_display.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/shown_status_texts.h"
#include "engine/sim/status_boxes.h"
#include "engine/store/window_state.h"

namespace {

using namespace rungcore::sim;

// The text points at a string literal, so a StatusText can be copied and dropped freely; a null
// text means that there is no box to draw.
struct StatusText {
    const char* text;
    int32_t colour;
};

// The box a symbol shows for its fault or lock; null text for none.
StatusText statusTextOf(const LADINDEX_PACKED& cell) {
    const int32_t type = classTypeOf(cell), symbolClass = classOf(cell);
    const int32_t fault = cell.Defective;
    // Contacts are tested first because for them any nonzero fault reads as locked, whatever its
    // code; the codes are told apart only for loads.
    if (fault != 0 && ISANYTYPEOFCONTACTCLASSTYPE(type, symbolClass)) return {"Locked", 4};
    if (ISALOADCLASS(type)) {
        switch (fault) {
        case DEFECT_OPEN: return {"Open", 2};
        case DEFECT_SHORTED: return {"Shorted", 12};
        case DEFECT_OVERLOADED: return {"Loaded", 9};
        case DEFECT_LOCKED_ROTOR: return {"Locked", 4};
        // A load with another fault code falls through to the tests below instead of ending
        // without a box.
        default: break;
        }
    }
    if (fault != 0 && type == CLASSTYPE_INACTIVE) return {"Open", 2};
    // The two locks show only on an unfaulted relay. Bit 0 is tested first, so a BitProperty of 3
    // shows "Lock 1".
    if (fault == 0 && symbolClass == CLASS_RELAY_ALTERNATING) {
        if (cell.BitProperty & 0x1) return {"Lock 1", 4};
        if (cell.BitProperty & 0x2) return {"Lock 2", 4};
    }
    return {nullptr, 0};
}

}  // namespace

// Draws in two passes: first the boxes that follow from each cell's present state, then the
// remembered texts of the run. The rung and column ranges are inclusive, and nothing is drawn when
// the window's records or the clip are absent.
RUNGCORE_API void DISPLAYSYMBOLSTATUS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                      int32_t firstRung, int32_t lastRung, int32_t firstCol,
                                      int32_t lastCol, int32_t xScroll, int32_t yScroll) {
    auto& state = rungcore::store::windows();
    const DISPLAY* display = rungcore::store::pick(state.display, window);
    const SYMBOLSIZE* size = rungcore::store::pick(state.symbolSize, window);
    const float* zoom = rungcore::store::pick(state.zoom, window);
    if (!display || !size || !zoom || !clip) return;
    for (int32_t rung = firstRung; rung <= lastRung; ++rung) {
        for (int32_t col = firstCol; col <= lastCol; ++col) {
            for (int32_t layer = 0; layer <= 1; ++layer) {
                const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                if (!cell || cell->SymbolPtr <= 0) continue;
                RUNGCORE_RECT box{};
                if (ISSYMBOLAREAVISIBLE(display, size, rung, layer, col, xScroll, yScroll, clip,
                                        &box) == 0)
                    continue;
                const StatusText status = statusTextOf(*cell);
                if (status.text) drawStatusText(hDC, layer, box, *zoom, status.text, status.colour);
            }
        }
    }
    // The remaining delays and counts the run shows, as it last showed them.
    for (const ShownStatusText& shown : shownStatusTexts()) {
        // The remembered texts are held for the whole diagram, not for this range, so each one is
        // checked against it here.
        if (shown.rung < firstRung || shown.rung > lastRung || shown.col < firstCol || shown.col > lastCol) continue;
        const LADINDEX_PACKED* cell = cellAt(shown.rung, shown.layer, shown.col);
        // A fault or lock box takes precedence: both texts would go into the same symbol box, and
        // this one, drawn later, would cover the first.
        if (!cell || cell->SymbolPtr <= 0 || statusTextOf(*cell).text) continue;
        RUNGCORE_RECT box{};
        if (ISSYMBOLAREAVISIBLE(display, size, shown.rung, shown.layer, shown.col, xScroll, yScroll, clip, &box) == 0)
            continue;
        drawStatusText(hDC, shown.layer, box, *zoom, shown.text, shown.colour);
    }
}

// Each window gets its own clip and visible range, since scroll and size differ between them. The
// refresh comes last, once the boxes are in the back buffer.
RUNGCORE_API void UPDATEALLACTIVESYMBOLSTATUS(void) {
    for (const WindowView& view : activeWindows()) {
        const RUNGCORE_RECT clip = view.clip();
        DISPLAYSTARTSTOP range{};
        GETDISPLAYSTARTSTOPSTRUCTURE(view.window, &range);
        DISPLAYSYMBOLSTATUS(view.hDC, view.window, &clip, range.RungStart, range.RungEnd,
                            range.ColStart, range.ColEnd, view.xScroll, view.yScroll);
        DISPLAYREFRESH(view.window);
    }
}
