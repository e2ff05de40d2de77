/*
 * Looks for free cells where symbols can be placed, either as unbroken runs or one by one. Runs
 * are described by Run and searched for by scan, while single cells have loops of their own. Two
 * of the searches begin at a given position and then turn to the part before it; the others begin
 * at the top left. Nothing is reserved, so the same search gives the same cells again until one of
 * them is filled.
 */
#include "engine/edit/empty_cells.h"

#include <algorithm>

#include "engine/edit/grid.h"
#include "engine/rungcore/edit_cells.h"

using rungcore::edit::isEmptyCell;
using rungcore::edit::maxCols;
using rungcore::edit::maxRungs;

namespace {

// A run of `count` cells: arrangement 1 vertical cells (layer 0) along a
// rung from (rung, col); arrangement 0 horizontal cells (layer 1) down a
// column from (rung, col).
struct Run {
    int32_t count, arrangement;

    int32_t layer() const { return arrangement == 1 ? 0 : 1; }
    int32_t rungOf(int32_t rung, int32_t k) const { return arrangement == 1 ? rung : rung + k; }
    int32_t colOf(int32_t col, int32_t k) const { return arrangement == 1 ? col + k : col; }

    // A cell outside the grid does not count as empty, so a run that crosses the edge fails.
    bool empty(int32_t rung, int32_t col) const {
        for (int32_t k = 0; k < count; ++k)
            if (!isEmptyCell(rungOf(rung, k), layer(), colOf(col, k))) return false;
        return true;
    }
    void store(int32_t rung, int32_t col, int32_t* rungs, int32_t* layers, int32_t* cols) const {
        for (int32_t k = 0; k < count; ++k) {
            // The outs are filled from element 1 and element 0 is left alone, so each array needs
            // room for count + 1 values.
            rungs[k + 1] = rungOf(rung, k);
            layers[k + 1] = layer();
            cols[k + 1] = colOf(col, k);
        }
    }
};

// Scans the lines (rungs for arrangement 1, columns for 0) lineFirst..lineLast
// and in each the run starts startFirst..startLast, never past the grid.
bool scan(const Run& run, int32_t lineFirst, int32_t lineLast, int32_t startFirst, int32_t startLast,
          int32_t* rungs, int32_t* layers, int32_t* cols) {
    const bool alongRung = run.arrangement == 1;
    // Callers pass INT32_MAX for no limit, and it is cut to the grid here.
    lineLast = std::min(lineLast, alongRung ? maxRungs() : maxCols());
    // The last start still leaves room for the whole run: with 10 columns and a count of 3 it is
    // 8, covering 8 to 10. A run longer than the grid gives a limit below 1, and the loop finds
    // nothing.
    startLast = std::min(startLast, (alongRung ? maxCols() : maxRungs()) - run.count + 1);
    for (int32_t line = std::max(lineFirst, 1); line <= lineLast; ++line)
        for (int32_t start = std::max(startFirst, 1); start <= startLast; ++start) {
            const int32_t rung = alongRung ? line : start;
            const int32_t col = alongRung ? start : line;
            if (run.empty(rung, col)) {
                run.store(rung, col, rungs, layers, cols);
                return true;
            }
        }
    return false;
}

// Bounding counts and starts by this keeps sums such as startCol - count + 1 within 32 bits.
constexpr int32_t kFarOutside = 1 << 20;

bool validOuts(int32_t count, const int32_t* a, const int32_t* b, const int32_t* c) {
    return count >= 1 && count <= kFarOutside && a && b && c;
}

}  // namespace

namespace rungcore::edit {

bool findContingentAnywhere(int32_t count, int32_t arrangement, int32_t* rungs, int32_t* layers,
                            int32_t* cols) {
    if (!validOuts(count, rungs, layers, cols) || (arrangement != 0 && arrangement != 1)) return false;
    return scan(Run{count, arrangement}, 1, INT32_MAX, 1, INT32_MAX, rungs, layers, cols);
}

// The outs are written without a null check and stay untouched when the grid is full.
bool findEmptyCellAnywhere(int32_t* rung, int32_t* layer, int32_t* col) {
    for (int32_t r = 1; r <= maxRungs(); ++r)
        for (int32_t c = 1; c <= maxCols(); ++c)
            for (int32_t l = 0; l <= 1; ++l)
                if (isEmptyCell(r, l, c)) {
                    *rung = r, *layer = l, *col = c;
                    return true;
                }
    return false;
}

}  // namespace rungcore::edit

