/*
 * Counts what a diagram file would have to store and words the complaint when a count is past the
 * limit. The counts come straight from the store's arrays, while cells are counted by scanning the
 * grid. The three limit functions share one convention: an empty string means that it fits,
 * otherwise the text names what is too many or too long. They change nothing in the store.
 */
#include "engine/store/diagram_file_limits.h"

#include <algorithm>

#include "engine/rungcore/store_arrays.h"
#include "engine/store/diagram_format.h"

namespace rungcore::store {

namespace {

namespace df = diagram_file;

// Plural names of what each count counts.
constexpr const char* kCountNames[FILECOUNT_SLOTS + 1] = {
    "",
    "power points",
    "transformers",
    "symbol drawing ranges",
    "symbol drawing steps",
    "symbols",
    "assigned contacts",
    "assignment groups",
    "common points",
    "common-point groups",
    "switch-group members",
    "switch groups",
    "descriptions",
    "wire ids",
    "terminal ids",
    "drawing objects",
    "drawing texts",
    "fonts",
    "multi-cell symbols",
    "multi-cell symbol objects",
    "multi-cell symbol texts",
    "legend objects",
    "legend texts",
    "legend fonts",
    "legend pictures",
};

// The limit itself still fits: 32767 gives an empty string, 32768 gives "more than 32767 " and the
// name. The 64-bit count lets a caller pass a sum that would overflow 32 bits.
std::string morePast(int64_t count, const char* what) {
    return count > df::kMaxStoredElements ? "more than " + std::to_string(df::kMaxStoredElements) + " " + what
                                          : std::string();
}

}  // namespace

// Upper bounds serve as counts because elements are numbered from 1: an upper bound of 5 means
// five elements, with element 0 not counted. Of the paired arrays, index 0 is the drawing layer
// and index 1 the multi-cell symbols. Slot 0 stays zero.
FileCounts fileCountsOf(const DiagramStore& s, int32_t pictureObjects) {
    FileCounts c{};
    c[FILECOUNT_POWER_POINTS] = s.powerPoints.upperBound();
    c[FILECOUNT_TRANSFORMERS] = s.transformers.upperBound();
    c[FILECOUNT_DRAW_RANGES] = s.drawPtrs.upperBound();
    c[FILECOUNT_DRAW_STEPS] = s.drawSteps.upperBound();
    c[FILECOUNT_SYMBOLS] = s.symbols.upperBound();
    c[FILECOUNT_ASSIGNMENT_CHILDREN] = s.assignments.upperBound();
    c[FILECOUNT_ASSIGNMENT_RANGES] = s.assignmentPtrs.upperBound();
    c[FILECOUNT_COMMON_POINTS] = s.commonPoints.upperBound();
    c[FILECOUNT_COMMON_POINT_RANGES] = s.commonPointPtrs.upperBound();
    c[FILECOUNT_SWITCH_GROUP_MEMBERS] = s.switchGroups.upperBound();
    c[FILECOUNT_SWITCH_GROUP_RANGES] = s.switchGroupPtrs.upperBound();
    c[FILECOUNT_DESCRIPTION_TEXTS] = s.descriptionTexts.upperBound();
    c[FILECOUNT_WIRE_ID_TEXTS] = s.wireIdTexts.upperBound();
    c[FILECOUNT_TERMINAL_ID_TEXTS] = s.terminalIdTexts.upperBound();
    c[FILECOUNT_DRAWING_OBJECTS] = s.drawingObjects[0].upperBound();
    c[FILECOUNT_DRAWING_TEXTS] = s.drawingTexts[0].upperBound();
    c[FILECOUNT_FONT_NAMES] = s.fontTable.upperBound();
    c[FILECOUNT_MULTICELL_SYMBOLS] = s.multiCellSymbols.upperBound();
    c[FILECOUNT_MULTICELL_OBJECTS] = s.drawingObjects[1].upperBound();
    c[FILECOUNT_MULTICELL_TEXTS] = s.drawingTexts[1].upperBound();
    c[FILECOUNT_LEGEND_OBJECTS] = s.legendObjects.upperBound();
    c[FILECOUNT_LEGEND_TEXTS] = s.legendTexts.upperBound();
    c[FILECOUNT_LEGEND_FONT_NAMES] = s.legendFontTable.upperBound();
    c[FILECOUNT_LEGEND_PICTURES] = pictureObjects;
    return c;
}

int32_t pictureObjectsToSave() {
    // Pictures of the drawing layer share the legend's slots; they travel too.
    return GETTOTALLEGENDBITMAPOBJECTSWITHPICTURES() + GETTOTALBITMAPOBJECTSWITHPICTURES(0);
}

int32_t storedCellCount(const DiagramStore& store, const DIAGRAMSIZE& size) {
    // A rung's cells of one layer stand side by side: read as a row.
    const int32_t cols = std::min<int32_t>(size.MaxCols, store.cells.colBound());
    // The column limit is the smaller of the size asked for and the grid's own bound, so the row
    // pointer is never read past its row: MaxCols 12 on a grid bounded at 10 reads columns 1 to
    // 10. A rung outside the grid yields a null row and adds nothing.
    int32_t stored = 0;
    for (int32_t r = 1; r <= size.MaxRungs; ++r)
        for (int32_t l = 0; l <= 1; ++l)
            if (const LADINDEX_PACKED* row = store.cells.at(r, l, 0))
                for (int32_t c = 1; c <= cols; ++c) stored += storedInFile(row[c]) ? 1 : 0;
    return stored;
}

// The enumerator is the index into kCountNames, so that table must keep the order of
// DiagramFileCount; a new count needs its name in the matching place.
std::string countPastFileLimit(DiagramFileCount which, int64_t count) { return morePast(count, kCountNames[which]); }

std::string cellsPastFileLimit(int64_t cells) { return morePast(cells, "cells"); }

// Measures a single text's length, not a number of elements, hence its own wording; a text of
// exactly the limit still fits.
std::string textPastFileLimit(size_t length) {
    return length > static_cast<size_t>(df::kMaxStoredElements)
               ? "a text longer than " + std::to_string(df::kMaxStoredElements) + " characters"
               : std::string();
}

}  // namespace rungcore::store
