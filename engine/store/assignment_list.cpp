/*
 * Keeps assignment groups in two lists of the diagram: the child records, and for each group the
 * range of record indices it covers. Cells refer to a group through AssignmentPtr, positive in the
 * parent and negative in a child. A group is created with its first child and then grown by
 * appends, which reach only the last group because a range has to stay contiguous. The other calls
 * count a group's records, find its parent by scanning the grid, sort or reposition records, and
 * test whether an area's parents have children that are not highlighted.
 */
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/group_lists.h"
#include "engine/rungcore/record_exports.h"
#include "engine/store/group_list.h"
#include "engine/store/window_state.h"

using rungcore::store::CellPosition;
using rungcore::store::cellAt;
using rungcore::store::cellSymbolClass;
using rungcore::store::clampRange;
using rungcore::store::diagram;
using rungcore::store::kLastChildIndex;
using rungcore::store::kMaxGroupNumber;
using rungcore::store::positionOf;

namespace {

void setCellPointer(const CellPosition& p, int32_t value) {
    if (LADINDEX_PACKED* cell = cellAt(p)) cell->AssignmentPtr = static_cast<int16_t>(value);
}

// Appends the child to the list and points its cell at the group.
int32_t appendChild(const LADASSIGNMENT& child, int32_t group) {
    auto& children = diagram().assignments;
    const int32_t index = children.upperBound() + 1;
    // The list must grow before at(index) can name the new slot. Callers take the 0 as failure.
    if (!children.resize(index)) return 0;
    LONGTOSHORTLADASSIGNMENT(&child, children.at(index));
    // The minus sign marks a child: in group 4 the cell gets -4. It is written only once the
    // record is in place.
    setCellPointer({child.Rung, child.Layer, child.Col}, -group);
    return index;
}

}  // namespace

// Opens the next group number with this child as its only record. Gives 0 when done, or -1 with
// the parent's cell untouched.
RUNGCORE_API int32_t CREATEFIRSTASSIGNMENT(int32_t rung, int32_t layer, int32_t col,
                                           const LADASSIGNMENT* child) {
    auto& store = diagram();
    const int32_t group = store.assignmentPtrs.upperBound() + 1;
    // Checked before anything grows, so a refusal changes nothing. Indices and group numbers end
    // up in 16-bit fields, which is why both need a limit.
    if (!child || store.assignments.upperBound() >= kLastChildIndex || group > kMaxGroupNumber)
        return -1;
    if (!store.assignmentPtrs.resize(group)) return -1;
    const int32_t index = appendChild(*child, group);
    if (index == 0) {
        // Takes the new slot back; otherwise a group without records would stay last and receive
        // later appends.
        store.assignmentPtrs.resize(group - 1);
        return -1;
    }
    // The first child is both ends of the range, for example 7..7; each append then moves End.
    store.assignmentPtrs.set(group, {static_cast<int16_t>(index), static_cast<int16_t>(index)});
    setCellPointer({rung, layer, col}, group);
    return 0;
}

// Extends the last group only, since an earlier group's range cannot grow without running into the
// records of the next.
RUNGCORE_API int32_t APPENDASSIGNMENT(const LADASSIGNMENT* child) {
    auto& store = diagram();
    if (!child || store.assignments.upperBound() >= kLastChildIndex) return -1;
    const int32_t group = store.assignmentPtrs.upperBound();
    const int32_t index = appendChild(*child, group);
    if (index == 0) return -1;
    // Start stays: after one append 7..7 becomes 7..8.
    if (INDEXRANGE* range = store.assignmentPtrs.at(group)) range->End = static_cast<int16_t>(index);
    return 0;
}

RUNGCORE_API int32_t GETTOTALASSIGNMENTS(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = diagram().cells.at(rung, layer, col);
    if (!cell || cell->AssignmentPtr == 0) return 0;
    const INDEXRANGE* range = diagram().assignmentPtrs.at(cell->AssignmentPtr);
    // Both ends belong to the range, so 4..6 counts 3.
    return range ? range->End - range->Start + 1 : 0;
}

