/*
 * Finds the part of the diagram under the cursor. GETHOTAREA walks the visible cells by rung,
 * column and layer and has hitInCell test them; the first cell with a hit ends the walk. When that
 * hit is a text box, topmostTextBox searches the whole visible range again, and its answer,
 * perhaps from another cell, replaces the first. Text boxes and lines are tested only while power
 * is 0.
 */
#include "convert/rungcoreconvert.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/window_buffers.h"
#include "engine/rungcore/edit_cell_queries.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_hit_test.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/store/window_state.h"
#include "platform/host/host_callbacks.h"

using namespace rungcore::render;

namespace {

// Part 0 means that nothing was hit.
struct Hit {
    int32_t part = 0;
    RUNGCORE_RECT rect{};
};

bool inside(const RUNGCORE_RECT& r, int32_t x, int32_t y) { return PTINRECTSHORT(&r, x, y) != 0; }

// The tests of one cell in their order; the first that succeeds counts.
Hit hitInCell(int32_t window, int32_t power, int32_t rung, int32_t layer, int32_t col,
              const LADINDEX_PACKED& cell, int32_t x, int32_t y, int32_t xScroll, int32_t yScroll) {
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    const RUNGCORE_RECT box = symbolBox(d, s, rung, layer, col, xScroll, yScroll);
    // The symbol box is tested first, so it wins over text and lines of the same cell that reach
    // into it.
    if (inside(box, x, y)) {
        int32_t part = PART_SYMBOL_BODY;
        if (ISCELLPOWERPOINT(rung, layer, col)) {
            part = PART_POWER_POINT;
        } else if (ISCELLXFMR(rung, layer, col)) {
            part = PART_XFMR;
        }
        return {part, box};
    }
    if (power != 0) return {};
    if (window <= 1 && textBoxOutlines() != 0 && cell.SymbolPtr != 0) {
        const FONTOPTIONS& wire = wireIdFormat(window);
        const FONTOPTIONS& terminal = terminalIdFormat(window);
        const struct {
            int32_t pointer;
            int32_t part;
            RUNGCORE_RECT rect;
        } texts[] = {
            {cell.DescriptionPtr, PART_DESCRIPTION, descriptionBox(descriptionFormat(window), layer, box)},
            {cell.LtTerminalPtr, PART_LT_TERMINAL_ID, ltIdBox(terminal, layer, box)},
            {cell.RbTerminalPtr, PART_RB_TERMINAL_ID, rbIdBox(terminal, layer, box)},
            {cell.LtWirePtr, PART_LT_WIRE_ID, ltIdBox(wire, layer, box)},
            {cell.RbWirePtr, PART_RB_WIRE_ID, rbIdBox(wire, layer, box)},
        };
        // A text whose pointer is below 0 cannot be hit, while pointer 0 can. Where two boxes of
        // this cell overlap, the earlier row of the table counts here.
        for (const auto& t : texts)
            if (t.pointer >= 0 && inside(t.rect, x, y)) return {t.part, t.rect};
    }
    const RUNGCORE_RECT ltLine = lineBox(s, layer, false, box, 2);
    if (inside(ltLine, x, y)) return {PART_LT_LINE_INNER, ltLine};
    // Crossover boxes sit only at the right end of horizontal cells, where
    // the crossing itself belongs to the crossover box.
    const bool crossing = layer != 0 && CELLINTERSECTRB(rung, 1, col) == 4;
    // BoxSize is read only for windows 0 and 1; another window gets size 0.
    const int32_t boxSize = window >= 0 && window <= 1 ? rungcore::store::windows().xover.BoxSize[window] : 0;
    RUNGCORE_RECT rbLine = lineBox(s, layer, true, box, 2);
    // The line is tested before the crossover box, so its end is drawn back by half the box to
    // leave those points free: a box size of 9 takes off 4.
    if (crossing) rbLine.Right -= boxSize / 2;
    if (inside(rbLine, x, y)) return {PART_RB_LINE_INNER, rbLine};
    if (crossing) {
        const RUNGCORE_RECT crossover = crossoverBox(s, boxSize, box);
        if (inside(crossover, x, y)) return {PART_CROSSOVER, crossover};
    }
    return {};
}

struct TextBoxHit {
    int32_t rung = 0, layer = 0, col = 0, part = 0;
    RUNGCORE_RECT rect{};
};

// Text boxes of neighbouring cells overlap; a press belongs to the box drawn
// on top, so they are walked in the order the screen draws them (every
// description, layer 0 before layer 1, then wire ids, then terminal ids) and
// the last one under the point wins.
TextBoxHit topmostTextBox(int32_t window, const DISPLAYSTARTSTOP& range, int32_t x, int32_t y,
                          int32_t xScroll, int32_t yScroll) {
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    TextBoxHit top;
    // A later match overwrites an earlier one, which is what makes the last box win.
    const auto consider = [&](int32_t rung, int32_t layer, int32_t col, int32_t pointer, int32_t part,
                              const RUNGCORE_RECT& rect) {
        if (pointer >= 0 && inside(rect, x, y)) top = {rung, layer, col, part, rect};
    };
    // With layersOutside set, the whole range is visited for layer 0 and then again for layer 1.
    // Without it, a single pass visits both layers of one cell before it goes on to the next.
    const auto eachCell = [&](bool layersOutside, auto&& visit) {
        for (int32_t outer = 0; outer <= (layersOutside ? 1 : 0); ++outer)
            for (int32_t r = range.RungStart; r <= range.RungEnd; ++r)
                for (int32_t c = range.ColStart; c <= range.ColEnd; ++c)
                    for (int32_t l = layersOutside ? outer : 0; l <= (layersOutside ? outer : 1); ++l) {
                        const LADINDEX_PACKED* cell = cellAt(r, l, c);
                        // Cells without a symbol and cells covered by a multicell symbol offer no
                        // text boxes.
                        if (!cell || cell->SymbolPtr == 0 || cell->SymbolPtr == CELL_MULTICELL_COVERED) continue;
                        visit(r, l, c, *cell, symbolBox(d, s, r, l, c, xScroll, yScroll));
                    }
    };
    eachCell(true, [&](int32_t r, int32_t l, int32_t c, const LADINDEX_PACKED& cell, const RUNGCORE_RECT& box) {
        consider(r, l, c, cell.DescriptionPtr, PART_DESCRIPTION, descriptionBox(descriptionFormat(window), l, box));
    });
    const FONTOPTIONS& wire = wireIdFormat(window);
    eachCell(false, [&](int32_t r, int32_t l, int32_t c, const LADINDEX_PACKED& cell, const RUNGCORE_RECT& box) {
        consider(r, l, c, cell.LtWirePtr, PART_LT_WIRE_ID, ltIdBox(wire, l, box));
        consider(r, l, c, cell.RbWirePtr, PART_RB_WIRE_ID, rbIdBox(wire, l, box));
    });
    const FONTOPTIONS& terminal = terminalIdFormat(window);
    eachCell(false, [&](int32_t r, int32_t l, int32_t c, const LADINDEX_PACKED& cell, const RUNGCORE_RECT& box) {
        consider(r, l, c, cell.LtTerminalPtr, PART_LT_TERMINAL_ID, ltIdBox(terminal, l, box));
        consider(r, l, c, cell.RbTerminalPtr, PART_RB_TERMINAL_ID, rbIdBox(terminal, l, box));
    });
    return top;
}

// This range test relies on the text box parts lying together between PART_DESCRIPTION and
// PART_RB_WIRE_ID; a new part with a value between them would count as a text box too.
bool isTextBoxPart(int32_t part) { return part >= PART_DESCRIPTION && part <= PART_RB_WIRE_ID; }

}  // namespace

