/*
 * Adds, deletes and converts sets of power points. A set always takes three records in a row, even
 * with two points, so a set's number gives its first record and the array's length gives the
 * number of sets. Adding chooses the cells, grows the array and then fills records and cells.
 * Deleting closes the gap, which shifts the later sets and the transformers' references to them,
 * while converting changes a set in place.
 */
#include <algorithm>

#include "engine/edit/empty_cells.h"
#include "engine/edit/grid.h"
#include "engine/edit/power_sets.h"
#include "engine/rungcore/edit_cells.h"
#include "engine/rungcore/edit_grid.h"
#include "platform/host/host_callbacks.h"
#include "platform/host/message_box.h"

using rungcore::edit::firstRecordOfSet;
using rungcore::edit::gridCell;
using rungcore::store::diagram;

namespace {

constexpr int32_t kMaxSets = 10;
constexpr int32_t kSupplyColours[] = {12, 11, 12};
constexpr int32_t kThreePhaseColours[] = {9, 9, 9};

// The entries go by position in the set, first point to third.
const int32_t* coloursOf(int32_t powerType) {
    return powerType == 3 ? kThreePhaseColours : kSupplyColours;
}

int32_t setCount() { return diagram().powerPoints.upperBound() / 3; }

POWERPOINT* record(int32_t index) { return diagram().powerPoints.at(index); }

}  // namespace

namespace rungcore::edit {

bool tenSetsExist() { return setCount() >= kMaxSets; }

void showPlacementMessage(const char* text) {
    qvHostMessageBox(text, RUNGCORE_CAPTION, qv::mb::kOk | qv::mb::kIconExclamation);
}

void reportTenSets(int32_t show) {
    if (show) showPlacementMessage("The total number of power points and transformers combined cannot exceed ten.");
}

void makePowerPointCell(int32_t rung, int32_t layer, int32_t col, bool withLines) {
    LADINDEX_PACKED* cell = gridCell(rung, layer, col);
    if (!cell) return;
    cell->SymbolPtr = 1;
    cell->Enabled = 1;
    cell->Rotated = 2;
    cell->LineStyle = 1;
    // Without lines the cell's line bytes keep what they held.
    if (!withLines) return;
    cell->LtLine = 1;
    cell->RbLine = 1;
    SETSYMBOLLINESHORTBITS(rung, layer, col);
}

}  // namespace rungcore::edit

// Only supplies carry the sequence; records above type 3 are passed over. It continues from the
// highest id and does not fill gaps: 1 and 3 in use give 4.
RUNGCORE_API int32_t GETNEXTPOWERPOINTDISPLAYID(void) {
    // Called after the array grew by the new set's three records.
    int32_t highest = 0;
    for (int32_t i = 1; i <= diagram().powerPoints.upperBound() - 3; ++i) {
        const POWERPOINT& p = *record(i);
        if (p.PowerType <= 3) highest = std::max(highest, p.DisplayId);
    }
    return highest + 1;
}

// Returns 0 when the set is placed, 1 when cells or array space are lacking, and 2 when ten sets
// exist. A negative rung means the caller names the cells, read from element 1 and not tested here
// for being empty. Otherwise two searches from the given rung and column are tried before taking
// empty cells anywhere.
RUNGCORE_API int32_t SETPOWERPOINTS(int32_t powerType, int32_t rung, int32_t col, const RUNGCORE_CELL* cells,
                                    int32_t show, int32_t withLines, int32_t* firstRung, int32_t* firstCol) {
    const int32_t n = powerType == 2 || powerType == 3 ? 3 : 2;
    int32_t rungs[4] = {}, layers[4] = {}, cols[4] = {};
    if (rung < 0) {
        if (!cells) return 1;
        for (int32_t k = 1; k <= n; ++k) rungs[k] = cells[k].Rung, layers[k] = cells[k].Layer, cols[k] = cells[k].Col;
    } else if (!GETEMPTYCONTINGENTCELLS(n, 1, rung, col, rungs, layers, cols) &&
               !GETEMPTYCONTINGENTCELLS(n, 0, rung, col, rungs, layers, cols) &&
               !GETANYEMPTYCELLS(n, rungs, layers, cols)) {
        if (show)
            rungcore::edit::showPlacementMessage(
                "There are not enough empty cells for placement of the power points. Be sure there are "
                "enough empty cells in the diagram for the type of power points that you are trying to add.");
        return 1;
    }
    // The first cell is reported before the limit is checked, so both outputs are filled even when
    // the result is 2.
    if (firstRung) *firstRung = rungs[1];
    if (firstCol) *firstCol = cols[1];
    if (rungcore::edit::tenSetsExist()) {
        rungcore::edit::reportTenSets(show);
        return 2;
    }
    auto& points = diagram().powerPoints;
    // With two sets the array ends at 6, so the new set is 3, its first record is 7 and the array
    // grows to 9.
    const int32_t setNumber = setCount() + 1;
    const int32_t first = firstRecordOfSet(setNumber);
    if (!points.resize(first + 2)) return 1;
    // This must follow the resize, since the id search leaves out the last three records as the
    // new set's own.
    const int32_t displayId = GETNEXTPOWERPOINTDISPLAYID();
    const int32_t* colours = coloursOf(powerType);
    // All three records are written to keep the three-per-set layout. For a two-point set the
    // third has Used 0 and no cell.
    for (int32_t k = 1; k <= 3; ++k) {
        POWERPOINT p{};
        p.PowerType = powerType;
        p.SetNumber = setNumber;
        p.IndexInSet = k;
        p.PointsInSet = n;
        p.PointIndex = first + k - 1;
        p.DisplayId = displayId;
        p.ColorIndex = colours[k - 1];
        if (k <= n) {
            p.Used = 1;
            p.Rung = rungs[k], p.Layer = layers[k], p.Col = cols[k];
            rungcore::edit::makePowerPointCell(p.Rung, p.Layer, p.Col, withLines != 0);
        }
        points.set(p.PointIndex, p);
    }
    MARKDIAGRAMMODIFIED();
    return 0;
}

