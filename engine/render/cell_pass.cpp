/*
 * Draws the visible ladder cells of a window in sweeps over one grid. The first draws what the
 * cells hold; without power, and when outlines are on, two more mark empty symbol places and
 * absent connecting lines; the last draws the real connecting lines over all of it. The power
 * switch is read once at the start and steers each sweep: without power colours come from the
 * scheme and groups are labelled, with power they follow the test points. Labels, highlights and
 * symbol stamps are shared by the cells of the first sweep.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/render/annotation_symbols.h"
#include "engine/render/cell_drawing.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/cell_labels.h"
#include "engine/render/contact_locations.h"
#include "engine/render/flow_colours.h"
#include "engine/render/line_batch.h"
#include "engine/render/pass_grid.h"
#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/render/symbol_drawing.h"
#include "engine/render/symbol_stamps.h"
#include "engine/rungcore/render_cells.h"
#include "engine/sim/power_switch.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

namespace rungcore::render {
namespace {

constexpr int32_t kSolid = 0;
constexpr int32_t kDot = 2;
constexpr int32_t kLineSlot = 45;

struct Range {
    int32_t firstRung, lastRung, firstCol, lastCol;
};

// A powered test point's colour, else the next one's, else the line colour.
int32_t poweredColour(int32_t rung, int32_t layer, int32_t col, int32_t first, int32_t second) {
    int32_t colour = testPointColour(rung, layer, col, first);
    // A second of 0 means there is no other point to try. Colour 0 stands for "nothing to show" at
    // both points, which is why it leads on to the next choice.
    if (colour == 0 && second) colour = testPointColour(rung, layer, col, second);
    return colour == 0 ? schemeSlot(0, kLineSlot) : colour;
}

struct HighlightSlot {
    int32_t group;
    int32_t type;
};

HighlightSlot highlightSlot(int32_t slot) {
    const auto& bytes = store::windows().highlightSlots[static_cast<size_t>(slot)];
    // The group is a signed 16-bit number stored low byte first, the type the byte after it: F9 FF
    // 02 gives group -7, type 2.
    return {static_cast<int16_t>(bytes[0] | (bytes[1] << 8)), bytes[2]};
}

// The three highlight slots, read once for a pass.
struct Highlights {
    HighlightSlot slots[3] = {highlightSlot(0), highlightSlot(1), highlightSlot(2)};
    // Must stay below slots: members are initialised in the order they are declared, and this one
    // reads the slots.
    bool any = slots[0].group != 0 || slots[1].group != 0 || slots[2].group != 0;
};

void assignmentLabel(CellLabels& labels, const RUNGCORE_RECT& box, const LADINDEX_PACKED& cell,
                     int32_t classType) {
    // These slots serve the classes not named below; the class changes only the colours, never the
    // place or the number.
    int32_t textSlot = 37, backgroundSlot = 32;
    if (classType == 2 || classType == 3 || classType == 4 || classType == 18) {
        textSlot = 35;
        backgroundSlot = 30;
    } else if (classType == 5) {
        textSlot = 36;
        backgroundSlot = 31;
    }
    // The sign of the group is dropped, so -12 is shown as 12.
    labels.draw(box, std::abs(static_cast<int32_t>(cell.AssignmentPtr)), true, textSlot,
                backgroundSlot);
}

// Must run before the symbol is drawn, since the fill covers the whole box. When more than one
// slot matches, the later fill covers the earlier one.
void highlightFills(DeviceContext& dc, const Highlights& highlights, const RUNGCORE_RECT& box,
                    const LADINDEX_PACKED& cell, int32_t classType) {
    if (!highlights.any) return;
    const struct {
        int32_t slot;
        int32_t cellGroup;
        int32_t fillSlot;
    } tests[] = {{0, cell.AssignmentPtr, 46}, {1, cell.AssignmentPtr, 47}, {2, cell.Assignment2Ptr, 47}};
    for (const auto& t : tests) {
        const HighlightSlot h = highlights.slots[t.slot];
        // Group 0 marks an unused slot. Without this test it would match each cell that has no
        // group, as cellHighlighted compares only the numbers.
        if (h.group == 0 || !cellHighlighted(h.group, h.type, t.cellGroup, classType)) continue;
        const int32_t fill = schemeSlot(0, t.fillSlot);
        rectangleFillAbs(dc, box.Left, box.Top, box.Right, box.Bottom, fill, fill, kSolid, 1);
    }
}

bool isContactLocationCell(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    // Plain lines and other special cells have a SymbolPtr of 0 or below and are turned away
    // before symbolOf is asked.
    return cell && cell->SymbolPtr > 0 && isContactLocationSymbol(symbolOf(*cell));
}

// Where a pass draws the running lists and what it tests them against.
struct ListPass {
    // These are references to the locals and arguments of drawCellPass, so a ListPass must not
    // outlive that call.
    const PassGrid& grid;
    const DISPLAY& d;
    const SYMBOLSIZE& s;
    const RUNGCORE_RECT& clip;
    int32_t xScroll, yScroll;
};

// A list is drawn from the first cell of its block (to the right along a
// rung, down a column), over the block's whole area, whenever that area
// meets the clip. When the first cell lies before the pass's range, the
// block's first cell inside the range draws it, so that a list partly
// scrolled off is still drawn where it shows.
void drawRunningList(DeviceContext& dc, int32_t window, const ListPass& pass, int32_t rung,
                     int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
    const bool alongRung = layer != 0;
    int32_t headRung = rung, headCol = col;
    const LADINDEX_PACKED* head = &cell;
    // A positive Property1 marks the first cell of a block and holds the number of its list. Of
    // the other cells, only one at the edge of the range searches backwards; the rest stop below,
    // so the list is not drawn again for each of them.
    if (head->Property1 <= 0 &&
        (alongRung ? col == pass.grid.firstCol() : rung == pass.grid.firstRung())) {
        int32_t& back = alongRung ? headCol : headRung;
        // Rungs and columns start at 1, so the search ends there. For a range starting at column 5
        // and a first cell at column 3 holding 7, it steps to 4, then 3, and list 7 is placed from
        // column 3. Each step is taken only after isContactLocationCell has found a cell there, so
        // head is not null.
        while (back > 1 && head->Property1 <= 0 &&
               isContactLocationCell(alongRung ? headRung : back - 1, layer,
                                     alongRung ? back - 1 : headCol)) {
            --back;
            head = cellAt(headRung, layer, headCol);
        }
    }
    if (head->Property1 <= 0) return;
    const int32_t n = roundEven(head->Property1);
    const ContactLocations& lists = contactLocations();
    // Text and size are kept in separate tables, and both need an entry before either is read.
    if (!lists.texts.at(n) || !lists.sizes.at(n)) return;
    const RUNGCORE_RECT& size = lists.sizes.get(n);
    const RUNGCORE_RECT box =
        symbolBox(pass.d, pass.s, headRung, layer, headCol, pass.xScroll, pass.yScroll);
    const RUNGCORE_RECT area{box.Left, box.Top, box.Left + size.Right + 1, box.Top + size.Bottom + 1};
    // The whole area is tested, not the first cell's box, which may itself lie outside the clip.
    if (!boxesShareAPixel(area, pass.clip)) return;
    drawContactLocationList(dc, window, box, size, lists.texts.get(n), 0);
}

// Sweep 1: what each cell holds, where it meets the clip: its corner stubs
// when they can reach it, a running list when its area does, the rest when
// its box does.
void drawCellContent(DeviceContext& dc, int32_t window, int32_t power, float zoom,
                     CellLabels& labels, const Highlights& highlights, SymbolStamps& stamps,
                     const ListPass& pass, int32_t rung, int32_t layer, int32_t col,
                     const LADINDEX_PACKED& cell, const RUNGCORE_RECT& box, bool boxShows) {
    const SYMBOLSIZE& s = pass.s;
    // Comes before the test for an empty cell, because a cell without a symbol can still have
    // stubs.
    if (cell.LineShortBits != 0 && pass.grid.stubsMeetClip(rung, layer, col))
        drawExtraLines(dc, s, power, cell.LineShortBits, rung, layer, col, box, 0, 1, 0);
    if (cell.SymbolPtr == 0) return;
    const LADSYMBOL_PACKED* symbol = symbolOf(cell);
    // Has to come before the boxShows test, as a list can show where this cell's box does not.
    // Without power these symbols go on and are drawn like the others.
    if (power != 0 && isContactLocationSymbol(symbol)) {
        drawRunningList(dc, window, pass, rung, layer, col, cell);
        return;
    }
    if (!boxShows) return;
    if (power != 0 && isRungNumberSymbol(symbol)) {
        drawRungNumberText(dc, window, box, roundEven(cell.Property2), 0);
        return;
    }
    if (cell.SymbolPtr == -1) {
        if (power == 0) {
            // Either end's dashed bit makes the line through the cell dotted: 0x10 or 0x20 is
            // enough.
            const int32_t style = (cell.DashedLines & 0x30) ? kDot : kSolid;
            drawPlainLine(dc, s, layer, box, schemeSlot(0, cell.Enabled == 0 ? 21 : kLineSlot), style);
        } else {
            drawPlainLine(dc, s, layer, box, poweredColour(rung, layer, col, 5, 6), kSolid);
        }
        return;
    }
    // Other negative values have no content to draw; their connecting lines still come in the last
    // sweep.
    if (cell.SymbolPtr <= 0) return;
    const int32_t classType = symbol ? symbol->ClassType : 0;
    if (power == 0) {
        // The order sets what lies on top: fill, symbol, group labels, then the power point's id.
        highlightFills(dc, highlights, box, cell, classType);
        stamps.draw(dc, cell, layer, box, 0, 0, zoom);
        if (cell.AssignmentPtr != 0) assignmentLabel(labels, box, cell, classType);
        if (cell.Assignment2Ptr != 0)
            labels.draw(box, cell.Assignment2Ptr, false, 38, 33);
        if (cell.SymbolPtr == 1) drawPowerPointId(dc, box, rung, layer, col, zoom);
        return;
    }
    // Under power this symbol becomes a bare frame in the colour of test point 5, or of 6 when 5
    // has none; no id is written in it.
    if (cell.SymbolPtr == 1) {
        rectangleAbs(dc, box.Left, box.Top, box.Right, box.Bottom,
                     poweredColour(rung, layer, col, 5, 6), kSolid, 1);
        return;
    }
    stamps.draw(dc, cell, layer, box, 1, 0, zoom);
}

}  // namespace

void drawCellPass(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip, Range range,
                  int32_t xScroll, int32_t yScroll, float zoom) {
    const int32_t power = sim::powerSwitch();
    // With power on, only the used part of the diagram is visited: a range up to rung 40 with
    // End[0] at 25 stops at 25. Without power the range stays whole, since the outline sweeps also
    // mark empty cells.
    if (power != 0) {
        const RUNGUSAGE used = store::diagram().rungUsage.get(0);
        range.lastRung = std::min<int32_t>(range.lastRung, used.End[0]);
        range.lastCol = std::min<int32_t>(range.lastCol, used.End[1]);
    }
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    const bool outlines = textBoxOutlines() != 0;
    const PassGrid grid(d, s, clip, range.firstRung, range.lastRung, range.firstCol, range.lastCol,
                        xScroll, yScroll);

    {
        // The enclosing block ends the labels' life before the next sweep; their destructor then
        // puts back the font and text colour the context had before the first label.
        CellLabels labels(dc, zoom);
        const Highlights highlights;
        SymbolStamps stamps;
        const ListPass lists{grid, d, s, clip, xScroll, yScroll};
        grid.forEachCell([&](int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
            // Such a cell gets no stubs, symbol or labels, and as its SymbolPtr is not 0 no box
            // outline either. The line sweeps do not test for it.
            if (cell.SymbolPtr == -4) return;
            const bool boxShows = grid.boxMeetsClip(rung, layer, col);
            // Only stubs and running lists reach beyond the box.
            if (!boxShows && cell.LineShortBits == 0 && (power == 0 || cell.SymbolPtr <= 0)) return;
            drawCellContent(dc, window, power, zoom, labels, highlights, stamps, lists, rung, layer,
                            col, cell, grid.box(rung, layer, col), boxShows);
        });
    }

    if (power == 0 && outlines) {
        ScopedPen pen(dc, kSolid, 1, schemeSlot(0, 43));
        // Without the hollow brush the rectangles would paint over what already lies inside the
        // boxes.
        pen.hollowBrush();
        grid.forEachCell([&](int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
            if (cell.SymbolPtr != 0 || !grid.boxMeetsClip(rung, layer, col)) return;
            const RUNGCORE_RECT box = grid.box(rung, layer, col);
            dc.rectangle(box.Left, box.Top, box.Right + 1, box.Bottom + 1);
        });
    }

    if (power == 0 && outlines) {
        // Dotted outlines where a line could be drawn but is not.
        ScopedPen pen(dc, kDot, 1, schemeSlot(0, 44));
        // The pen is selected once for the whole sweep, and the colour of -1 makes
        // drawConnectingLine use it. Bit 0x02 alone also holds back the dots, though only 0x01
        // draws a real line later.
        grid.forEachCell([&](int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
            if (!(cell.LtLine & 0x03) && grid.lineMeetsClip(rung, layer, col, false))
                drawConnectingLine(dc, s, layer, grid.box(rung, layer, col), -1,
                                   (cell.LtLine & 0x08) != 0, kDot, false);
            if (!(cell.RbLine & 0x03) && grid.lineMeetsClip(rung, layer, col, true))
                drawConnectingLine(dc, s, layer, grid.box(rung, layer, col), -1,
                                   (cell.RbLine & 0x08) != 0, kDot, true);
        });
    }

    // Comes last so that the real lines lie over the symbols and dotted outlines wherever they
    // share pixels.
    LineBatch lines(dc, false);
    const int32_t lineColour = schemeSlot(0, kLineSlot);
    grid.forEachCell([&](int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
        // The two bytes are joined so that a cell with neither line is passed over with one test.
        if (!((cell.LtLine | cell.RbLine) & 0x01)) return;
        for (const bool rightBottom : {false, true}) {
            const uint8_t line = rightBottom ? cell.RbLine : cell.LtLine;
            if (!(line & 0x01) || !grid.lineMeetsClip(rung, layer, col, rightBottom)) continue;
            const int32_t dashedBit = rightBottom ? 0x20 : 0x10;
            // Each end follows its own test point, 5 at the left or top and 6 at the right or
            // bottom. The 0 rules out borrowing the other end's colour, so an end without one gets
            // the line colour.
            const int32_t colour = power == 0 ? lineColour
                                              : poweredColour(rung, layer, col, rightBottom ? 6 : 5, 0);
            // Dashed bits count only without power; a powered line is solid.
            const auto style = power == 0 && (cell.DashedLines & dashedBit) ? qv::gfx::PenStyle::Dot
                                                                            : qv::gfx::PenStyle::Solid;
            const auto segment =
                connectingLine(s, layer, grid.box(rung, layer, col), (line & 0x08) != 0, rightBottom);
            lines.add({style, 1, colour}, segment.x1, segment.y1, segment.x2, segment.y2);
        }
    });
}

}  // namespace rungcore::render

RUNGCORE_API void DISPLAYDRAWSYMBOLS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                     int32_t firstRung, int32_t lastRung, int32_t firstCol,
                                     int32_t lastCol, int32_t xScroll, int32_t yScroll, float zoom) {
    using namespace rungcore::render;
    DeviceContext* dc = dcOf(hDC);
    // Without a context or a clip there is nothing to draw on or to test cells against, so the
    // call does nothing.
    if (!dc || !clip) return;
    drawCellPass(*dc, window, *clip, {firstRung, lastRung, firstCol, lastCol}, xScroll, yScroll, zoom);
}