RUNGCORE_API int32_t GETHOTAREA(int32_t hWnd, int32_t window, int32_t power, int32_t* rung,
                                int32_t* layer, int32_t* col, int32_t* part, RUNGCORE_RECT* rect,
                                int32_t xScroll, int32_t yScroll) {
    const int32_t pointerWindow = GETINDEXFROMHWND(hWnd);
    int32_t x = 0, y = 0;
    // The cursor position is asked for by the index found from hWnd, or by window when that index
    // is negative. The cell geometry goes by window either way.
    qvHostCursorPosition(pointerWindow >= 0 ? pointerWindow : window, &x, &y);
    const DISPLAYSTARTSTOP range = visibleRangeOf(window);
    for (int32_t r = range.RungStart; r <= range.RungEnd; ++r) {
        for (int32_t c = range.ColStart; c <= range.ColEnd; ++c) {
            for (int32_t l = 0; l <= 1; ++l) {
                const LADINDEX_PACKED* cell = cellAt(r, l, c);
                // A cell with no symbol stays in the walk here, as its symbol box and lines can
                // still be hit.
                if (!cell || cell->SymbolPtr == CELL_MULTICELL_COVERED) continue;
                Hit hit = hitInCell(window, power, r, l, c, *cell, x, y, xScroll, yScroll);
                if (hit.part == 0) continue;
                int32_t hitRung = r, hitLayer = l, hitCol = c;
                if (isTextBoxPart(hit.part)) {
                    const TextBoxHit top = topmostTextBox(window, range, x, y, xScroll, yScroll);
                    // If the second search finds no text box, the first hit stands.
                    if (top.part != 0) {
                        hitRung = top.rung, hitLayer = top.layer, hitCol = top.col;
                        hit = {top.part, top.rect};
                    }
                }
                // Each output pointer may be null; the part is also the return value.
                if (rung) *rung = hitRung;
                if (layer) *layer = hitLayer;
                if (col) *col = hitCol;
                if (part) *part = hit.part;
                if (rect) *rect = hit.rect;
                return hit.part;
            }
        }
    }
    // A miss clears the outputs, so no values of an earlier call stay behind.
    if (rung) *rung = 0;
    if (layer) *layer = 0;
    if (col) *col = 0;
    if (part) *part = 0;
    if (rect) *rect = RUNGCORE_RECT{};
    return 0;
}
