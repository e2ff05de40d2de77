/*
 * Draws the symbols that span several cells. For each symbol DISPLAYDRAWMULTICELLSYMBOLOBJECTS
 * first draws the objects of item 0, placed by the scroll alone, then visits the cells the symbol
 * spans, where drawCellItem finds the item, its origin and its flow colour. Both ways end in
 * DRAWMULTICELLSYMBOLOBJECTPICTUREITEM, which draws one object from drawing set 1. It calls
 * SETMULTICELLSYMBOLOBJECTVALUES for that object before it reads the record.
 */
#include <algorithm>
#include <string>

#include "engine/render/object_colours.h"
#include "engine/render/object_text.h"
#include "engine/render/render_access.h"
#include "engine/render/rounding.h"
#include "engine/render/simulation_steps.h"
#include "engine/render/flow_colours.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/edit_multicell.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_primitives.h"
#include "engine/sim/power_switch.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

using namespace rungcore::render;
using rungcore::store::diagram;

namespace {

constexpr int32_t kPowerOn = 1;
constexpr int32_t kOutlineSlot = 53;
constexpr int32_t kBackgroundSlot = 29;
constexpr int32_t kWhiteIndex = 7;

bool powerOn() { return rungcore::sim::powerSwitch() == kPowerOn; }

// The objects of one item range that set 1 holds.
template <class Fn>
void forEachOf(const MULTICELLITEM& range, Fn fn) {
    // The range is cut to the indexes from 1 to the upper bound of the set; with First above Last,
    // fn is not called.
    const int32_t last = std::min(range.Last, diagram().drawingObjects[1].upperBound());
    for (int32_t i = std::max(range.First, 1); i <= last; ++i) fn(i);
}

// The colour the power gives an item's flow-coloured objects, -1 for none.
int32_t overrideColour(const MULTICELLSYMBOL& s, const LADINDEX_PACKED& cell, const MULTICELLITEM& range,
                       int32_t scheme) {
    if (!powerOn()) return -1;
    bool flowColoured = false;
    forEachOf(range, [&](int32_t i) { flowColoured = flowColoured || diagram().multiCellObjectInfo.get(i).FlowColored; });
    if (!flowColoured) return -1;
    // The cell's wire and terminal fields serve here as a reference to the cell that supplies the
    // flow: LtWirePtr is a rung offset, LtTerminalPtr a column offset and RbWirePtr the layer.
    // Layer 0 lies one rung further down: RungStart 5 with offset 2 gives rung 8 for layer 0 and
    // rung 7 for layer 1.
    const int32_t layer = cell.RbWirePtr;
    const int32_t rung = s.RungStart + cell.LtWirePtr + (layer == 0 ? 1 : 0);
    const int32_t col = s.ColStart + cell.LtTerminalPtr;
    int32_t flags[6] = {};
    cellFlowValues(rung, layer, col, flags);
    // RbTerminalPtr 1 picks the sixth flow value, anything else the fifth.
    return flowColour(scheme, flags[cell.RbTerminalPtr == 1 ? 5 : 4]);
}

void drawCellItem(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip, int32_t xScroll, int32_t yScroll,
                  int32_t symbol, int32_t rung, int32_t layer, int32_t col, int32_t scheme, int32_t outlines,
                  float zoom) {
    const MULTICELLSYMBOL& s = *diagram().multiCellSymbols.at(symbol);
    const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    if (!cell) return;
    const int32_t item = cell->TestPointPtr[0];
    // Item 0 belongs to the symbol as a whole and is drawn apart from the cells, so a cell names 1
    // to 25.
    if (item < 1 || item > 25) return;
    const MULTICELLITEM& range = s.Items[item];
    const int32_t colour = overrideColour(s, *cell, range, scheme);
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& z = symbolSizeOf(window);
    const int32_t originX = roundEven(GETSYMBOLLC(&d, &z, col, layer) + static_cast<double>(cell->Property1));
    const int32_t originY = roundEven(GETSYMBOLUR(&d, &z, rung, layer) + static_cast<double>(cell->Property2));
    // An item's objects are placed relative to its cell, so the origin is taken off the scroll: X1
    // 10, origin 200 and scroll 50 draw at 10 - (50 - 200) = 160.
    forEachOf(range, [&](int32_t i) {
        const int32_t flow = diagram().multiCellObjectInfo.get(i).FlowColored;
        DRAWMULTICELLSYMBOLOBJECTPICTUREITEM(hDC, window, clip, xScroll - originX, yScroll - originY, symbol, i, 1,
                                             scheme, outlines, colour, flow != 0, zoom);
    });
}

}  // namespace

