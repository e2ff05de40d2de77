#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rungcore/drawing_object_array.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/vb_array.hpp"
#include "engine/store/cell_grid.h"

namespace rungcore::store {

using TextArray = VbArray<std::string>;
using ObjectArray = SYMBOLDRAWEDITARRAY;

// Removals from a cell text array held back (cell_text_removals.h): next[i]
// leads to the first element from i on not removed, ub + 1 when none.
struct HeldTextRemovals {
    std::vector<int32_t> next;
    int32_t count = 0;
};

// The one diagram the engine holds: every array, in its packed form, for the
// life of the process. The exports size, read and write it; the drawing,
// editing and simulation code read it directly.
struct DiagramStore {
    CellGrid cells;
    CrossoverGrid crossovers;
    VbArray<LADSYMBOL_PACKED> symbols;
    VbArray<POWERPOINT> powerPoints;  // kept in the 32-bit form
    VbArray<XFMR_PACKED> transformers;
    VbArray<COMMONPOINT_PACKED> commonPoints;
    VbArray<INDEXRANGE> commonPointPtrs;
    VbArray<SYMBOLDRAW_PACKED> drawSteps;  // LADDRAW
    VbArray<INDEXRANGE> drawPtrs;          // LADDRAWPTRS
    VbArray<LADASSIGNMENT_PACKED> assignments;
    VbArray<INDEXRANGE> assignmentPtrs;
    VbArray<LADSWITCHGROUP> switchGroups;
    VbArray<INDEXRANGE> switchGroupPtrs;
    TextArray fontTable;
    VbArray<PBASSIGNMENT_PACKED> panelButtons;  // buttons 0..19

    ObjectArray legendObjects;
    TextArray legendTexts;
    TextArray legendPreTexts;
    TextArray legendFontTable;
    int32_t legendXOfs = 0, legendYOfs = 0, legendWidth = 0, legendHeight = 0;

    VbArray<MULTICELLSYMBOL> multiCellSymbols;
    VbArray<MULTICELLSYMBOLOBJECTINFO> multiCellObjectInfo;
    ObjectArray drawingObjects[2];  // set 0 drawing layer, set 1 multi-cell symbols
    VbArray<DRAWINGOBJECTGRIDREFERENCE> gridReferences;  // one per set-0 object
    TextArray drawingTexts[2];

    TextArray descriptionTexts;
    TextArray wireIdTexts;
    TextArray terminalIdTexts;
    HeldTextRemovals heldTextRemovals[3];  // description, terminal id, wire id

    VbArray<RUNGUSAGE> rungUsage;
};

DiagramStore& diagram();

// The object set for 0 or 1; null for any other number.
ObjectArray* objectSet(int32_t set);
TextArray* drawingTextSet(int32_t set);

}  // namespace rungcore::store
