#pragma once

// Cuts a diagram into printed pages. Diagram measures are pixels of window 0
// at zoom 1.0 (the print preview sets that zoom while it is open); page
// measures are screen pixels of the printed page (printer pixels divided by
// the printer's pixel ratio). One diagram pixel covers PrintScale page
// pixels. Combined pages can be laid side by side into one large diagram;
// individual pages each show whole rungs and columns.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/context/print_state.h"
#include "engine/rungcore.h"

namespace qv::app {

class AppContext;

// Rectangles of one-pixel lines by border style; bit i of a code is a line
// inset i pixels from the border's outer edge.
inline constexpr std::array<int32_t, 8> kBorderCodes{1, 3, 15, 9, 51, 231, 39, 295};

// The cells of one page, by layer (0 vertical cells, 1 horizontal cells).
// An end of -1: nothing of that layer fits; all zeros: no cell on the page.
struct PageCells {
    std::array<PAGECELLRANGE, 2> Layer{};
};

// Where a page's border and legend take room from its content (page pixels).
struct PageInsets {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Index of the first set bit from bit 14 down, plus one; 0 for none.
int32_t GetBorderCodeDepth(int32_t code);
int32_t GetBorderWidth(int32_t code);
// Pages needed for `extent` page pixels on pages of `page` pixels.
int32_t PagesFor(int32_t extent, int32_t page);
// Page rows for content `v` pixels high on pages `a` high: with the legend
// on the last page (mode 1) one more row when the room left below the last
// row is smaller than the band; on every page (mode 2) each page gives the
// band up.
int32_t CombinedRowsFor(int32_t v, int32_t a, int32_t legendMode, int32_t legendBand);

// "1 Row x 2 Cols = 2 Total Pages".
std::string PageCountText(int32_t rows, int32_t cols);
// "%   ( Max = 150% )".
std::string MaxScaleText(float maxScale);
// "Page 2 of 6".
std::string PageNumberText(int32_t row, int32_t col, int32_t rows, int32_t cols);

class PageLayout {
public:
    explicit PageLayout(AppContext& app);

    // --- state of one opening of the preview
    int32_t PageWidth = 0, PageHeight = 0;
    int32_t LastRung = 0, LastCol = 0;
    int32_t RangeRungStart = 0, RangeRungEnd = 0, RangeColStart = 0, RangeColEnd = 0;
    int32_t BorderWidth = 0;
    int32_t LegendBand = 0;
    float MaxScale = 0, MinScale = 0;
    int32_t TotalRows = 0, TotalCols = 0;
    PageTable<PageCells> CellRanges;
    int32_t CurrentPageRow = 0, CurrentPageCol = 0;
    std::string PageText;

    // --- sizes
    int32_t GetPrinterPageWidth() const;
    int32_t GetPrinterPageHeight() const;
    // PageWidth and PageHeight from the printer.
    void UpdatePageSize();
    int32_t BorderCode() const;
    int32_t GetPRVBorderCode(int32_t style) const;
    void UpdateBorderWidth();
    int32_t GetLegendPrintWidth() const;
    int32_t GetLegendPrintHeight() const;
    int32_t GetPrivateLegendHeight() const;
    // Bit 0: too wide, bit 1: too high; 0 when the legend fits.
    int32_t IsLegendTooLargeForPage(int32_t borderMode, int32_t borderCode) const;

    // --- scale limits
    float GetCellFitMaxScale() const;
    float GetPageCountMaxScale();
    float GetMaxPrintScale();
    float GetMinPrintScale() const;
    // Drops a legend that does not fit and lowers a scale that is too large,
    // with their messages.
    void CheckLegendAndScale();

    // --- the split
    void SetPRVStartEndValues();
    int32_t GetCombinedPageColumns(float scale, int32_t pageWidth) const;
    int32_t GetCombinedPageRows(float scale, int32_t pageHeight) const;
    // 0 done, 3 not one rung or column fits (individual only).
    int32_t SetCombinedPageStartStops(float scale, int32_t& rows, int32_t& cols, bool store);
    int32_t SetIndividualPageStartStops(float scale, int32_t& rows, int32_t& cols, bool store);
    // Splits at PrintScale by the page usage and fits the selection and the
    // current page to the grid.
    void LayoutPages();
    // The selection of a rows x cols grid: pages in both grids keep their
    // choice, new pages are printed.
    void ResizePageSelection(int32_t rows, int32_t cols);

    // --- page geometry
    void GetPageDrawRanges(int32_t row, int32_t col, PAGECELLRANGE& layer0, PAGECELLRANGE& layer1) const;
    int32_t GetIndividualPageTop(int32_t row, int32_t col) const;
    int32_t GetIndividualPageLeft(int32_t row, int32_t col) const;
    // The border's insets of a combined page of a rows x cols grid.
    PageInsets CombinedBorderInsets(int32_t row, int32_t col, int32_t rows, int32_t cols) const;
    // True when the legend is drawn on this page of the layout.
    bool LegendOnPage(int32_t row, int32_t col) const;
    // The same for a page of a rows x cols grid (a split being made).
    bool LegendOnPage(int32_t row, int32_t col, int32_t rows, int32_t cols) const;
    // Top-left of a combined page in diagram pixels.
    void GetCombinedPageOrigin(int32_t row, int32_t col, float scale, int32_t& x, int32_t& y) const;
    // The offsets that put a page's content at its place (diagram pixels),
    // the page scrolled by `scroll` page pixels; the preview and the printer
    // use the same ones.
    int32_t CombinedOffsetX(int32_t row, int32_t col, float scale, int32_t scroll = 0) const;
    int32_t CombinedOffsetY(int32_t row, int32_t col, float scale, int32_t scroll = 0) const;
    int32_t IndividualOffsetX(int32_t row, int32_t col, float scale, int32_t scroll = 0) const;
    int32_t IndividualOffsetY(int32_t row, int32_t col, float scale, int32_t scroll = 0) const;

    void SetPageText();

private:
    struct LayerFit {
        int32_t RungStart = 0, RungEnd = -1, ColStart = 0, ColEnd = -1;
    };
    void FitCellsOnPage(LayerFit& layer0, LayerFit& layer1, int32_t lastRung, int32_t lastCol, int32_t width,
                        int32_t height) const;
    int32_t individualRungPages(float scale, std::vector<std::array<LayerFit, 2>>* pages) const;
    int32_t individualColumnPages(float scale, std::vector<std::array<LayerFit, 2>>* pages) const;

    AppContext& app_;
};

}  // namespace qv::app
