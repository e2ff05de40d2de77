// Where each page lies in the diagram, for drawing and printing alike.

#include <algorithm>

#include "app/core/context/app_context.h"
#include "app/printing/page_layout.h"
#include "app/printing/printer_services.h"

namespace qv::app {

namespace {

// Reads window 0's display and symbol structures on every call, so the box follows the zoom in
// force at that moment.
RUNGCORE_RECT symbolBox(int32_t rung, int32_t layer, int32_t col) {
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&display, &size, rung, layer, col, &box, 0, 0);
    return box;
}

int32_t symbolSizeField(bool vertical) {
    SYMBOLSIZE size{};
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    return vertical ? size.VertLine : size.HorizLine;
}

}  // namespace

void PageLayout::GetPageDrawRanges(int32_t row, int32_t col, PAGECELLRANGE& layer0, PAGECELLRANGE& layer1) const {
    const PAGECELLRANGE nothing{1, 0, 1, 0};
    // Both outputs are set first, so an unknown page or a layer skipped below still returns
    // `nothing`.
    layer0 = layer1 = nothing;
    if (!CellRanges.contains(row, col)) return;
    const PageCells& cells = CellRanges.at(row, col);
    for (size_t layer = 0; layer < 2; ++layer) {
        const PAGECELLRANGE& r = cells.Layer[layer];
        PAGECELLRANGE& out = layer == 0 ? layer0 : layer1;
        // A page without cells, or a layer of which nothing fits, draws none.
        if (r.RungEnd < 1 || r.ColEnd < 1 || r.RungStart < 1 || r.ColStart < 1) continue;
        // One cell more is drawn on each side, but not past the print range: rungs 4 to 6 of a
        // range 1 to 6 become 3 to 6. std::clamp needs the range's start to be no greater than its
        // end, so SetPRVStartEndValues must have run.
        out.RungStart = static_cast<int16_t>(std::clamp(r.RungStart - 1, RangeRungStart, RangeRungEnd));
        out.RungEnd = static_cast<int16_t>(std::clamp(r.RungEnd + 1, RangeRungStart, RangeRungEnd));
        out.ColStart = static_cast<int16_t>(std::clamp(r.ColStart - 1, RangeColStart, RangeColEnd));
        out.ColEnd = static_cast<int16_t>(std::clamp(r.ColEnd + 1, RangeColStart, RangeColEnd));
    }
}

// When both layers start at the same rung, the layer 0 box gives the top edge, otherwise the layer
// 1 box does. Column 1 will do for the lookup because only Top is read. A page outside the table
// gives 0.
int32_t PageLayout::GetIndividualPageTop(int32_t row, int32_t col) const {
    if (!CellRanges.contains(row, col)) return 0;
    const PageCells& cells = CellRanges.at(row, col);
    if (cells.Layer[0].RungStart == cells.Layer[1].RungStart)
        return symbolBox(cells.Layer[0].RungStart, 0, 1).Top - symbolSizeField(true);
    return symbolBox(cells.Layer[1].RungStart, 1, 1).Top - GETHORIZONTALCELLUPPERHEIGHT(0) + 15;
}

// The same choice as for the top, made by the starting columns; rung 1 serves since only Left is
// read.
int32_t PageLayout::GetIndividualPageLeft(int32_t row, int32_t col) const {
    if (!CellRanges.contains(row, col)) return 0;
    const PageCells& cells = CellRanges.at(row, col);
    if (cells.Layer[0].ColStart == cells.Layer[1].ColStart)
        return symbolBox(1, 0, cells.Layer[0].ColStart).Left - GETVERTICALCELLLEFTWIDTH(0) + 15;
    return symbolBox(1, 1, cells.Layer[1].ColStart).Left - symbolSizeField(false);
}

