/*
 * Draws one page through two scales: page pixels for the paper, legend, frame and border, and
 * diagram pixels, which also carry the page's scale, for the cells. PreviewView or PrinterView
 * fills in a PageView, and DrawPage takes every difference between the two devices from it.
 * DrawPage works out the content area and the diagram offsets, clips, switches the mapping for
 * RenderPageContent and switches back before the rest. Engine exceptions end in the two drawing
 * helpers as -1, which DrawPage passes on.
 */
#include "app/printing/page_renderer.h"

#include <QPainter>
#include <algorithm>
#include <exception>

#include "app/core/context/app_context.h"
#include "app/core/util/qb_colors.h"
#include "app/editing/cells/cell_selection.h"
#include "app/printing/page_canvas.h"
#include "app/printing/page_layout.h"
#include "app/printing/printer_services.h"

namespace qv::app {

namespace {

constexpr int32_t kWhite = QBColor(15);
constexpr int32_t kLightRed = QBColor(12);
constexpr int32_t kBlack = QBColor(0);
constexpr int32_t kSolid = 0;
// The engine's cells are never tested against anything smaller.
const RUNGCORE_RECT kWholeClip{0, 0, 32767, 32767};

int32_t rnd(double x) { return RoundPixel(x); }

}  // namespace

PageView PreviewView(int32_t width, int32_t height, int32_t scrollX, int32_t scrollY, float scale, float zoom,
                     bool frame, const std::string& pageText) {
    PageView v;
    v.WindowWidth = width;
    v.WindowHeight = height;
    v.DevicePerPage = zoom;
    v.ScrollX = scrollX;
    v.ScrollY = scrollY;
    v.Scale = scale;
    v.Mode = 1;
    v.Frame = frame;
    v.LineFlag = scale < 1.3f;
    v.PageText = pageText;
    return v;
}

PageView PrinterView(float ratio, bool portrait, float scale, const std::string& pageText) {
    PageView v;
    // DrawPage maps these extents to themselves times the ratio, so they serve as the base of a
    // proportion: at a ratio of 2.5, 800 becomes 2000 and 600 becomes 1500.
    v.WindowWidth = portrait ? 800 : 600;
    v.WindowHeight = portrait ? 600 : 800;
    v.DevicePerPage = ratio;
    v.Scale = scale;
    v.Mode = 2;
    // Whole-number division: a ratio of 4.2 gives 4 / 2 = 2, a ratio of 1 gives 0.
    v.Edge = rnd(ratio) / 2;
    v.LineFlag = false;
    v.PageText = pageText;
    return v;
}

int32_t RenderPageContent(int32_t hdc, const PAGECELLRANGE& layer0, const PAGECELLRANGE& layer1,
                          const RUNGCORE_RECT& clip, int32_t x, int32_t y, bool lineFlag, int32_t mode) {
    try {
        if (GETGLBDISPLAYGRIDLAYER() != 0) {
            const int32_t power = GETGLBPOWERSWITCH();
            const int32_t extend = lineFlag ? 1 : 0;
            DISPLAYPDRAWSYMBOLS(hdc, 0, &clip, &layer0, &layer1, x, y, power, extend);
            DISPLAYPDRAWXFMRCONNECTINGLINES(hdc, &layer0, &layer1, x, y, power, extend);
            // The text passes take one range for both layers, so it spans the two: rungs 1 to 4
            // and 1 to 5 give 1 to 5. The symbols and connecting lines above get each layer's own
            // range.
            const int32_t firstRung = std::min(layer0.RungStart, layer1.RungStart);
            const int32_t lastRung = std::max(layer0.RungEnd, layer1.RungEnd);
            const int32_t firstCol = std::min(layer0.ColStart, layer1.ColStart);
            const int32_t lastCol = std::max(layer0.ColEnd, layer1.ColEnd);
            const int32_t noOutlines = 0;
            DISPLAYDRAWDESCRIPTIONTEXT(hdc, 0, &clip, &noOutlines, firstRung, lastRung, firstCol, lastCol, x, y, 1,
                                       1.0f);
            DISPLAYDRAWWIREIDTEXT(hdc, 0, &clip, 0, firstRung, lastRung, firstCol, lastCol, x, y, 1, 1.0f);
            DISPLAYDRAWTERMINALIDTEXT(hdc, 0, &clip, 0, firstRung, lastRung, firstCol, lastCol, x, y, 1, 1.0f);
            DISPLAYDRAWXOVERS(hdc, 0, firstRung, lastRung, firstCol, lastCol, x, y, 0, &clip, 1);
            DISPLAYDRAWMULTICELLSYMBOLOBJECTS(hdc, 0, &clip, x, y, mode, 0);
        }
        if (GETGLBDISPLAYDRAWINGLAYER() != 0)
            DISPLAYDRAWDRAWINGOBJECTS(hdc, 2, &clip, x, y, mode, GETGLBDISPLAYOUTLINES(), 1.0f);
    } catch (const std::exception&) {
        // The passes before the failing one have already drawn, so the canvas can hold part of a
        // page.
        return -1;
    }
    return 0;
}

int32_t DrawPageLegend(int32_t hdc, int32_t pageWidth, int32_t pageHeight, int32_t dx, int32_t dy,
                       const std::string& text) {
    try {
        // The offset is subtracted from the legend's own position. With x 10, width 200, page
        // width 800 and dx 0 it is -585, which puts the legend's right edge at 210 + 585 = 795, 5
        // pixels inside the page.
        DISPLAYDRAWLEGENDOBJECTS(hdc, &kWholeClip, GETLEGENDXOFS() + GETLEGENDWIDTH() + dx - pageWidth + 5,
                                 GETLEGENDYOFS() + GETLEGENDHEIGHT() + dy - pageHeight + 5, 1, 0, text.c_str(),
                                 1.0f);
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void PrintBorder(int32_t hdc, int32_t code, int32_t a, int32_t b, int32_t c, int32_t d, int32_t edge,
                 bool absolute) {
    // Each set bit i is one rectangle, i pixels further in than the outermost. Code 5 has bits 0
    // and 2, so with no scroll or edge and a width of 800 it draws from 0 to 799 and from 2 to
    // 797.
    for (int32_t i = 0; i <= 14; ++i) {
        if (!(code & (1 << i))) continue;
        if (absolute)
            RECTANGLEABS(hdc, a + i + edge, b + i + edge, c - i - edge - 1, d - i - edge - 1, kBlack, kSolid, 1);
        else
            RECTANGLEABS(hdc, i + edge - a, i + edge - b, c - i - a - edge - 1, d - i - b - edge - 1, kBlack, kSolid,
                         1);
    }
}

void HighlightPageCells(const PageLayout& layout, int32_t row, int32_t col, int32_t value) {
    if (!layout.CellRanges.contains(row, col)) return;
    const PageCells& cells = layout.CellRanges.at(row, col);
    for (int32_t layer = 0; layer < 2; ++layer) {
        const PAGECELLRANGE& r = cells.Layer[static_cast<size_t>(layer)];
        // Starts below 1 are raised to the first cell, and a layer without cells on the page,
        // ending at 0 or -1, runs through no cell at all.
        for (int32_t rung = std::max<int32_t>(r.RungStart, 1); rung <= r.RungEnd; ++rung)
            for (int32_t c = std::max<int32_t>(r.ColStart, 1); c <= r.ColEnd; ++c)
                SETLADINDEXHIGHLIGHT(rung, layer, c, value);
    }
}

// Borrows the engine's highlighting to measure: marks the page's cells, reads the highlighted
// area's size and unmarks them. On return the page's cells are unmarked, including those that were
// marked before.
RUNGCORE_RECT PageCellBlock(const PageLayout& layout, int32_t row, int32_t col) {
    HighlightPageCells(layout, row, col, 1);
    HIGHLIGHTAREA area{};
    GETHIGHLIGHTEDAREASIZE(0, &area);
    ComputeHighlightRects(0, area, 0, 1);
    HighlightPageCells(layout, row, col, 0);
    return area.Rect[0];
}

int32_t DrawPage(AppContext& app, const PageLayout& layout, PageCanvas& canvas, int32_t row, int32_t col,
                 const PageView& v) {
    const Settings& s = app.settings;
    const int32_t dc = canvas.dc();
    const int32_t PW = layout.PageWidth, PH = layout.PageHeight, BW = layout.BorderWidth;
    const double f = v.DevicePerPage;
    const double scale = v.Scale;
    const int32_t sx = v.ScrollX, sy = v.ScrollY;
    const bool combined = s.PageUsage == 1;
    const bool legend = layout.LegendOnPage(row, col);
    const int32_t band = legend ? layout.LegendBand : 0;
    const int32_t W = v.WindowWidth, H = v.WindowHeight;
    const QRect whole(0, 0, rnd(PW * f) + 1, rnd(PH * f) + 1);

    // Page pixels.
    canvas.SetMapping(W, H, rnd(W * f), rnd(H * f));
    // Only the preview paints its own paper; in printer mode nothing is filled.
    if (v.Mode == 1) RECTANGLEFILLABS(dc, -sx, -sy, PW - sx - 2, PH - sy - 2, kWhite, kWhite, kSolid, 1);

    // The content area, in device pixels.
    QRect content;
    int32_t xOffset = 0, yOffset = 0;
    if (combined) {
        const PageInsets in = layout.CombinedBorderInsets(row, col, layout.TotalRows, layout.TotalCols);
        const int32_t left = rnd(in.Left * f), top = rnd(in.Top * f), right = rnd(in.Right * f);
        // The legend band comes off the bottom only on the page that carries the legend. setCoords
        // takes the last pixel inside, hence the -1 on the right and bottom.
        const int32_t bottom = rnd(rnd(in.Bottom * f) + band * f);
        content.setCoords(rnd(left - sx * f), rnd(top - sy * f), rnd(PW * f - sx * f - right) - 1,
                          rnd(PH * f - sy * f - bottom) - 1);
        xOffset = layout.CombinedOffsetX(row, col, v.Scale, sx);
        yOffset = layout.CombinedOffsetY(row, col, v.Scale, sy);
    } else {
        const int32_t left = rnd(BW * f - sx * f), top = rnd(BW * f - sy * f);
        if (s.ClipDrawingObjects != 0) {
            const RUNGCORE_RECT block = PageCellBlock(layout, row, col);
            // The block is in diagram pixels with both ends inside, so its size gets the + 1 and
            // is multiplied by the scale as well. Left 10 and Right 209 at scale 0.5 and 2 device
            // pixels per page pixel give 200 device pixels.
            content.setCoords(left, top, rnd(BW * f - sx * f + (block.Right - block.Left + 1) * f * scale) - 1,
                              rnd(BW * f - sy * f + (block.Bottom - block.Top + 1) * f * scale) - 1);
        } else {
            // In this mode the band is kept free on each page, whether or not it shows the legend,
            // just as individualRungPages does when it counts the rungs that fit.
            const int32_t ownBand = s.PrintLegendMode == 2 ? layout.LegendBand : 0;
            content.setCoords(left, top, rnd((PW - sx - BW - 2) * f) - 1, rnd((PH - sy - ownBand - BW - 2) * f) - 1);
        }
        xOffset = layout.IndividualOffsetX(row, col, v.Scale, sx);
        yOffset = layout.IndividualOffsetY(row, col, v.Scale, sy);
    }
    PAGECELLRANGE layer0{}, layer1{};
    layout.GetPageDrawRanges(row, col, layer0, layer1);

    // Diagram pixels.
    canvas.SetClip(content);
    // One diagram pixel now covers scale * f device pixels: a width of 800 at scale 0.5 and f 0.5
    // maps to 200.
    canvas.SetMapping(W, H, rnd(W * scale * f), rnd(H * scale * f));
    const int32_t result = RenderPageContent(dc, layer0, layer1, kWholeClip, xOffset, yOffset, v.LineFlag, v.Mode);
    // Mapping and clip go back before the result is looked at, so a failed page also leaves the
    // canvas in page pixels. The legend, frame and border below rely on this too.
    canvas.SetMapping(W, H, rnd(W * f), rnd(H * f));
    canvas.SetClip(whole);
    if (result != 0) return -1;

    if (legend) {
        // DrawPageLegend already keeps 5 pixels away from the edge. A border width of 12 adds 7 to
        // make 12, and a width of 3 adds nothing and leaves 5.
        const int32_t o = std::max(BW - 5, 0);
        if (DrawPageLegend(dc, PW, PH, sx + o, sy + o, v.PageText) != 0) return -1;
    }
    if (v.Frame) RECTANGLEABS(dc, -sx, -sy, PW - sx - 1, PH - sy - 1, kLightRed, kSolid, 1);

    // The border stays on the page.
    canvas.SetClip(QRect(QPoint(0, 0), QPoint(rnd((PW - sx) * f) - 1, rnd((PH - sy) * f) - 1)));
    const int32_t code = layout.BorderCode();
    if (s.BorderMode == 2) {
        PrintBorder(dc, code, sx, sy, PW, PH, v.Edge, false);
    } else if (s.BorderMode == 1 && combined) {
        // One border around all pages, of which this page shows its part.
        PrintBorder(dc, code, sx + PW * (col - 1), sy + PH * (row - 1), PW * layout.TotalCols, PH * layout.TotalRows,
                    v.Edge, false);
    }
    canvas.SetClip(whole);
    return 0;
}

}  // namespace qv::app