// Scans by rung, then column, then layer, and stops at the first match. The outputs are written
// only on success, and each may be null.
RUNGCORE_API int32_t GETPARENTPOSITIONFROMPTR(int32_t group, int32_t kind, int32_t* rung,
                                              int32_t* layer, int32_t* col) {
    if (group == 0) return 0;
    // A child's pointer can be passed as it stands: -4 looks for the cell that holds 4.
    const int32_t wanted = std::abs(group);
    const DIAGRAMSIZE size = rungcore::store::windows().diagramSize;
    for (int32_t r = 1; r <= size.MaxRungs; ++r) {
        for (int32_t c = 1; c <= size.MaxCols; ++c) {
            for (int32_t l = 0; l <= 1; ++l) {
                const LADINDEX_PACKED* cell = diagram().cells.at(r, l, c);
                if (!cell || cell->AssignmentPtr != wanted) continue;
                const bool commonPoint = cellSymbolClass(*cell) == CLASS_COMMON_POINT;
                // A common point uses the same field for numbers of its own groups, so an equal
                // number alone does not identify the parent; kind says which sort is wanted.
                if (commonPoint != (kind == CLASS_COMMON_POINT)) continue;
                if (rung) *rung = r;
                if (layer) *layer = l;
                if (col) *col = c;
                return 1;
            }
        }
    }
    return 0;
}

// Children by rung, then column; of a vertical and a horizontal child at the
// same grid position the vertical one comes first.
RUNGCORE_API void SORTASSIGNMENTS(int32_t group) {
    if (group < 1) return;
    auto& children = diagram().assignments;
    const auto span = clampRange(diagram().assignmentPtrs.at(group), children.upperBound());
    // An empty span must end here, because the element pointers below need existing records.
    if (span.first > span.last) return;
    auto* first = children.at(span.first);
    auto* last = children.at(span.last) + 1;
    std::stable_sort(first, last, [](const LADASSIGNMENT_PACKED& a, const LADASSIGNMENT_PACKED& b) {
        return a.Rung != b.Rung ? a.Rung < b.Rung : a.Col < b.Col;
    });
    // Sorting has put children of the same rung and column side by side, so swapping neighbours is
    // enough: layers 1, 0 at rung 2, column 5 become 0, 1. Cells store only the group number, so
    // reordering within the group leaves their pointers valid.
    for (auto* p = first; p + 1 < last; ++p)
        if (p->Rung == p[1].Rung && p->Col == p[1].Col && p->Layer == 1) std::swap(p[0], p[1]);
}

// Changes the position in the child's record only; the pointers in the cells at the old and new
// positions stay as they are.
RUNGCORE_API void UPDATECHILDASSIGNMENTPOSITION(int32_t rung, int32_t layer, int32_t col,
                                                int32_t newRung, int32_t newLayer, int32_t newCol) {
    const int32_t index = GETASSIGNMENTINDEXFROMCHILDPOSITION(rung, layer, col);
    if (LADASSIGNMENT_PACKED* child = diagram().assignments.at(index))
        setPosition(*child, CellPosition{newRung, newLayer, newCol});
}

// Gives 1 at the first parent in the area with a child whose cell is not highlighted, and 0 when
// there is none or the area is null.
RUNGCORE_API int32_t ISCHILDNOTHIGHLIGHTED(const HIGHLIGHTAREA* area) {
    if (!area) return 0;
    const auto& store = diagram();
    const bool hasVertical = area->CellsPerRow[0] > 0;
    const bool hasHorizontal = area->CellsPerRow[1] > 0;
    int32_t layer = area->StartLayer;
    int32_t rungOffset = 0;
    for (int32_t row = 0; row < area->RowCount; ++row) {
        const int32_t rung = area->StartRung + rungOffset;
        // Any other layer gets no cells, which also keeps the index within CellsPerRow.
        const int32_t perRow = (layer == 0 || layer == 1) ? area->CellsPerRow[layer] : 0;
        for (int32_t k = 0; k < perRow; ++k) {
            // Only layer 0 rows are shifted: with StartCol 3, ColOffset 1 and k 2 the column is 6
            // on layer 0 and 5 on layer 1.
            const int32_t col = area->StartCol + k + (layer == 0 ? area->ColOffset : 0);
            const LADINDEX_PACKED* cell = store.cells.at(rung, layer, col);
            // A negative pointer marks a child, so only parents with a symbol go on.
            if (!cell || cell->SymbolPtr <= 0 || cell->AssignmentPtr <= 0) continue;
            if (cellSymbolClass(*cell) == CLASS_COMMON_POINT) continue;
            const auto span =
                clampRange(store.assignmentPtrs.at(cell->AssignmentPtr), store.assignments.upperBound());
            for (int32_t i = span.first; i <= span.last; ++i) {
                const LADINDEX_PACKED* child = cellAt(positionOf(*store.assignments.at(i)));
                if (child && child->Highlight == 0) return 1;
            }
        }
        // With both kinds present the rows alternate between layers, and the rung advances after
        // the layer 1 row. Starting at layer 0 on rung 2, the rows are rung 2 layer 0, rung 2
        // layer 1, rung 3 layer 0. With only one kind, the rung advances after each row.
        if (layer == 1 || !hasHorizontal) ++rungOffset;
        if (hasVertical && hasHorizontal) layer = 1 - layer;
    }
    return 0;
}
