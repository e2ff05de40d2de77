/*
 * Works out, with plain numbers and strings, which symbols are listed in which order, how many
 * cells fit, which part of the list is in view, and what the caption, Edit menu and delete
 * question say. The filter yields a list of symbol numbers; LibraryView then works in positions of
 * that list, counted from 1, not in symbol numbers. Across, CellsHigh and Box must be set before
 * the view's methods are called, because snapping, scrolling and hit testing calculate with them.
 */
#include "app/symbols/window/library_display.h"

#include <algorithm>
#include <cmath>

#include "app/core/util/fixed_text.h"
#include "platform/text/cp1252.h"

namespace qv::app {

// Bit 0 wins over the other bits and gives index order. Otherwise the index is walked once per
// class type of kCategoryOrder, so symbols of one type keep their index order; types missing from
// that table, such as 6 or 11, are listed only under bit 0.
std::vector<int32_t> BuildLibraryDisplayList(const std::vector<LibraryIndexEntry>& index,
                                             int32_t count, uint32_t filter) {
    std::vector<int32_t> list(1, 0);
    // Holds the count to the entries that exist beyond element 0; an empty index gives -1 and the
    // loops do not run.
    const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(index.size()) - 1);
    if ((filter & 1u) != 0) {
        for (int32_t j = 1; j <= n; ++j)
            if (index[static_cast<size_t>(j)].ClassType > 0) list.push_back(j);
        return list;
    }
    const bool all = (filter & (1u << kFilterCategories)) != 0;
    for (int32_t type : kCategoryOrder) {
        if (!all && (filter & (1u << type)) == 0) continue;
        for (int32_t j = 1; j <= n; ++j)
            if (index[static_cast<size_t>(j)].ClassType == type) list.push_back(j);
    }
    return list;
}

// Bits 0 and 31 replace the whole filter whatever `checked` says, while a class bit first clears
// both of them: filter 1 with bit 3 checked becomes 8. Clearing the last class bit leaves 0, which
// lists nothing.
uint32_t ApplyDisplayFilterBit(uint32_t filter, bool checked, int32_t bit) {
    if (bit == kFilterWholeLibrary) return 1u;
    if (bit == kFilterCategories) return 1u << kFilterCategories;
    if (bit < 1 || bit > 20) return filter;
    filter &= ~(1u | (1u << kFilterCategories));
    return checked ? filter | (1u << bit) : filter & ~(1u << bit);
}

// Width 200 with box 38 gives 5 cells and remainder 10. Width 30 still gives one cell, so callers
// can divide by the result.
int32_t CalcLibCellWide(int32_t width, float boxSize, int32_t& remainder) {
    const int32_t box = std::max(1, static_cast<int32_t>(std::nearbyint(boxSize)));
    remainder = width >= 0 ? width % box : 0;
    return std::max(1, width / box);
}

int32_t CalcLibCellsHigh(int32_t height, int32_t boxSize, int32_t& remainder) {
    const int32_t box = std::max(1, boxSize);
    remainder = height >= 0 ? height % box : 0;
    return std::max(1, height / box);
}

int32_t CalcCellTotalHeight(int32_t total, int32_t across) {
    if (total <= 0 || across <= 0) return 0;
    // Rounds up in whole numbers: 23 symbols at 5 across give 27 / 5 = 5 rows.
    return (total + across - 1) / across;
}

int32_t LibraryCellSize(float zoom) {
    return static_cast<int32_t>(std::nearbyint(static_cast<float>(kLibraryCellSizeAtFull) * zoom));
}

// A request of 1.2 gives zoom 1.0 with zooming in disabled; 0.15 gives 0.2 with zooming out
// disabled.
ZoomStep LimitLibraryZoom(float requested) {
    ZoomStep step;
    step.InEnabled = requested < 1.0f;
    step.Zoom = std::min(requested, 1.0f);
    step.OutEnabled = step.Zoom > 0.2f;
    if (step.Zoom <= 0.2f) step.Zoom = 0.2f;
    return step;
}

