// The two ways of cutting the diagram into pages.

#include <algorithm>

#include "app/core/context/app_context.h"
#include "app/printing/page_layout.h"
#include "app/printing/printer_services.h"

namespace qv::app {

namespace {

// A pass over pages ends long before this; it only guards the loops.
constexpr int32_t kMostPagesInAPass = 32767;

// The explicit casts are needed because brace initialisation refuses to narrow int32_t to int16_t;
// the values must fit 16 bits.
PAGECELLRANGE rangeOf(int32_t rungStart, int32_t rungEnd, int32_t colStart, int32_t colEnd) {
    return PAGECELLRANGE{static_cast<int16_t>(rungStart), static_cast<int16_t>(rungEnd),
                         static_cast<int16_t>(colStart), static_cast<int16_t>(colEnd)};
}

}  // namespace

// Counts the pages across for the cell range at a scale, with a as the page width. A border on
// each page narrows the page, while one border around all pages widens the diagram once. A scaled
// width of 1000, page width 800 and border width 10 give 1000 over 780 in mode 2 and 1020 over 800
// in mode 1.
int32_t PageLayout::GetCombinedPageColumns(float scale, int32_t a) const {
    const int32_t w = GETDIAGRAMTOTALSIZEX(0, RangeColEnd - RangeColStart + 1, 0);
    int32_t v = RoundPixel(w * scale);
    // The border is drawn in page pixels: it takes room after scaling.
    if (app_.settings.BorderMode == 2) a -= 2 * BorderWidth;
    if (app_.settings.BorderMode == 1) v += 2 * BorderWidth;
    return PagesFor(v, a);
}

int32_t PageLayout::GetCombinedPageRows(float scale, int32_t a) const {
    const int32_t h = GETDIAGRAMTOTALSIZEY(0, RangeRungEnd - RangeRungStart + 1, 0);
    int32_t v = RoundPixel(h * scale);
    if (app_.settings.BorderMode == 2) a -= 2 * BorderWidth;
    if (app_.settings.BorderMode == 1) v += 2 * BorderWidth;
    // The legend band is passed on separately instead of being taken off a, since in a combined
    // split it takes room only on the page with the legend.
    return CombinedRowsFor(v, a, app_.settings.PrintLegendMode, LegendBand);
}

// Counts the pages and, when store is set, finds each page's cells by asking the engine which ones
// show inside its content rectangle. Without store the layout's ranges stay as they are, so a
// scale can be tried out.
int32_t PageLayout::SetCombinedPageStartStops(float scale, int32_t& rows, int32_t& cols, bool store) {
    rows = GetCombinedPageRows(scale, PageHeight);
    cols = GetCombinedPageColumns(scale, PageWidth);
    if (!store) return 0;
    CellRanges.assign(rows, cols, PageCells{});
    // The divisions below need a positive scale. The table already has its size by now, with empty
    // ranges.
    if (scale <= 0) return 0;
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    for (int32_t k = 1; k <= rows; ++k) {
        for (int32_t j = 1; j <= cols; ++j) {
            // The content rectangle: the page less its border and legend band,
            // in diagram pixels.
            const PageInsets in = CombinedBorderInsets(k, j, rows, cols);
            // The last page of this split, not of the layout before it.
            const int32_t band = LegendOnPage(k, j, rows, cols) ? LegendBand : 0;
            // Border and band are page pixels, so they come off before the division: a page 800
            // wide with insets of 10 on both sides at scale 0.5 shows 1560 diagram pixels.
            const RUNGCORE_RECT content{0, 0, RoundPixel((PageWidth - in.Left - in.Right) / scale),
                                        RoundPixel((PageHeight - in.Top - in.Bottom - band) / scale)};
            const int32_t xOffset = CombinedOffsetX(k, j, scale);
            const int32_t yOffset = CombinedOffsetY(k, j, scale);
            // Neighbouring pages share their edge rung and column.
            const int32_t firstRung =
                std::max(k == 1 ? RangeRungStart : static_cast<int32_t>(CellRanges.at(k - 1, 1).Layer[0].RungEnd), 1);
            // Reads the range stored for the page to the left in the first row, as firstRung reads
            // the page above in the first column, so pages must be filled row by row from the top
            // left. The 1 keeps the scan on the grid when that page held no cell and its end is 0.
            const int32_t firstCol =
                std::max(j == 1 ? RangeColStart : static_cast<int32_t>(CellRanges.at(1, j - 1).Layer[0].ColEnd), 1);
            int32_t rs = 0, re = 0, cs = 0, ce = 0;
            int32_t misses = 0;
            for (int32_t n = firstRung; n <= RangeRungEnd; ++n) {
                for (int32_t m = firstCol; m <= RangeColEnd; ++m) {
                    const bool seen =
                        ISCELLVISIBLE(0, &display, &size, n, 0, m, xOffset, yOffset, &content) != 0 ||
                        ISCELLVISIBLE(0, &display, &size, n, 1, m, xOffset, yOffset, &content) != 0;
                    // The first unseen cell ends its rung, as the cells after it lie further
                    // right.
                    if (!seen) {
                        ++misses;
                        break;
                    }
                    if (rs == 0) rs = n;
                    if (cs == 0) cs = m;
                    re = std::max(re, n);
                    ce = std::max(ce, m);
                    misses = 0;
                }
                // Two misses with no seen cell between them end the page. A rung cut off at the
                // right leaves one miss, which the next rung clears if its first cell shows;
                // otherwise that is the second. A single unseen rung at the start does not end the
                // scan.
                if (misses == 2) break;
            }
            PageCells& cells = CellRanges.at(k, j);
            // Both layers get the same range, as a cell counts when either layer shows. A page
            // without any gets 0 to 0.
            cells.Layer[0] = cells.Layer[1] = rangeOf(rs, re, cs, ce);
        }
    }
    return 0;
}

// Works out how many whole cells of each layer fit from the given starts, v for layer 0 and h for
// layer 1. The ends are written back, and -1 means that the layer has nothing on this page.
void PageLayout::FitCellsOnPage(LayerFit& v, LayerFit& h, int32_t lastRung, int32_t lastCol, int32_t width,
                                int32_t height) const {
    v.RungEnd = v.ColEnd = h.RungEnd = h.ColEnd = -1;
    if (v.RungStart > lastRung && h.RungStart > lastRung) return;
    if (v.ColStart > lastCol && h.ColStart > lastCol) return;
    const int32_t cx = GETDISPLAYCELLSIZEX(0), cy = GETDISPLAYCELLSIZEY(0);
    const int32_t up = GETHORIZONTALCELLUPPERHEIGHT(0), low = GETHORIZONTALCELLLOWERHEIGHT(0);
    const int32_t left = GETVERTICALCELLLEFTWIDTH(0), right = GETVERTICALCELLRIGHTWIDTH(0);
    // The steps below divide by cx - 1 and cy - 1, which must not be 0.
    if (cx < 2 || cy < 2) return;
    // A layer whose start lies outside the grid has nothing more to fit.
    const auto inGrid = [&](const LayerFit& f) {
        return f.RungStart >= 1 && f.RungStart <= lastRung && f.ColStart >= 1 && f.ColStart <= lastCol;
    };
    if (inGrid(h)) {
        const int32_t b1 = v.ColStart == h.ColStart ? left + cx : cx;
        // The first rung needs its full height, and each further one adds only cy - 1, as
        // neighbours overlap by a pixel. With height 500, need 60 and cy 41, 440 / 40 = 11 more
        // fit, so a start of 1 ends at 12.
        const int32_t need = v.RungStart == h.RungStart ? low + cy : up + low + 1;
        if (height >= need && width >= b1) {
            h.RungEnd = std::min(h.RungStart + (height - need) / (cy - 1), lastRung);
            h.ColEnd = std::min(h.ColStart + (width - b1) / (cx - 1), lastCol);
        }
    }
    // Written back to the caller, so the stored range of a used-up layer starts at 0.
    if (v.RungStart < 1 || v.RungStart > lastRung) v.RungStart = 0;
    if (inGrid(v)) {
        // Room for the upper half of the other layer is added only when that layer starts at an
        // earlier rung; b0 makes the same kind of choice across.
        const int32_t m = cy + (h.RungStart < v.RungStart ? up : 0);
        const int32_t b0 = h.ColStart < v.ColStart ? right + cx : left + right + 1;
        if (height >= m && width >= b0) {
            v.RungEnd = std::min(v.RungStart + (height - m) / (cy - 1), lastRung);
            v.ColEnd = std::min(v.ColStart + (width - b0) / (cx - 1), lastCol);
        }
    }
}

// Counts pages across by filling them one after another from the first rung. Only the column ends
// matter, so border and legend are not taken off the height, but the first rung must still fit or
// no column does.
int32_t PageLayout::individualColumnPages(float scale, std::vector<std::array<LayerFit, 2>>* pages) const {
    const Settings& s = app_.settings;
    const int32_t width = RoundPixel((PageWidth - (s.BorderMode == 2 ? 2 * BorderWidth : 0)) / scale);
    const int32_t height = RoundPixel(PageHeight / scale);
    std::array<LayerFit, 2> page{};
    int32_t count = 0;
    for (; count < kMostPagesInAPass; ++count) {
        for (int32_t layer = 0; layer < 2; ++layer) {
            LayerFit& f = page[static_cast<size_t>(layer)];
            f.RungStart = RangeRungStart;
            // Each layer goes on after its own last column, so the two can drift apart: ends of 5
            // and 4 continue at 6 and 5. A layer that ended at -1 starts at 0, outside the grid,
            // and stays finished on all later pages.
            f.ColStart = count == 0 ? RangeColStart : (f.ColEnd == -1 ? 0 : f.ColEnd + 1);
        }
        FitCellsOnPage(page[0], page[1], RangeRungEnd, RangeColEnd, width, height);
        if (page[0].ColEnd == -1 && page[1].ColEnd == -1) break;
        if (pages) pages->push_back(page);
    }
    return count;
}

// The same walk downwards, with the columns held at the start of the range. Here the legend band
// and the border come off the height, and the width is left whole.
int32_t PageLayout::individualRungPages(float scale, std::vector<std::array<LayerFit, 2>>* pages) const {
    const Settings& s = app_.settings;
    const int32_t width = RoundPixel(PageWidth / scale);
    const int32_t height = RoundPixel((PageHeight - (s.PrintLegendMode == 2 ? LegendBand : 0) -
                                          (s.BorderMode == 2 ? 2 * BorderWidth : 0)) /
                                         scale);
    std::array<LayerFit, 2> page{};
    int32_t count = 0;
    for (; count < kMostPagesInAPass; ++count) {
        for (int32_t layer = 0; layer < 2; ++layer) {
            LayerFit& f = page[static_cast<size_t>(layer)];
            f.ColStart = RangeColStart;
            f.RungStart = count == 0 ? RangeRungStart : (f.RungEnd == -1 ? 0 : f.RungEnd + 1);
        }
        FitCellsOnPage(page[0], page[1], RangeRungEnd, RangeColEnd, width, height);
        if (page[0].RungEnd == -1 && page[1].RungEnd == -1) break;
        if (pages) pages->push_back(page);
    }
    return count;
}

// Returns 3 with no rows or columns when the scale is not positive or not even one cell fits,
// otherwise 0.
int32_t PageLayout::SetIndividualPageStartStops(float scale, int32_t& rows, int32_t& cols, bool store) {
    rows = cols = 0;
    if (scale <= 0) return 3;
    std::vector<std::array<LayerFit, 2>> columnPages, rungPages;
    cols = individualColumnPages(scale, store ? &columnPages : nullptr);
    rows = individualRungPages(scale, store ? &rungPages : nullptr);
    if (rows == 0 || cols == 0) {
        rows = cols = 0;
        if (store) CellRanges = {};
        return 3;
    }
    if (!store) return 0;
    CellRanges.assign(rows, cols, PageCells{});
    for (int32_t r = 1; r <= rows; ++r) {
        for (int32_t c = 1; c <= cols; ++c) {
            PageCells& cells = CellRanges.at(r, c);
            for (size_t layer = 0; layer < 2; ++layer) {
                const LayerFit& byRung = rungPages[static_cast<size_t>(r - 1)][layer];
                const LayerFit& byCol = columnPages[static_cast<size_t>(c - 1)][layer];
                // Rungs and columns were split independently, so a page is the crossing of two
                // passes: page (3, 2) takes its rungs from the third rung page and its columns
                // from the second column page.
                cells.Layer[layer] = rangeOf(byRung.RungStart, byRung.RungEnd, byCol.ColStart, byCol.ColEnd);
            }
        }
    }
    return 0;
}

}  // namespace qv::app