// The cells are erased while the records still tell where they are; only then are the records
// removed.
RUNGCORE_API void DELETEPOWERPOINTSET(int32_t set, int32_t renumber) {
    auto& points = diagram().powerPoints;
    if (set < 1 || set > setCount()) return;
    const int32_t first = firstRecordOfSet(set);
    // A transformer's secondary leaves its cells to the transformer's delete.
    if (record(first)->PowerType <= 3)
        for (int32_t i = first; i < first + 3; ++i)
            if (record(i)->Used != 0) ERASECELLSTRUCTURE(record(i)->Rung, record(i)->Layer, record(i)->Col);
    auto& items = points.items();
    // The record number serves directly as the offset. Deleting set 2 removes records 4 to 6, and
    // old record 7 becomes 4.
    items.erase(items.begin() + first, items.begin() + first + 3);
    for (int32_t i = first; i <= points.upperBound(); ++i) {
        POWERPOINT& p = *record(i);
        --p.SetNumber;
        p.PointIndex = i;
        // The display id is separate from the set number and closes up only on request; an id of 1
        // is never lowered.
        if (renumber && p.DisplayId > 1) --p.DisplayId;
    }
    auto& transformers = diagram().transformers;
    for (int32_t i = 1; i <= transformers.upperBound(); ++i) {
        XFMR_PACKED& x = *transformers.at(i);
        // References past the deleted set follow the shift, so 7 becomes 4 when set 2 goes.
        if (x.PowerPointIndex > first) x.PowerPointIndex = static_cast<uint8_t>(x.PowerPointIndex - 3);
    }
}

// The set keeps its number, records and display id. Type 1 gives up the third point's cell; types
// 2 and 3 take one if the set lacks it.
RUNGCORE_API void CONVERTPOWERPOINTTYPE(int32_t set, int32_t oldType, int32_t newType) {
    MARKDIAGRAMMODIFIED();
    if (set < 1 || set > setCount() || newType < 1 || newType > 3) return;
    const int32_t first = firstRecordOfSet(set);
    POWERPOINT* r[3] = {record(first), record(first + 1), record(first + 2)};
    if (r[0]->PowerType > 3) return;  // a transformer's secondary is not converted
    if (newType == 1) {
        if (r[2]->Used != 0) {
            // The address is copied out because the record is zeroed below.
            const int32_t rung = r[2]->Rung, layer = r[2]->Layer, col = r[2]->Col;
            DELETEALLCELLTEXT(rung, layer, col);
            ERASECELLSTRUCTURE(rung, layer, col);
            if (LADINDEX_PACKED* cell = gridCell(rung, layer, col)) RESETSYMBOLLINESHORTBITS(cell);
            SETSYMBOLLINESHORTBITS(rung, layer, col);
        }
        r[2]->Rung = r[2]->Layer = r[2]->Col = 0;
        r[2]->Used = 0;
        r[0]->ColorIndex = 12;
        r[1]->ColorIndex = 11;
        for (POWERPOINT* p : r) p->PointsInSet = 2, p->PowerType = 1;
    } else {
        // A two-wire set needs a cell for its third point: after a vertical
        // second point to its right, below a horizontal one.
        const bool needsThird = r[2]->Used == 0;  // the record, not the caller, knows
        (void)oldType;
        int32_t rung = 0, layer = 0, col = 0;
        if (needsThird) {
            // Layer 0 counts as vertical. A second point at rung 4, column 6 starts the search at
            // column 7 of the same rung; on layer 1 it starts at rung 5, column 6. If that fails,
            // any empty cell will do.
            const bool vertical = r[1]->Layer == 0;
            const bool found =
                GETNEXTEMPTYCELL(vertical ? r[1]->Rung : r[1]->Rung + 1, vertical ? 0 : 1,
                                 vertical ? r[1]->Col + 1 : r[1]->Col, &rung, &layer, &col) != 0 ||
                rungcore::edit::findEmptyCellAnywhere(&rung, &layer, &col);
            // The cell is sought before any record changes, so a refusal leaves the set as it was.
            if (!found) {
                rungcore::edit::showPlacementMessage(
                    "An empty cell is needed for placement of the additional power point. Make sure an "
                    "empty cell is available before converting it.");
                return;
            }
        }
        // A set that has its third point already keeps its cells and only takes on the new type
        // and colours.
        const int32_t* colours = coloursOf(newType);
        for (int k = 0; k < 3; ++k) {
            r[k]->ColorIndex = colours[k];
            r[k]->PointsInSet = 3;
            r[k]->PowerType = newType;
        }
        if (needsThird) {
            r[2]->Rung = rung, r[2]->Layer = layer, r[2]->Col = col;
            r[2]->Used = 1;
            rungcore::edit::makePowerPointCell(rung, layer, col, true);
        }
    }
    SETRUNGUSAGEARRAY(0, 0);
}