// BorderMode 0 leaves all insets at zero. In mode 1 with a border of 11, page (1, 2) of a 2 x 2
// grid gets 11 at the top and right and 0 elsewhere.
PageInsets PageLayout::CombinedBorderInsets(int32_t row, int32_t col, int32_t rows, int32_t cols) const {
    PageInsets in;
    const int32_t mode = app_.settings.BorderMode;
    if (mode == 2) {
        in.Left = in.Top = in.Right = in.Bottom = BorderWidth;
    } else if (mode == 1) {
        // One border around the whole diagram: only the outer pages give room.
        in.Left = col == 1 ? BorderWidth : 0;
        in.Right = col == cols ? BorderWidth : 0;
        in.Top = row == 1 ? BorderWidth : 0;
        in.Bottom = row == rows ? BorderWidth : 0;
    }
    return in;
}

bool PageLayout::LegendOnPage(int32_t row, int32_t col) const {
    return LegendOnPage(row, col, TotalRows, TotalCols);
}

// Mode 2 puts the legend on each page whatever the page usage. Mode 1 puts it on the last page of
// combined pages only, so individual pages go without it.
bool PageLayout::LegendOnPage(int32_t row, int32_t col, int32_t rows, int32_t cols) const {
    const int32_t mode = app_.settings.PrintLegendMode;
    if (mode == 2) return true;
    if (mode != 1 || app_.settings.PageUsage != 1) return false;
    return row == rows && col == cols;
}

// Page steps are page pixels and are divided by the scale; cell steps are diagram pixels already.
// With PageWidth 800, scale 0.5, column 2, cells 101 wide and RangeColStart 3, X is 1600 + 200 =
// 1800.
void PageLayout::GetCombinedPageOrigin(int32_t row, int32_t col, float scale, int32_t& x, int32_t& y) const {
    // A range that starts further in begins at its first column's place;
    // neighbouring columns and rungs share their edge pixel.
    double X = PageWidth * static_cast<double>(col - 1) / scale + (GETDISPLAYCELLSIZEX(0) - 1) * (RangeColStart - 1);
    double Y = PageHeight * static_cast<double>(row - 1) / scale + (GETDISPLAYCELLSIZEY(0) - 1) * (RangeRungStart - 1);
    x = RoundPixel(X);
    y = RoundPixel(Y);
    if (app_.settings.BorderMode == 2) {
        // Each earlier page gave up a border on both sides and so showed less of the diagram. In
        // the example above a border of 11 takes off 22 / 0.5 = 44, which leaves 1756.
        x = RoundPixel(x - (col - 1) * 2.0 * BorderWidth / scale);
        y = RoundPixel(y - (row - 1) * 2.0 * BorderWidth / scale);
    }
    // With the legend on every page, each earlier page row also showed one band less; columns are
    // not affected.
    if (app_.settings.PrintLegendMode == 2) y = RoundPixel(y - (row - 1) * static_cast<double>(LegendBand) / scale);
}

// Scroll and border are page pixels, so their difference is divided by the scale before it joins
// the diagram pixels: scroll 100 and border 11 at scale 0.5 add 178.
int32_t PageLayout::CombinedOffsetX(int32_t row, int32_t col, float scale, int32_t scroll) const {
    int32_t x = 0, y = 0;
    GetCombinedPageOrigin(row, col, scale, x, y);
    return RoundPixel(GETDISPLAYOVERLAPSIZE(0) + x + (scroll - BorderWidth) / static_cast<double>(scale));
}

int32_t PageLayout::CombinedOffsetY(int32_t row, int32_t col, float scale, int32_t scroll) const {
    int32_t x = 0, y = 0;
    GetCombinedPageOrigin(row, col, scale, x, y);
    return RoundPixel(GETDISPLAYOVERLAPSIZE(0) + y + (scroll - BorderWidth) / static_cast<double>(scale));
}

// Starts from the place of the page's own first cells, not from a multiple of the page width,
// because individual pages are cut at whole cells.
int32_t PageLayout::IndividualOffsetX(int32_t row, int32_t col, float scale, int32_t scroll) const {
    return RoundPixel(GetIndividualPageLeft(row, col) - 1 + (scroll - BorderWidth) / static_cast<double>(scale));
}

int32_t PageLayout::IndividualOffsetY(int32_t row, int32_t col, float scale, int32_t scroll) const {
    return RoundPixel(GetIndividualPageTop(row, col) - 1 + (scroll - BorderWidth) / static_cast<double>(scale));
}

}  // namespace qv::app
