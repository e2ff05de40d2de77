/*
 * Builds the picture of a diagram window in layers. DISPLAYSCREEN erases the display, finds the
 * visible cells and calls DISPLAYDRAW, which brings the power flow up to date and runs
 * drawScreenPass. That pass lays down cells, texts, marks, snap grid and drawing objects in a
 * fixed order, so later layers cover earlier ones. redrawScreenArea runs the same pass for one
 * area, without erasing or recomputing the flow. The passes set the clip as they go, and both
 * callers open it to the full window afterwards.
 */
#include <algorithm>

#include "engine/render/cell_drawing.h"
#include "engine/render/cell_texts.h"
#include "engine/render/crossover_drawing.h"
#include "engine/render/primitives.h"
#include "engine/rungcore/edit_multicell.h"
#include "engine/rungcore/render_drawing_layer.h"
#include "engine/render/simulation_steps.h"
#include "engine/render/transformer_drawing.h"
#include "engine/render/transformer_labels.h"
#include "engine/render/window_buffers.h"
#include "engine/rungcore/render_cells.h"
#include "engine/rungcore/render_editing_aids.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/render/rounding.h"
#include "engine/render/screen_area.h"
#include "engine/sim/power_switch.h"
#include "engine/store/window_state.h"

using namespace rungcore::render;
using rungcore::store::windows;