// With 5 across, 4 rows high and 23 symbols, FirstShown 18 snaps to 16 and LastShown becomes 23.
// Those 8 symbols fill only 2 rows, so FirstShown moves back 2 rows to 6 and the view ends with
// the last symbol.
void LibraryView::SnapToRows(int32_t displayCount) {
    if (FirstShown <= 0) return;
    const int32_t across = std::max(1, Across);
    FirstShown = (FirstShown - 1) / across * across + 1;
    LastShown = std::min(FirstShown + across * CellsHigh - 1, displayCount);
    const int32_t shown = LastShown - FirstShown + 1;
    int32_t filled = shown / across;
    if (shown % across > 0) ++filled;
    if (filled < CellsHigh) {
        FirstShown -= (CellsHigh - filled) * across;
        // A list shorter than the view would move the start before position 1.
        if (FirstShown <= 0) FirstShown = 1;
    }
}

int32_t LibraryView::ScrollValue() const {
    return FirstShown > 0 ? (FirstShown - 1) / std::max(1, Across) : 0;
}

int32_t LibraryView::ScrollMax(int32_t displayCount) const {
    const int32_t rows = CalcCellTotalHeight(displayCount, Across);
    return CellsHigh < rows ? rows - CellsHigh : -1;
}

// The value counts rows, so at 5 across and 4 rows high value 1 shows positions 6 to 25, cut to
// displayCount.
void LibraryView::ScrollTo(int32_t value, int32_t displayCount) {
    FirstShown = value * Across + 1;
    LastShown = std::min(value * Across + Across * CellsHigh, displayCount);
}

int32_t LibraryView::CellAtPoint(int32_t x, int32_t y, int32_t displayCount) const {
    if (x < 0 || x > Across * Box - 1 || y < 0 || y > CellsHigh * Box - 1) return 0;
    // The last pixel column and row of a cell are the gap: with Box 38, x = 37 hits nothing and x
    // = 38 is the second cell.
    if (x % Box + 1 >= Box || y % Box + 1 >= Box) return 0;
    const int32_t column = x / Box + 1;
    const int32_t row = y / Box + 1;
    const int32_t p = FirstShown + (row - 1) * Across + column - 1;
    return p > displayCount ? -p : p;
}

// The inverse of CellAtPoint for positions in view: with FirstShown 6, 5 across and Box 38,
// position 17 has offset 11 and so lies at (38, 76).
bool LibraryView::CellCorner(int32_t position, int32_t& x, int32_t& y) const {
    if (position <= 0 || FirstShown <= 0 || position < FirstShown || position > LastShown)
        return false;
    const int32_t offset = position - FirstShown;
    x = offset % Across * Box;
    y = offset / Across * Box;
    return true;
}

std::string LibraryWindowCaption(const std::string& fileName, const std::string& description,
                                 int32_t percentFull) {
    if (fileName.empty()) return "Symbol Library (No Library Loaded)";
    // The number is written with a blank where a plus sign would stand.
    const std::string number =
        percentFull < 0 ? std::to_string(percentFull) : " " + std::to_string(percentFull);
    return "Symbol Library - " + cp1252ToUtf8(TrimBlanks(description)) + ", " + number + "% Full";
}

// Paste depends on the library and the clipboard alone, not on the selection. With nothing
// selected, Edit falls back on the current symbol; with several selected it stays off.
LibraryEditMenuState ComputeLibraryEditMenu(int32_t selected, int32_t displayed,
                                            int32_t currentSymbol, bool libraryLoaded,
                                            bool clipboardFilled) {
    LibraryEditMenuState state;
    if (selected == 0) {
        state.Edit = currentSymbol > 0;
        state.SelectAll = displayed > 0;
    } else if (selected == 1) {
        state.Edit = state.CutCopy = state.Delete = state.SelectAll = state.Unselect = true;
        state.DeleteCaption = "&Delete Symbol";
    } else {
        state.CutCopy = state.Delete = state.Unselect = true;
        state.SelectAll = selected != displayed;
        state.DeleteCaption = "&Delete Selected Symbols";
    }
    state.Paste = libraryLoaded && clipboardFilled;
    return state;
}

// The name is used only for a selection of one; its trailing blanks are cut so that the words
// after it follow directly.
std::string DeleteSymbolsQuestion(int32_t selected, const std::string& name, bool inTrashCan) {
    const std::string shown = cp1252ToUtf8(TrimRightBlanks(name));
    if (selected == 1)
        return inTrashCan ? "Remove " + shown + " from trash bin?" : "Send " + shown + " to trash bin?";
    return inTrashCan ? "Remove selected symbols from TRASH CAN?"
                      : "Send selected symbols to TRASH CAN?";
}

}  // namespace qv::app