RUNGCORE_API int32_t GETEMPTYCONTINGENTCELLS(int32_t count, int32_t arrangement, int32_t startRung,
                                             int32_t startCol, int32_t* rungs, int32_t* layers,
                                             int32_t* cols) {
    if (!validOuts(count, rungs, layers, cols) || (arrangement != 0 && arrangement != 1)) return 0;
    const Run run{count, arrangement};
    // The inner max keeps the upper bound from falling below 1, as std::clamp needs for a grid of
    // size 0.
    const int32_t rung = std::clamp(startRung, 1, std::max(maxRungs(), 1));
    const int32_t col = std::clamp(startCol, 1, std::max(maxCols(), 1));
    // Region 1 from the start onward; region 2 the part before it, with the
    // start as given (kept within a range where the arithmetic is safe).
    startRung = std::clamp(startRung, -1, kFarOutside);
    startCol = std::clamp(startCol, -1, kFarOutside);
    // The second scan runs only if the first fails. From rung 5, column 6 with a count of 3 along
    // the rung, the first tries rungs 5 onward with starts from column 6, and the second tries
    // rungs 1 to 5 with starts 1 to 4, the last covering columns 4 to 6. Later rungs are not tried
    // left of column 6; findContingentAnywhere covers those.
    const bool found =
        arrangement == 1
            ? scan(run, rung, INT32_MAX, col, INT32_MAX, rungs, layers, cols) ||
                  scan(run, 1, startRung, 1, startCol - count + 1, rungs, layers, cols)
            : scan(run, col, INT32_MAX, rung, INT32_MAX, rungs, layers, cols) ||
                  scan(run, 1, startCol, 1, startRung - count + 1, rungs, layers, cols);
    return found ? RUNGCORE_TRUE : RUNGCORE_FALSE;
}

// The cells need not be neighbours. Within a rung all of layer 0 is taken before layer 1, and when
// too few exist the ones found have already been written to the outs.
RUNGCORE_API int32_t GETANYEMPTYCELLS(int32_t count, int32_t* rungs, int32_t* layers, int32_t* cols) {
    if (!validOuts(count, rungs, layers, cols)) return 0;
    int32_t found = 0;
    for (int32_t r = 1; r <= maxRungs() && found < count; ++r)
        for (int32_t l = 0; l <= 1 && found < count; ++l)
            for (int32_t c = 1; c <= maxCols() && found < count; ++c)
                if (isEmptyCell(r, l, c)) {
                    ++found;
                    rungs[found] = r, layers[found] = l, cols[found] = c;
                }
    return found == count ? RUNGCORE_TRUE : RUNGCORE_FALSE;
}

RUNGCORE_API int32_t GETNEXTEMPTYCELL(int32_t startRung, int32_t layerHint, int32_t startCol,
                                      int32_t* rung, int32_t* layer, int32_t* col) {
    if (!rung || !layer || !col) return 0;
    // Starts past the grid are pulled back to its edge, while starts below 1 are raised only in
    // the first region's loops.
    const int32_t firstRung = std::min(startRung, maxRungs());
    const int32_t firstCol = std::min(startCol, maxCols());
    auto take = [&](int32_t r, int32_t l, int32_t c) {
        if (!isEmptyCell(r, l, c)) return false;
        *rung = r, *layer = l, *col = c;
        return true;
    };
    // Region 1: from the start onward; the very first cell only in layer 1
    // when the hint asks for a horizontal cell.
    for (int32_t r = std::max(firstRung, 1); r <= maxRungs(); ++r)
        for (int32_t c = std::max(firstCol, 1); c <= maxCols(); ++c)
            for (int32_t l = 0; l <= 1; ++l) {
                // With a start at rung 2, column 4, only that position's layer 0 cell is passed
                // over; the second region still offers it if nothing else turns up earlier.
                if (r == firstRung && c == firstCol && l == 0 && layerHint == 1) continue;
                if (take(r, l, c)) return RUNGCORE_TRUE;
            }
    // Region 2: the rungs and columns up to one past the start.
    const int32_t lastRung = firstRung < maxRungs() ? firstRung + 1 : firstRung;
    // The second region overlaps the first, which does no harm: apart from the cell passed over,
    // the shared cells are already known to be occupied.
    const int32_t lastCol = firstCol < maxCols() ? firstCol + 1 : firstCol;
    for (int32_t r = 1; r <= lastRung; ++r)
        for (int32_t c = 1; c <= lastCol; ++c)
            for (int32_t l = 0; l <= 1; ++l)
                if (take(r, l, c)) return RUNGCORE_TRUE;
    return RUNGCORE_FALSE;
}