namespace {

constexpr int32_t kPowerOn = 1;
constexpr int32_t kPowerDisabled = 3;

qv::gfx::Rect gfxRect(const RUNGCORE_RECT& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

bool highlightShownIn(const HIGHLIGHTAREA* highlight, int32_t window) {
    if (!highlight || highlight->Flag == 0) return false;
    // PaneFlag is read only for windows 0 and 1, where a nonzero flag hides the highlight; for any
    // other window number the highlight shows without that lookup.
    return window < 0 || window > 1 || highlight->PaneFlag[window] == 0;
}

// The snap grid over the whole window, only in the last window used and
// only when both zoomed spacings are wider than 2 pixels.
void laySnapGrid(DeviceContext& dc, const PassArgs& pass, int32_t gridX, int32_t gridY) {
    const int32_t x = GETSNAPGRIDVALUEX(pass.zoom);
    const int32_t y = GETSNAPGRIDVALUEY(pass.zoom);
    if (windows().lastWindowUsed != pass.window || !GETSNAPGRIDVISIBLE() || x <= 2 || y <= 2) return;
    const int32_t m = baseMarginOf(pass.window);
    // The grid covers the whole window, so the clip is opened for it and then put back, or the
    // drawing objects that follow would spill outside the area of this pass.
    SETCLIPAREATOFULL(pass.window);
    // Taking away the remainder makes the grid move with the diagram: at spacing 10, scroll 25 and
    // margin 16 it starts at 11, and at scroll 30 at 16 again. The check above has already ruled
    // out a spacing of 0.
    DISPLAYSNAPGRID(pass.hDC, pass.window, gridX + m - remainder(pass.xScroll, x),
                    gridY + m - remainder(pass.yScroll, y));
    const qv::gfx::Rect clip = gfxRect(pass.clip);
    dc.setClip(&clip);
}

// Where the cells are not drawn (the symbol grid hidden, as on a legend's
// page), the end of the diagram shows by a frame just outside the room that
// drawing objects keep to (from the margin to the total size less the
// margin), in the colour of empty cells: a user sees where the page ends.
void drawDiagramEdge(DeviceContext& dc, const PassArgs& pass) {
    const DISPLAY& d = displayOf(pass.window);
    const int32_t margin = d.OverlapSize;
    // With a total of 1000 and a margin of 20 the frame runs from 19 to 980 before scrolling. For
    // a total as small as 30 the maximum holds it at 21, so the right side never falls left of the
    // left side.
    const int32_t right = std::max(margin, d.TotalSizeX - margin - 1) + 1;
    const int32_t bottom = std::max(margin, d.TotalSizeY - margin - 1) + 1;
    rectangleAbs(dc, margin - 1 - pass.xScroll, margin - 1 - pass.yScroll, right - pass.xScroll,
                 bottom - pass.yScroll, schemeSlot(0, 43), 0, 1);
}

// Descriptions, wire ids and terminal ids in scheme 0 at the window's zoom.
void drawCellTexts(DeviceContext& dc, const PassArgs& pass) {
    // One argument record serves all three text kinds, so they share the same clip, cell range,
    // scroll and zoom.
    const TextPassArgs texts{pass.window,   pass.clip,    pass.outlines != 0, pass.firstRung,
                             pass.lastRung, pass.firstCol, pass.lastCol,      pass.xScroll,
                             pass.yScroll,  0,             pass.zoom};
    drawDescriptions(dc, texts);
    drawWireIds(dc, texts);
    drawTerminalIds(dc, texts);
}

}  // namespace

namespace rungcore::render {

// Everything a full redraw lays over the cells of the range inside the clip,
// in its order, with the power flow as last flooded.
static void drawScreenPass(DeviceContext& dc, const PassArgs& pass, int32_t erase, int32_t gridXOffset,
                    int32_t gridYOffset, int32_t snapGrid) {
    const int32_t power = rungcore::sim::powerSwitch();
    const int32_t hDC = pass.hDC, window = pass.window;
    const int32_t firstRung = pass.firstRung, lastRung = pass.lastRung;
    const int32_t firstCol = pass.firstCol, lastCol = pass.lastCol;
    const int32_t xScroll = pass.xScroll, yScroll = pass.yScroll;
    const RUNGCORE_RECT* clip = &pass.clip;
    const qv::gfx::Rect region = gfxRect(*clip);
    // Set before anything is drawn, so the erasing is held to the clip as well as the layers above
    // it.
    dc.setClip(&region);
    if (erase != 0) {
        DISPLAYERASEBACKGROUND(hDC, &displayOf(window), &symbolSizeOf(window),
                               &terminalIdFormat(window), &wireIdFormat(window), firstRung,
                               lastRung, firstCol, lastCol, xScroll, yScroll, pass.zoom);
    }
    // With the grid layer hidden none of the cell layers below are drawn, and drawDiagramEdge
    // marks the page instead.
    if (windows().gridLayerShown != 0) {
        DISPLAYDRAWSYMBOLS(hDC, window, clip, firstRung, lastRung, firstCol, lastCol, xScroll,
                           yScroll, pass.zoom);
        drawTransformersOnScreen(dc, window, *clip, xScroll, yScroll);
        if (power != 0) {
            updateSymbolTestSpots(dc, window, *clip, displayOf(window), symbolSizeOf(window),
                                  xScroll, yScroll, 1);
            // Sets the clip again so that the texts and marks below stay inside the region
            // whatever clip the test spot update leaves behind.
            dc.setClip(&region);
        }
        drawCellTexts(dc, pass);
        // Transformer marks and symbol status exclude each other: the marks belong to the picture
        // without power, the status to any nonzero power value.
        if (power == 0)
            drawTransformerMarks(dc, window, firstRung, lastRung, firstCol, lastCol, xScroll,
                                 yScroll);
        if (power != 0) drawSymbolStatus(pass);
        drawCrossoverRange(dc, window, firstRung, lastRung, firstCol, lastCol, xScroll, yScroll,
                           pass.outlines != 0, *clip, 0);
        DISPLAYDRAWMULTICELLSYMBOLOBJECTS(pass.hDC, window, &pass.clip, pass.xScroll, pass.yScroll, 0,
                                          pass.outlines);
    }
    // Drawing objects and the snap grid vanish at power 1 but stay at 0 and 3, although 3 still
    // gets the power-dependent cell drawing above.
    const bool objectsShown = windows().drawingLayerShown != 0 && (power == 0 || power == kPowerDisabled);
    // The snap grid goes over the cells but under the drawing objects, which come last.
    if (objectsShown && snapGrid != 0) laySnapGrid(dc, pass, gridXOffset, gridYOffset);
    if (windows().gridLayerShown == 0) drawDiagramEdge(dc, pass);
    if (objectsShown) {
        DISPLAYDRAWDRAWINGOBJECTS(pass.hDC, window, &pass.clip, pass.xScroll, pass.yScroll, 0, pass.outlines,
                                  pass.zoom);
    }
}

// Does nothing if the window has no back buffer. The caller need not restore anything, because the
// visible range and the clip are both reset at the end.
void redrawScreenArea(int32_t window, const RUNGCORE_RECT& area) {
    DeviceContext* dc = dcOf(backBufferId(window));
    if (!dc) return;
    // The pass narrows the window's stored visible range to the area.
    const DISPLAYSTARTSTOP stored = visibleRangeOf(window);
    DISPLAYSTARTSTOP range{};
    const int32_t xScroll = hScrollOf(window), yScroll = vScrollOf(window);
    // The cell range comes from the area rather than the whole window, so only the cells that
    // matter for it are visited.
    GETDISPLAYSTARTEND(window, 0, xScroll, yScroll, &area, &range, zoomOf(window));
    const PassArgs pass{backBufferId(window), window, area, range.RungStart, range.RungEnd,
                        range.ColStart, range.ColEnd, xScroll, yScroll, textBoxOutlines(),
                        zoomOf(window)};
    // The zeros switch off erasing and the snap grid, so what is already in the buffer stays
    // underneath.
    drawScreenPass(*dc, pass, 0, 0, 0, 0);
    // Puts back the copy taken by value at the start; otherwise later users of the stored range
    // would see only the cells of this area.
    visibleRangeOf(window) = stored;
    SETCLIPAREATOFULL(window);
}

}  // namespace rungcore::render

RUNGCORE_API void DISPLAYDRAW(int32_t hDC, int32_t window, int32_t firstRung, int32_t lastRung,
                              int32_t firstCol, int32_t lastCol, int32_t erase,
                              const RUNGCORE_RECT* clip, int32_t xScroll, int32_t yScroll,
                              const HIGHLIGHTAREA* highlight, int32_t gridXOffset,
                              int32_t gridYOffset, int32_t snapGrid) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && clip) {
        const PassArgs pass{hDC,     window,  *clip,   firstRung,          lastRung, firstCol,
                            lastCol, xScroll, yScroll, textBoxOutlines(), zoomOf(window)};
        // Only power 1 recomputes the flow, and it has to happen before the pass so that the cells
        // are drawn with the new values. At power 3 the pass shows the flow as last computed.
        if (rungcore::sim::powerSwitch() == kPowerOn) {
            const qv::gfx::Rect region = gfxRect(*clip);
            dc->setClip(&region);
            recomputePowerFlow();
        }
        drawScreenPass(*dc, pass, erase, gridXOffset, gridYOffset, snapGrid);
    }
    // These two work on the window's back buffer whatever was drawn into.
    SETCLIPAREATOFULL(window);
    // This comes after the clip is opened, so the highlight is not cut at the caller's clip. It
    // also runs when the context or the clip is null and the pass itself was skipped.
    if (highlightShownIn(highlight, window)) {
        DRAWCELLHIGHLIGHTRECTANGLE(window, highlight, xScroll, yScroll);
        DRAWCELLHIGHLIGHTFRAME(window, highlight, xScroll, yScroll);
    }
}

RUNGCORE_API void DISPLAYSCREEN(int32_t window, int32_t refresh, const HIGHLIGHTAREA* highlight) {
    ERASEDISPLAY(window);
    const RUNGCORE_RECT whole = wholeWindow(window);
    const int32_t xScroll = hScrollOf(window);
    const int32_t yScroll = vScrollOf(window);
    // A reference, so the range found below is stored as the window's visible range and stays
    // there after the call.
    DISPLAYSTARTSTOP& range = visibleRangeOf(window);
    GETDISPLAYSTARTEND(window, 0, xScroll, yScroll, &whole, &range, zoomOf(window));
    // Erasing and the snap grid are both switched on here, with no extra grid offset.
    DISPLAYDRAW(backBufferId(window), window, range.RungStart, range.RungEnd, range.ColStart,
                range.ColEnd, 1, &whole, xScroll, yScroll, highlight, 0, 0, 1);
    // With refresh 0 the finished picture stays in the back buffer, so several changes can be
    // drawn before one refresh.
    if (refresh != 0) DISPLAYREFRESH(window);
}
