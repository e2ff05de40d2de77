#pragma once

// What the symbol library window shows: the display list built by the
// display filter, the cell grid's geometry, the view's first and last
// positions, and the zoom steps. No widgets here, so every rule can be
// checked on its own.

#include <cstdint>
#include <string>
#include <vector>

#include "app/symbols/library/library_index.h"

namespace qv::app {

// Display filter bits: 0 the whole library in index order, 31 the whole
// library in categories, 1..20 the class types shown.
inline constexpr int32_t kFilterWholeLibrary = 0;
inline constexpr int32_t kFilterCategories = 31;
inline constexpr int32_t kCategoryOrder[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 18, 19, 20};

inline constexpr int32_t kLibraryCellSizeAtFull = 38;
inline constexpr int32_t kLibraryScrollBarWidth = 17;

// Symbol numbers in display order; element 0 unused.
std::vector<int32_t> BuildLibraryDisplayList(const std::vector<LibraryIndexEntry>& index,
                                             int32_t count, uint32_t filter);

// The filter after one bit changed (bit 0 and bit 31 stand alone).
uint32_t ApplyDisplayFilterBit(uint32_t filter, bool checked, int32_t bit);

// max(1, width \ box) with box rounded; remainder width mod box.
int32_t CalcLibCellWide(int32_t width, float boxSize, int32_t& remainder);
int32_t CalcLibCellsHigh(int32_t height, int32_t boxSize, int32_t& remainder);
// Rows needed for `total` symbols at `across` cells a row.
int32_t CalcCellTotalHeight(int32_t total, int32_t across);

// 38 x zoom, rounded to the nearest.
int32_t LibraryCellSize(float zoom);
// A zoom request: the new zoom limited to 0.2 .. 1.0 and which zoom
// buttons stay enabled.
struct ZoomStep {
    float Zoom = 1.0f;
    bool InEnabled = false;
    bool OutEnabled = true;
};
ZoomStep LimitLibraryZoom(float requested);

// The window's view over the display list.
struct LibraryView {
    int32_t Across = 1;
    int32_t CellsHigh = 1;
    int32_t FirstShown = 0;  // a display position, 0 when nothing is in view
    int32_t LastShown = -1;
    int32_t Box = kLibraryCellSizeAtFull;

    // Snaps FirstShown to its row and fills the view towards the end.
    void SnapToRows(int32_t displayCount);
    // The first visible row as a scroll value.
    int32_t ScrollValue() const;
    // Scroll bar maximum; -1 when every row fits (the bar is disabled).
    int32_t ScrollMax(int32_t displayCount) const;
    // Moves the view to the scroll value.
    void ScrollTo(int32_t value, int32_t displayCount);
    // The display position at a point of the picture: 0 for a gap or
    // outside, -p for an empty cell past the last symbol.
    int32_t CellAtPoint(int32_t x, int32_t y, int32_t displayCount) const;
    // The top-left pixel of a display position in view; false when not in view.
    bool CellCorner(int32_t position, int32_t& x, int32_t& y) const;
};

// "Symbol Library - <description>,  <n>% Full", or the no-library caption;
// the description 8-bit as stored, the caption UTF-8 as shown.
std::string LibraryWindowCaption(const std::string& fileName, const std::string& description,
                                 int32_t percentFull);

// The state of the Edit menu's items for a selection.
struct LibraryEditMenuState {
    bool Edit = false;
    bool CutCopy = false;
    bool Delete = false;
    std::string DeleteCaption = "&Delete";
    bool SelectAll = false;
    bool Unselect = false;
    bool Paste = false;
};
LibraryEditMenuState ComputeLibraryEditMenu(int32_t selected, int32_t displayed,
                                            int32_t currentSymbol, bool libraryLoaded,
                                            bool clipboardFilled);

// The delete question (UTF-8) for a selection of one (named, 8-bit as
// stored) or several symbols.
std::string DeleteSymbolsQuestion(int32_t selected, const std::string& name, bool inTrashCan);

}  // namespace qv::app
