/*
 * Checks the calculations behind the symbol library display with plain values, so no test here
 * opens a window or reads a library file. Symbol numbers count from 1 throughout, which is why the
 * display lists, the view's first and last shown and the hit test agree with each other. The view
 * tests set the grid fields by hand first, since scrolling, snapping and hit testing all work from
 * them. The last test covers the names proposed and accepted for library files.
 */
#include <gtest/gtest.h>

#include "app/core/util/library_file_names.h"
#include "app/symbols/window/library_display.h"

using namespace qv::app;

namespace {

// Slot 0 holds a default entry, so the first type lands at index 1 and a symbol's number is its
// position in the vector.
std::vector<LibraryIndexEntry> indexOfTypes(const std::vector<int32_t>& types) {
    std::vector<LibraryIndexEntry> index(1);
    for (int32_t type : types) {
        LibraryIndexEntry entry;
        entry.ClassType = type;
        index.push_back(entry);
    }
    return index;
}

TEST(LibraryDisplay, CellSizeOverTheZoomSteps) {
    // The sizes are 38 times the zoom, rounded to the nearest pixel: 0.7 gives 26.6 and so 27, 0.4
    // gives 15.2 and so 15. Cutting off the fraction would fail at 0.7, 0.6 and 0.2.
    const std::pair<float, int32_t> steps[] = {{1.0f, 38}, {0.9f, 34}, {0.8f, 30},
                                               {0.7f, 27}, {0.6f, 23}, {0.5f, 19},
                                               {0.4f, 15}, {0.3f, 11}, {0.2f, 8}};
    for (const auto& [zoom, size] : steps) EXPECT_EQ(LibraryCellSize(zoom), size) << zoom;
}

TEST(LibraryDisplay, ZoomIsLimitedAndButtonsFollow) {
    // One step past either end is pulled back to the limit, 1.05 to 1.0 and 0.15 to 0.2, and only
    // the button leading further out of range goes off.
    ZoomStep step = LimitLibraryZoom(0.95f + 0.1f);
    EXPECT_EQ(step.Zoom, 1.0f);
    EXPECT_FALSE(step.InEnabled);
    EXPECT_TRUE(step.OutEnabled);
    step = LimitLibraryZoom(0.25f - 0.1f);
    EXPECT_EQ(step.Zoom, 0.2f);
    EXPECT_FALSE(step.OutEnabled);
    EXPECT_TRUE(step.InEnabled);
}

TEST(LibraryDisplay, CaptionShowsTheBlankForTheSign) {
    EXPECT_EQ(LibraryWindowCaption("", "", 0), "Symbol Library (No Library Loaded)");
    EXPECT_EQ(LibraryWindowCaption("MY_LIB.SLB", "  My Lib  ", 1), "Symbol Library - My Lib,  1% Full");
}

TEST(LibraryDisplay, FiltersOrderByCategory) {
    // Symbols 1..9 of types 9, 7, 13, 8, 12, 6, 11, 2, 15.
    const auto index = indexOfTypes({9, 7, 13, 8, 12, 6, 11, 2, 15});
    struct Case {
        uint32_t filter;
        std::vector<int32_t> shown;
    } cases[] = {
        {1u, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},                     // whole library, index order
        {1u << 31, {0, 8, 2, 4, 1, 5, 3}},                        // categories leave 6, 11, 15 out
        {(1u << 7) | (1u << 8) | (1u << 9), {0, 2, 4, 1}},        // relays 7, 8, 9
        {(1u << 12) | (1u << 13), {0, 5, 3}},                     // miscellaneous: 12 before 13
        {1u << 18, {0}},                                          // motors: none here
    };
    // The 9 counts the symbols without slot 0. Each expected list starts with 0, even when no
    // symbol matches; under bit 31 symbol 8 (type 2) comes next, then symbol 2 (type 7).
    for (const Case& c : cases) EXPECT_EQ(BuildLibraryDisplayList(index, 9, c.filter), c.shown) << c.filter;
}

TEST(LibraryDisplay, FilterBitsStandAloneOrCombine) {
    // Bits 0 and 31 each replace whatever was set, and a category bit drops bit 0; category bits
    // such as 18 and 10 add up and can be cleared singly.
    EXPECT_EQ(ApplyDisplayFilterBit(1u << 18, true, 0), 1u);
    EXPECT_EQ(ApplyDisplayFilterBit(1u, true, 31), 1u << 31);
    EXPECT_EQ(ApplyDisplayFilterBit(1u, true, 18), 1u << 18);
    EXPECT_EQ(ApplyDisplayFilterBit(1u << 18, true, 10), (1u << 18) | (1u << 10));
    EXPECT_EQ(ApplyDisplayFilterBit((1u << 18) | (1u << 10), false, 18), 1u << 10);
}

TEST(LibraryDisplay, ScrollRangeAndSnapping) {
    LibraryView view;
    view.Across = 4;
    view.CellsHigh = 2;
    view.FirstShown = 1;
    EXPECT_EQ(CalcCellTotalHeight(10, 4), 3);
    // Ten entries at 4 across need 3 rows; with 2 visible, one row is left to scroll.
    EXPECT_EQ(view.ScrollMax(10), 1);
    view.SnapToRows(10);
    EXPECT_EQ(view.LastShown, 8);
    // A view left beyond the end (after a filter change) fills back up.
    view.FirstShown = 10;
    view.SnapToRows(10);
    // Entry 10 lies in the third row, but the top row can be at most the second, so the view
    // starts at 1 + 4 = 5.
    EXPECT_EQ(view.FirstShown, 5);
    EXPECT_EQ(view.LastShown, 10);
    view.ScrollTo(0, 10);
    EXPECT_EQ(view.FirstShown, 1);
    EXPECT_EQ(view.LastShown, 8);
    view.CellsHigh = 3;
    // All 3 rows fit now, and the result is -1 instead of 0.
    EXPECT_EQ(view.ScrollMax(10), -1);
}

TEST(LibraryDisplay, HitTestLeavesTheGapsAndMarksEmptyCells) {
    LibraryView view;
    view.Across = 4;
    view.CellsHigh = 2;
    view.Box = 38;
    view.FirstShown = 1;
    EXPECT_EQ(view.CellAtPoint(0, 0, 6), 1);
    EXPECT_EQ(view.CellAtPoint(37, 5, 6), 0);   // last pixel column of a cell
    EXPECT_EQ(view.CellAtPoint(5, 37, 6), 0);   // last pixel row
    // Pixel 43 falls in the second column and second row, giving 1 + 4 + 1 = 6, the last symbol.
    EXPECT_EQ(view.CellAtPoint(38 + 5, 38 + 5, 6), 6);
    EXPECT_EQ(view.CellAtPoint(3 * 38 + 5, 38 + 5, 6), -8);  // empty cell after the last symbol
    EXPECT_EQ(view.CellAtPoint(4 * 38, 5, 6), 0);
    EXPECT_EQ(view.CellAtPoint(-1, 5, 6), 0);
    int32_t x = 0, y = 0;
    EXPECT_EQ(CalcLibCellWide(200, 38.0f, x), 5);
    // Five cells of 38 take 190 of the 200 pixels, and x receives the remaining 10.
    EXPECT_EQ(x, 10);
    // A height of 20 is less than one cell, yet one row is still counted.
    EXPECT_EQ(CalcLibCellsHigh(20, 38, y), 1);
}

TEST(LibraryDisplay, EditMenuBySelection) {
    struct Case {
        int32_t selected, displayed, current;
        bool edit, cutCopy, selectAll, unselect;
        const char* deleteCaption;
    } cases[] = {
        {0, 3, 2, true, false, true, false, "&Delete"},
        {0, 0, 0, false, false, false, false, "&Delete"},
        {1, 3, 2, true, true, true, true, "&Delete Symbol"},
        {3, 3, 2, false, true, false, true, "&Delete Selected Symbols"},
        {2, 3, 2, false, true, true, true, "&Delete Selected Symbols"},
    };
    for (const Case& c : cases) {
        // Edit needs a current symbol and at most one selected; Select All stays on while fewer
        // are selected than displayed.
        const auto state = ComputeLibraryEditMenu(c.selected, c.displayed, c.current, true, false);
        EXPECT_EQ(state.Edit, c.edit);
        EXPECT_EQ(state.CutCopy, c.cutCopy);
        EXPECT_EQ(state.Delete, c.selected > 0);
        EXPECT_EQ(state.SelectAll, c.selectAll);
        EXPECT_EQ(state.Unselect, c.unselect);
        EXPECT_EQ(state.DeleteCaption, c.deleteCaption);
        EXPECT_FALSE(state.Paste);
    }
    // Paste needs both flags, so the cases above, with the last one false, never offer it.
    EXPECT_TRUE(ComputeLibraryEditMenu(0, 1, 1, true, true).Paste);
    EXPECT_FALSE(ComputeLibraryEditMenu(0, 1, 1, false, true).Paste);
}

TEST(LibraryDisplay, DeleteQuestions) {
    // The name comes padded with blanks, which must not reach the question.
    EXPECT_EQ(DeleteSymbolsQuestion(1, "NO CONTACT               ", false), "Send NO CONTACT to trash bin?");
    EXPECT_EQ(DeleteSymbolsQuestion(1, "NO CONTACT               ", true), "Remove NO CONTACT from trash bin?");
    EXPECT_EQ(DeleteSymbolsQuestion(2, "", false), "Send selected symbols to TRASH CAN?");
    EXPECT_EQ(DeleteSymbolsQuestion(2, "", true), "Remove selected symbols from TRASH CAN?");
}

TEST(LibraryFileNames, TypedNamesAndProposals) {
    // Leading blanks go, letters become capitals, inner blanks become underscores, and the result
    // is cut to 8 characters.
    EXPECT_EQ(MakeIdentifier(" my first library"), "MY_FIRST");
    EXPECT_EQ(MakeIdentifier("my lib"), "MY_LIB");
    EXPECT_FALSE(IsValidFileName("A|B"));
    EXPECT_FALSE(IsValidFileName("../X"));
    EXPECT_FALSE(IsValidFileName("   "));
    EXPECT_TRUE(IsValidFileName(std::string(255, 'A')));
    EXPECT_FALSE(IsValidFileName(std::string(256, 'A')));
    EXPECT_FALSE(IsAllowedFileNameChar('?'));
    EXPECT_TRUE(IsAllowedFileNameChar('a'));
}

}  // namespace