RUNGCORE_API int32_t DISPLAYDRAWMULTICELLSYMBOLOBJECTS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                                       int32_t xScroll, int32_t yScroll, int32_t scheme,
                                                       int32_t outlines) {
    const auto& symbols = diagram().multiCellSymbols;
    const float zoom = zoomOf(window);
    for (int32_t s = 1; s <= symbols.upperBound(); ++s) {
        const MULTICELLSYMBOL symbol = *symbols.at(s);
        forEachOf(symbol.Items[0], [&](int32_t i) {
            DRAWMULTICELLSYMBOLOBJECTPICTUREITEM(hDC, window, clip, xScroll, yScroll, s, i, 0, scheme, outlines, -1,
                                                 0, zoom);
        });
        // Layer 1 is visited on Height + 1 rungs and Width columns, layer 0 on Height rungs, from
        // the second on, and Width + 1 columns. The 64-bit counters keep start plus size from
        // overflowing.
        for (int64_t r = symbol.RungStart; r <= int64_t{symbol.RungStart} + symbol.Height; ++r) {
            const auto rung = static_cast<int32_t>(r);
            if (r > symbol.RungStart)
                for (int64_t c = symbol.ColStart; c <= int64_t{symbol.ColStart} + symbol.Width; ++c)
                    drawCellItem(hDC, window, clip, xScroll, yScroll, s, rung, 0, static_cast<int32_t>(c), scheme,
                                 outlines, zoom);
            for (int64_t c = symbol.ColStart; c <= int64_t{symbol.ColStart} + symbol.Width - 1; ++c)
                drawCellItem(hDC, window, clip, xScroll, yScroll, s, rung, 1, static_cast<int32_t>(c), scheme,
                             outlines, zoom);
        }
    }
    return 0;
}

RUNGCORE_API void DRAWMULTICELLSYMBOLOBJECTPICTUREITEM(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                                       int32_t xScroll, int32_t yScroll, int32_t symbol,
                                                       int32_t object, int32_t itemRelative, int32_t scheme,
                                                       int32_t outlines, int32_t overrideColourValue,
                                                       int32_t useOverride, float zoom) {
    SETMULTICELLSYMBOLOBJECTVALUES(window, symbol, object, itemRelative);
    const SYMBOLDRAWEDIT_PACKED* packed = object >= 1 ? diagram().drawingObjects[1].at(object) : nullptr;
    if (!packed || !clip) return;
    SYMBOLDRAWEDIT o{};
    SHORTTOLONGSYMBOLDRAWEDIT(packed, &o);
    // Picks the display bit: 2 for scheme 1, else 1 with the power on and 0 with it off.
    // DisplayBits 5 thus shows the object in scheme 1 and, in other schemes, only with the power
    // off.
    const int bit = scheme == 1 ? 2 : powerOn() ? 1 : 0;
    if ((o.DisplayBits & (1 << bit)) == 0) return;
    RUNGCORE_RECT box{o.X1 - xScroll, o.Y1 - yScroll, o.X2 - xScroll + 1, o.Y2 - yScroll + 1};
    if (o.Type == 2)
        box = {std::min(o.X1, o.X2) - xScroll - 1, std::min(o.Y1, o.Y2) - yScroll - 1,
               std::max(o.X1, o.X2) - xScroll + 1, std::max(o.Y1, o.Y2) - yScroll + 1};
    if (!INTERSECTRECTSHORT(&box, clip)) return;

    if (o.Type == 10) {
        const std::string text = o.TextIndex > 0 ? diagram().drawingTexts[1].get(o.TextIndex) : std::string();
        int32_t colour = schemeShade(scheme, o.ForeColor);
        // With the power off, outlines on and a line width set, the text gets a frame and takes
        // the frame's colour.
        if (!powerOn() && outlines && o.LineWidth != 0) {
            colour = schemeSlot(0, kOutlineSlot);
            // The frame is a copy because DRAWOBJECT can change the record it is given.
            SYMBOLDRAWEDIT frame = o;
            frame.ForeColor = colour;
            DRAWOBJECT(hDC, &frame, xScroll, yScroll, 1.0f, 1, 1, scheme);
        }
        ObjectText how;
        how.face = diagram().fontTable.get(o.FontIndex);
        how.fontHeight = -zoomed(zoom, roundEven(o.FontSize * 96.0 / 72.0));
        how.fontFlags = static_cast<int16_t>(o.FontFlags);
        how.lineHeight = o.LineStyle;
        how.alignment = o.FontFlags & 15;
        how.colour = colour;
        drawObjectText(hDC, text, how, {o.X1 - xScroll, o.Y1 - yScroll, o.X2 - xScroll, o.Y2 - yScroll});
        return;
    }
    // White stands for the background here: it is replaced by the scheme's background colour, and
    // the as-is flag keeps DRAWOBJECT from mapping that colour a second time.
    const int32_t white = rungcore::store::windows().qbColors[kWhiteIndex];
    bool foreAsIs = false, fillAsIs = false;
    if (o.ForeColor == white) o.ForeColor = schemeSlot(scheme, kBackgroundSlot), foreAsIs = true;
    if (o.FillColor == white) o.FillColor = schemeSlot(scheme, kBackgroundSlot), fillAsIs = true;
    if (o.Status == 0) {
        // The override comes after the white swap and so wins over it. Status 1 keeps the object's
        // own colour, and an object with another status is not drawn.
        if (useOverride && overrideColourValue >= 0) o.ForeColor = overrideColourValue, foreAsIs = true;
    } else if (o.Status != 1) {
        return;
    }
    DRAWOBJECT(hDC, &o, xScroll, yScroll, 1.0f, foreAsIs, fillAsIs, scheme);
}
