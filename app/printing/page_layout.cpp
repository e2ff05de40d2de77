/*
 * Works out how large a diagram may be printed and how it divides into a grid of pages. Page size,
 * border and legend set the scale limits, CheckLegendAndScale brings PrintScale within the upper
 * one, and LayoutPages splits at that scale and fits the page selection and current page to the
 * new grid. The methods share the public fields, so order matters: the page size and the print
 * range come first, and MaxScale must be set before GetMinPrintScale reads it.
 */
#include "app/printing/page_layout.h"

#include <algorithm>
#include <cmath>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "app/printing/printer_services.h"

namespace qv::app {

namespace {

// A page may not be larger than this in diagram or page pixels.
constexpr float kLargestExtent = 32767.0f;

}  // namespace

// The highest set bit is the innermost line: code 9 has lines at insets 0 and 3 and gives 4. Bits
// above 14 are not looked at.
int32_t GetBorderCodeDepth(int32_t code) {
    for (int32_t bit = 14; bit >= 0; --bit)
        if (code & (1 << bit)) return bit + 1;
    return 0;
}

// Ten pixels are added to the depth of the lines, so code 9 takes 14 pixels; no code takes no
// room.
int32_t GetBorderWidth(int32_t code) { return code > 0 ? GetBorderCodeDepth(code) + 10 : 0; }

// Rounds up: 1700 on pages of 800 needs 3. An empty extent or a page without size gives 0 pages
// instead of a division by zero.
int32_t PagesFor(int32_t extent, int32_t page) {
    if (extent <= 0 || page <= 0) return 0;
    return extent / page + (extent % page != 0 ? 1 : 0);
}

// With pages of 800 and a band of 150 in mode 1, content of 1700 leaves 700 free on its third row
// and stays at 3 rows, while 1500 leaves only 100 on its second and grows to 3. In mode 2 a band
// as high as the page gives 0 rows.
int32_t CombinedRowsFor(int32_t v, int32_t a, int32_t legendMode, int32_t legendBand) {
    if (legendMode == 2) return PagesFor(v, a - legendBand);
    int32_t rows = PagesFor(v, a);
    if (legendMode == 1 && rows > 0) {
        // A last row filled to its bottom leaves no room at all.
        const int32_t used = v % a;
        const int32_t room = used == 0 ? 0 : a - used;
        if (room < legendBand) ++rows;
    }
    return rows;
}

std::string PageCountText(int32_t rows, int32_t cols) {
    return std::to_string(rows) + (rows < 2 ? " Row" : " Rows") + " x " + std::to_string(cols) +
           (cols < 2 ? " Col" : " Cols") + " = " + std::to_string(rows * cols) + " Total Pages";
}

std::string MaxScaleText(float maxScale) {
    return "%   ( Max = " + std::to_string(RoundPixel(maxScale * 100.0f)) + "% )";
}

// Pages count along each row first: row 2, column 1 of a 2 x 3 grid is page 4 of 6.
std::string PageNumberText(int32_t row, int32_t col, int32_t rows, int32_t cols) {
    return "Page " + std::to_string((row - 1) * cols + col) + " of " + std::to_string(rows * cols);
}

PageLayout::PageLayout(AppContext& app) : app_(app) {}

// A pixel ratio of 0 gives a width of 0, not a division by zero.
int32_t PageLayout::GetPrinterPageWidth() const {
    const PrintState& p = app_.print;
    return p.PrinterPixelRatio > 0 ? RoundPixel(p.DefaultPrinter.HorzRes / p.PrinterPixelRatio) : 0;
}

int32_t PageLayout::GetPrinterPageHeight() const {
    const PrintState& p = app_.print;
    return p.PrinterPixelRatio > 0 ? RoundPixel(p.DefaultPrinter.VertRes / p.PrinterPixelRatio) : 0;
}

void PageLayout::UpdatePageSize() {
    PageWidth = GetPrinterPageWidth();
    PageHeight = GetPrinterPageHeight();
}

int32_t PageLayout::GetPRVBorderCode(int32_t style) const {
    return kBorderCodes[static_cast<size_t>(std::clamp(style, 0, 7))];
}

int32_t PageLayout::BorderCode() const { return GetPRVBorderCode(app_.settings.PrintBorderStyle); }

void PageLayout::UpdateBorderWidth() { BorderWidth = app_.settings.BorderMode != 0 ? GetBorderWidth(BorderCode()) : 0; }

int32_t PageLayout::GetLegendPrintWidth() const { return GETLEGENDWIDTH() + 10; }
int32_t PageLayout::GetLegendPrintHeight() const { return GETLEGENDHEIGHT() + 30; }

int32_t PageLayout::GetPrivateLegendHeight() const {
    return app_.settings.PrintLegendMode != 0 ? GetLegendPrintHeight() : 0;
}

// At least one pixel must be left over, so a legend that fills the page exactly counts as too
// large.
int32_t PageLayout::IsLegendTooLargeForPage(int32_t borderMode, int32_t borderCode) const {
    const int32_t border = borderMode != 0 ? GetBorderWidth(borderCode) : 0;
    int32_t bits = 0;
    if (PageWidth - GetLegendPrintWidth() - border < 1) bits |= 1;
    if (PageHeight - GetLegendPrintHeight() - border < 1) bits |= 2;
    return bits;
}

// Tries scales from 2.0 downwards in steps of 0.01 and returns the first at which one cell with
// its margins fits beside border and legend; 0 when none does. It works from the settings, not
// from BorderWidth and LegendBand, so it does not depend on those being up to date.
float PageLayout::GetCellFitMaxScale() const {
    const Settings& s = app_.settings;
    const int32_t a = s.PrintLegendMode != 0 ? GetLegendPrintHeight() : 0;
    const int32_t b = s.BorderMode != 0 ? GetBorderWidth(BorderCode()) : 0;
    const float wide = static_cast<float>(GETVERTICALCELLLEFTWIDTH(0) + GETDISPLAYCELLSIZEX(0) + 25);
    const float high = static_cast<float>(GETDISPLAYCELLSIZEY(0) + GETHORIZONTALCELLLOWERHEIGHT(0) + 25);
    for (float scale = 2.0f; scale > 0; scale -= 0.01f)
        if (PageWidth - b >= wide * scale && PageHeight - a - b >= high * scale) return scale;
    return 0;
}

// Starts at the cell limit and goes down until the whole grid stays below kLargestExtent both
// ways: 40 rows of 1000 pixels are too many, 32 are not. The individual split is called with
// `store` false because the scale is only being tried.
float PageLayout::GetPageCountMaxScale() {
    float scale = GetCellFitMaxScale();
    if (scale < 0.01f) return 0;
    for (; scale > 0; scale -= 0.01f) {
        int32_t rows = 0, cols = 0;
        if (app_.settings.PageUsage == 1) {
            rows = GetCombinedPageRows(scale, PageHeight);
            cols = GetCombinedPageColumns(scale, PageWidth);
        } else {
            SetIndividualPageStartStops(scale, rows, cols, false);
        }
        if (static_cast<float>(rows) * PageHeight < kLargestExtent &&
            static_cast<float>(cols) * PageWidth < kLargestExtent)
            return scale;
    }
    return 0;
}

float PageLayout::GetMaxPrintScale() { return std::min(GetCellFitMaxScale(), GetPageCountMaxScale()); }

// A smaller scale makes a page cover more of the diagram. A page 2000 pixels high covers 40000 at
// 0.05 and about 33333 at 0.06, both too much, so 0.07 is the smallest scale. The search gives up
// with 0 once the next step would reach MaxScale.
float PageLayout::GetMinPrintScale() const {
    for (float scale = 0.05f;; scale += 0.01f) {
        if (PageHeight / scale < kLargestExtent && PageWidth / scale < kLargestExtent) return scale;
        if (!(MaxScale > scale + 0.01f)) return 0;
    }
}

// The legend is judged first, since dropping it frees room and can raise the largest scale. Both
// limits are then worked out again, the maximum before the minimum.
void PageLayout::CheckLegendAndScale() {
    Settings& s = app_.settings;
    float& scale = app_.print.PrintScale;
    if (s.PrintLegendMode != 0 && IsLegendTooLargeForPage(s.BorderMode, BorderCode()) != 0) {
        ShowMessage("The legend is too large for the selected page size. A larger page will need to be selected "
                    "before the legend can be included.",
                    mb::kOk | mb::kIconInformation);
        s.PrintLegendMode = 0;
        LegendBand = 0;
        MaxScale = GetMaxPrintScale();
        MinScale = GetMinPrintScale();
        if (scale > MaxScale) scale = MaxScale;
    }
    const float largest = GetMaxPrintScale();
    if (scale > largest) {
        ShowMessage("The scale size is too large for the selected page size and has been reduced.",
                    mb::kOk | mb::kIconInformation);
        scale = largest;
        MaxScale = largest;
    }
}

// RangeMode 0 prints everything up to LastRung and LastCol, which must be set by then; other modes
// take the document's stored range.
void PageLayout::SetPRVStartEndValues() {
    const auto& range = app_.document.PrintRange;
    if (app_.editing.RangeMode == 0) {
        RangeRungStart = 1;
        RangeRungEnd = LastRung;
        RangeColStart = 1;
        RangeColEnd = LastCol;
    } else {
        RangeRungStart = range.RungStart;
        RangeRungEnd = range.RungEnd;
        RangeColStart = range.ColStart;
        RangeColEnd = range.ColEnd;
    }
}

void PageLayout::ResizePageSelection(int32_t rows, int32_t cols) {
    PageTable<int16_t>& old = app_.print.PageSelection;
    // Pages keep their choice; a page new to the grid prints, so that Print
    // gives every page the preview counts until pages are left out.
    PageTable<int16_t> fresh(rows, cols, kPagePrinted);
    // Only pages found in both grids are copied: going from 2 x 3 to 3 x 2 keeps four choices.
    for (int32_t r = 1; r <= std::min(rows, old.rows()); ++r)
        for (int32_t c = 1; c <= std::min(cols, old.cols()); ++c) fresh.at(r, c) = old.at(r, c);
    old = std::move(fresh);
}

// The band is refreshed before the split so that the page rows are counted with the current legend
// setting. An individual split that fits nothing is tried once more without the legend, which also
// switches the setting off; if that fails too, the grid is 0 x 0.
void PageLayout::LayoutPages() {
    Settings& s = app_.settings;
    LegendBand = GetPrivateLegendHeight();
    int32_t rows = 0, cols = 0;
    if (s.PageUsage == 1) {
        SetCombinedPageStartStops(app_.print.PrintScale, rows, cols, true);
    } else if (SetIndividualPageStartStops(app_.print.PrintScale, rows, cols, true) == 3) {
        // Without the legend's band a page holds more; the scale must stay
        // one at which a page holds a cell.
        s.PrintLegendMode = 0;
        LegendBand = 0;
        MaxScale = GetMaxPrintScale();
        if (app_.print.PrintScale > MaxScale) app_.print.PrintScale = MaxScale;
        if (SetIndividualPageStartStops(app_.print.PrintScale, rows, cols, true) == 3) rows = cols = 0;
    }
    TotalRows = rows;
    TotalCols = cols;
    ResizePageSelection(rows, cols);
    // The current page is only ever lowered to fit the grid; an empty grid makes it 0.
    CurrentPageRow = std::min(CurrentPageRow, TotalRows);
    CurrentPageCol = std::min(CurrentPageCol, TotalCols);
    SetPageText();
}

void PageLayout::SetPageText() { PageText = PageNumberText(CurrentPageRow, CurrentPageCol, TotalRows, TotalCols); }

}  // namespace qv::app
