/*
 * Draws ranges of diagram cells into a device context in the print colour scheme.
 * DISPLAYPDRAWSYMBOLS runs printLayer for the vertical and then the horizontal cells. For each
 * cell that exists, printLayer finds the flow colours and the box, draws the connecting lines that
 * meet the clip and then the content if the symbol area is visible. The DRAWP functions expose the
 * same line helpers for single lines, so both routes share one geometry. Layer 0 lines run
 * vertically, those of other layers horizontally.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/render/annotation_symbols.h"
#include "engine/render/cell_drawing.h"
#include "engine/render/contact_locations.h"
#include "engine/render/flow_colours.h"
#include "engine/render/or_zero.h"
#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/render/simulation_steps.h"
#include "engine/render/symbol_drawing.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_print_passes.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

namespace rungcore::render {
namespace {

constexpr int32_t kSolidRun = 32000;
constexpr int32_t kDashRun = 4;
constexpr int32_t kSolidPen = 0;
constexpr int32_t kPrintScheme = 1;
constexpr int32_t kReferenceWindow = 2;

// Looks a colour index up in the window store's table. An index outside the table gives colour 0
// instead of reading past its end.
int32_t standardColour(int32_t index) {
    const auto& colours = store::windows().qbColors;
    return index >= 0 && index < static_cast<int32_t>(colours.size())
               ? colours[static_cast<size_t>(index)]
               : 0;
}

void printLine(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
               int32_t colourIndex, int32_t dashed) {
    // The flag counts only as zero or nonzero, so the 2 that callers in this file pass means the
    // same as 1. A dashed line passes 4 and 4, a solid one 32000 and 0, and both take the same
    // route.
    straightLineAbs(dc, x1, y1, x2, y2, standardColour(colourIndex), 1,
                    dashed ? kDashRun : kSolidRun, dashed ? kDashRun : 0);
}

void printPlainLine(DeviceContext& dc, const SYMBOLSIZE& s, int32_t layer, const RUNGCORE_RECT& b,
                    int32_t colourIndex, int32_t dashed) {
    // The line crosses the whole box through its centre offset, so it meets the connecting lines,
    // which use the same offset.
    const int32_t c = s.CenterOfs;
    if (layer != 0) {
        printLine(dc, b.Left, b.Top + c, b.Right, b.Top + c, colourIndex, dashed);
    } else {
        printLine(dc, b.Left + c, b.Top, b.Left + c, b.Bottom, colourIndex, dashed);
    }
}

// A connecting line to the grid point, or the centre offset short of it.
void printConnectingLine(DeviceContext& dc, const SYMBOLSIZE& s, int32_t layer,
                         const RUNGCORE_RECT& b, int32_t colourIndex, int32_t dashed,
                         int32_t extension, bool shortened, bool rightBottom) {
    const int32_t c = s.CenterOfs;
    // With HorizLine 20, CenterOfs 8 and extension 0 a full line has a reach of 19 and a shortened
    // one of 11. The extension lengthens both kinds alike.
    const int32_t reach = (layer != 0 ? s.HorizLine : s.VertLine) + extension - (shortened ? c + 1 : 1);
    if (layer != 0) {
        const int32_t y = b.Top + c;
        // Right and Bottom lie just outside the box, so this side starts on them, while the other
        // side has to start one pixel before Left or Top. Neither line overdraws the symbol's own
        // area.
        if (rightBottom) printLine(dc, b.Right, y, b.Right + reach, y, colourIndex, dashed);
        else printLine(dc, b.Left - 1, y, b.Left - reach, y, colourIndex, dashed);
    } else {
        const int32_t x = b.Left + c;
        if (rightBottom) printLine(dc, x, b.Bottom, x, b.Bottom + reach, colourIndex, dashed);
        else printLine(dc, x, b.Top - 1, x, b.Top - reach, colourIndex, dashed);
    }
}

void printLineByte(DeviceContext& dc, const SYMBOLSIZE& s, int32_t layer, const RUNGCORE_RECT& b,
                   int32_t colourIndex, int32_t dashed, int32_t lineByte, int32_t extension,
                   bool rightBottom) {
    // Bit 0x01 decides whether there is a line at all and 0x08 only shortens it: 0x09 draws a
    // shortened line, 0x08 alone draws nothing.
    if (lineByte & 0x01)
        printConnectingLine(dc, s, layer, b, colourIndex, dashed, extension, (lineByte & 0x08) != 0,
                            rightBottom);
}

void printCellContent(DeviceContext& dc, const SYMBOLSIZE& s, int32_t power, int32_t extension,
                      int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell,
                      const RUNGCORE_RECT& box, int32_t c5, int32_t c6) {
    // Extra lines come before the test for an empty cell, because a cell with SymbolPtr 0 can
    // still carry them.
    drawExtraLines(dc, s, power, cell.LineShortBits, rung, layer, col, box, 0, extension,
                   kPrintScheme);
    if (cell.SymbolPtr == 0) return;
    // For a negative content code this is null, and the two symbol checks below are called with
    // that null before the code itself is looked at.
    const LADSYMBOL_PACKED* symbol = symbolOf(cell);
    if (isRungNumberSymbol(symbol)) {
        drawRungNumberText(dc, kReferenceWindow, box, roundEven(cell.Property2), kPrintScheme);
        return;
    }
    if (isContactLocationSymbol(symbol)) {
        if (cell.Property1 > 0) {
            // A Property1 of 0.4 passes the test above yet rounds to 0, so the entry number is
            // checked against both tables before either is read.
            const int32_t n = roundEven(cell.Property1);
            const ContactLocations& lists = contactLocations();
            if (lists.texts.at(n) && lists.sizes.at(n))
                drawContactLocationList(dc, kReferenceWindow, box, lists.sizes.get(n),
                                        lists.texts.get(n), kPrintScheme);
        }
        return;
    }
    if (cell.SymbolPtr == -1) {
        // The first flow colour wins and the second stands in when the first is 0. With power off
        // printLayer passes 0 for both, so the line gets index 0 whatever Enabled says.
        const int32_t colour = power != 0 || cell.Enabled != 0 ? (c5 != 0 ? c5 : c6) : 0;
        // Either dash bit dashes the whole line here, whereas the connecting lines in printLayer
        // test 0x10 and 0x20 separately, one for each side.
        printPlainLine(dc, s, layer, box, colour, (cell.DashedLines & 0x30) ? 2 : 0);
        return;
    }
    if (cell.SymbolPtr == 1) {
        // A power point prints as the screen shows it: running, its box in
        // the colour of its power; else its symbol and its id.
        if (power != 0) {
            rectangleAbs(dc, box.Left, box.Top, box.Right, box.Bottom,
                         standardColour(c5 != 0 ? c5 : c6), kSolidPen, 1);
            return;
        }
        drawCellSymbol(dc, rung, layer, col, box, 2, kPrintScheme, 1.0f);
        drawPowerPointId(dc, box, rung, layer, col, 1.0f, kPrintScheme);
        return;
    }
    // Negative codes other than -1 end here with nothing but their extra lines drawn.
    if (cell.SymbolPtr > 0) drawCellSymbol(dc, rung, layer, col, box, 2, kPrintScheme, 1.0f);
}

void printLayer(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip, int32_t layer,
                PAGECELLRANGE range, int32_t xOffset, int32_t yOffset, int32_t power,
                int32_t extension) {
    // Only power 1 cuts the range down to the used part of the diagram. If the range ends at rung
    // 50 and the used rungs end at 12, the loop stops at 12; any other power value walks the range
    // as given.
    int32_t lastRung = range.RungEnd, lastCol = range.ColEnd;
    if (power == 1) {
        const RUNGUSAGE used = store::diagram().rungUsage.get(0);
        lastRung = std::min<int32_t>(lastRung, used.End[0]);
        lastCol = std::min<int32_t>(lastCol, used.End[1]);
    }
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    for (int32_t rung = range.RungStart; rung <= lastRung; ++rung)
        for (int32_t col = range.ColStart; col <= lastCol; ++col) {
            const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
            if (!cell) continue;
            // Both indices stay 0 while power is off, so every line of the cell then uses entry 0
            // of the colour table.
            int32_t c5 = 0, c6 = 0;
            if (power != 0) {
                int32_t flags[6];
                cellFlowValues(rung, layer, col, flags);
                // Value 4 colours the left or top connecting line and value 5 the right or bottom
                // one, so the two sides of one cell can differ.
                c5 = flowColourIndex(flags[4]);
                c6 = flowColourIndex(flags[5]);
            }
            RUNGCORE_RECT box{};
            // The box serves the connecting lines even when the symbol area is not visible, since
            // a line can reach into the clip from a cell that lies outside it. For that reason a
            // false result must not skip the rest of the loop body.
            const bool visible =
                ISSYMBOLAREAVISIBLE(&d, &s, rung, layer, col, xOffset, yOffset, &clip, &box) != 0;
            // Code -4 suppresses both connecting lines, but the cell still goes on to
            // printCellContent, where its extra lines are drawn.
            if (cell->SymbolPtr != -4) {
                RUNGCORE_RECT line{};
                // Only the result of the test is used; printLineByte works the line out again from
                // the box.
                if (ISLTCONNECTINGLINEVISIBLE(&s, layer, &clip, &box, &line))
                    printLineByte(dc, s, layer, box, c5, (cell->DashedLines & 0x10) ? 2 : 0,
                                  cell->LtLine, extension, false);
                if (ISRBCONNECTINGLINEVISIBLE(&s, layer, &clip, &box, &line))
                    printLineByte(dc, s, layer, box, c6, (cell->DashedLines & 0x20) ? 2 : 0,
                                  cell->RbLine, extension, true);
            }
            if (visible) printCellContent(dc, s, power, extension, rung, layer, col, *cell, box, c5, c6);
        }
}

}  // namespace
}  // namespace rungcore::render

using namespace rungcore::render;

// Either range may be null, which leaves that layer out. With both given, horizontal cells are
// drawn second and so lie over the vertical ones where they overlap.
RUNGCORE_API void DISPLAYPDRAWSYMBOLS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                      const PAGECELLRANGE* verticalCells,
                                      const PAGECELLRANGE* horizontalCells, int32_t xOffset,
                                      int32_t yOffset, int32_t power, int32_t extension) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc || !clip) return;
    if (verticalCells)
        printLayer(*dc, window, *clip, 0, *verticalCells, xOffset, yOffset, power, extension);
    if (horizontalCells)
        printLayer(*dc, window, *clip, 1, *horizontalCells, xOffset, yOffset, power, extension);
}

RUNGCORE_API void DRAWPLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                            const RUNGCORE_RECT* symbolBox, int32_t colourIndex, int32_t dashed) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox) printPlainLine(*dc, orZero(size), layer, *symbolBox, colourIndex, dashed);
}

// Draws the left or top line without consulting a line byte: the caller decides on shortening
// directly, and any nonzero value shortens.
RUNGCORE_API void DRAWPLTSOLIDCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                             const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                             int32_t dashed, int32_t extension, int32_t shortened) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox)
        printConnectingLine(*dc, orZero(size), layer, *symbolBox, colourIndex, dashed, extension,
                            shortened != 0, false);
}

// The right or bottom counterpart, starting on the far edge of the box instead of one pixel before
// the near one.
RUNGCORE_API void DRAWPRBSOLIDCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                             const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                             int32_t dashed, int32_t extension, int32_t shortened) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox)
        printConnectingLine(*dc, orZero(size), layer, *symbolBox, colourIndex, dashed, extension,
                            shortened != 0, true);
}

// Unlike the solid variant this one can draw nothing, because the line byte decides both presence
// and shortening.
RUNGCORE_API void DRAWPLTCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                        int32_t dashed, int32_t lineByte, int32_t extension) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox)
        printLineByte(*dc, orZero(size), layer, *symbolBox, colourIndex, dashed, lineByte,
                      extension, false);
}

RUNGCORE_API void DRAWPRBCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                        int32_t dashed, int32_t lineByte, int32_t extension) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox)
        printLineByte(*dc, orZero(size), layer, *symbolBox, colourIndex, dashed, lineByte,
                      extension, true);
}
