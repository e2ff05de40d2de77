/*
 * Places, finds, turns and removes transformers, each lying on three cells in a row whose middle
 * cell gives its location. SETXFMR looks for empty cells, appends a transformer record and three
 * power points, then fills the cells; removeTransformer takes all of these out again. Records and
 * power points refer to each other by index from 1, so removing one means renumbering the
 * references to later ones. ROTATEXFMR flips a flag held both in the record and in the middle
 * cell.
 */
#include <cstring>

#include "engine/edit/empty_cells.h"
#include "engine/edit/grid.h"
#include "engine/edit/power_sets.h"
#include "engine/rungcore/edit_cell_queries.h"
#include "engine/rungcore/edit_cells.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/record_exports.h"
#include "convert/rungcoreconvert.h"

using rungcore::edit::gridCell;
using rungcore::edit::XfmrCells;
using rungcore::store::diagram;

namespace {

constexpr char kBlankLabel[2] = {' ', ' '};
// Each label is exactly two characters with no terminating null, so it has to be copied by length.
constexpr char kWindingLabels[7][2] = {{'H', '1'}, {'H', '3'}, {'H', '2'}, {'H', '4'},
                                       {'X', '1'}, {' ', ' '}, {'X', '2'}};

// The middle cell's SymbolPtr: the transformer symbol of the style and
// primary winding.
int16_t middleCode(int32_t style, int32_t winding) {
    // Style 6 has one symbol for both windings; style 4 falls through to the last line and gets 5
    // or 6.
    if (style == 6) return 2;
    if (style == 5) return winding == 0 ? 3 : 4;
    return winding == 0 ? 5 : 6;
}

bool searchThree(int32_t arrangement, int32_t rung, int32_t col, int32_t* rungs, int32_t* layers,
                 int32_t* cols) {
    return GETEMPTYCONTINGENTCELLS(3, arrangement, rung, col, rungs, layers, cols) != 0;
}

// Bit 1 is set even for an absent line, so it marks the line as a transformer's, while bit 0 alone
// says whether it is present.
void writeLine(uint8_t& line, bool present, int32_t rung, int32_t layer, int32_t col, int32_t keep) {
    SETCONNECTINGLINEPROCEDURE(&line, present ? 1 : 0, 1, 0, 0, rung, layer, col, keep);
}

}  // namespace

namespace rungcore::edit {

// The position given is the middle cell. On layer 1 the three follow each other down the rungs:
// rung 5, column 3 gives rungs 4, 5 and 6 in column 3. On layer 0 the same position gives columns
// 2, 3 and 4 in rung 5. The results are not checked against the grid.
XfmrCells xfmrCells(int32_t rung, int32_t layer, int32_t col) {
    XfmrCells cells{};
    cells.layer = layer;
    for (int k = 0; k < 3; ++k) {
        cells.rung[k] = layer == 1 ? rung - 1 + k : rung;
        cells.col[k] = layer == 1 ? col : col - 1 + k;
    }
    return cells;
}

// Returns false, with nothing changed and copy not written, if there is no such transformer. Index
// 0, the answer of a failed lookup, is refused too. With keepWireIds the cells are vacated without
// first deleting their text.
bool removeTransformer(int32_t index, XFMR* copy, bool keepWireIds) {
    auto& transformers = diagram().transformers;
    const XFMR_PACKED* found = transformers.at(index);
    if (index < 1 || !found) return false;
    // Taken by value, because the entry found points to is erased below while its fields are still
    // needed.
    const XFMR_PACKED removed = *found;
    if (copy) SHORTTOLONGXFMR(&removed, copy);
    // Power points come in threes, so a first point of 4 belongs to set (4 - 1) / 3 + 1 = 2.
    DELETEPOWERPOINTSET((removed.PowerPointIndex - 1) / 3 + 1, 0);
    auto& points = diagram().powerPoints;
    // The erase below moves later transformers down by one, so the points must follow: with
    // transformer 2 removed, a reference to 3 becomes 2.
    for (int32_t i = 1; i <= points.upperBound(); ++i)
        if (points.at(i)->XfmrIndex > index) --points.at(i)->XfmrIndex;
    auto& items = transformers.items();
    items.erase(items.begin() + index);
    const XfmrCells cells = xfmrCells(removed.Rung, removed.Layer, removed.Col);
    for (int k = 0; k < 3; ++k) {
        if (!keepWireIds) DELETEALLCELLTEXT(cells.rung[k], cells.layer, cells.col[k]);
        VACATECELL(cells.rung[k], cells.layer, cells.col[k]);
    }
    return true;
}

}  // namespace rungcore::edit

// Matches the recorded middle cell only; the position of an end cell does not find its
// transformer. Returns 0 when there is none.
RUNGCORE_API int32_t GETXFMRINDEXFROMLOCATION(int32_t rung, int32_t layer, int32_t col) {
    const auto& transformers = diagram().transformers;
    for (int32_t i = 1; i <= transformers.upperBound(); ++i) {
        const XFMR_PACKED& x = *transformers.at(i);
        if (x.Rung == rung && x.Layer == layer && x.Col == col) return i;
    }
    return 0;
}

// The line should belong to the cell at rung, layer and col, since the short bits are then set by
// position and not through the pointer.
RUNGCORE_API void SETCONNECTINGLINEPROCEDURE(uint8_t* line, int32_t bit0, int32_t bit1, int32_t bit2,
                                             int32_t bit3, int32_t rung, int32_t layer, int32_t col,
                                             int32_t keep) {
    if (!line) return;
    SETCONNECTINGLINE(line, bit0, bit1, bit2, bit3, keep);
    SETSYMBOLLINESHORTBITS(rung, layer, col);
}

RUNGCORE_API void SETXFMRCONNECTINGLINES(int32_t style, int32_t rung, int32_t layer, int32_t col,
                                         int32_t rotated, int32_t keep) {
    const XfmrCells cells = rungcore::edit::xfmrCells(rung, layer, col);
    for (int k = 0; k < 3; ++k) {
        LADINDEX_PACKED* cell = gridCell(cells.rung[k], layer, cells.col[k]);
        if (!cell) continue;
        // Transformer line ends (bit 1); the middle cell's present ends
        // depend on the style and, for a centre-tapped secondary, the turn.
        bool left = true, right = true;
        // In the middle cell, style 5 has a single line, on the right until rotated and then on
        // the left; style 4 has none and style 6 has both. The end cells have both lines in every
        // style.
        if (k == 1 && style == 5) left = rotated != 0, right = rotated == 0;
        if (k == 1 && style == 4) left = right = false;
        writeLine(cell->LtLine, left, cells.rung[k], layer, cells.col[k], keep);
        writeLine(cell->RbLine, right, cells.rung[k], layer, cells.col[k], keep);
    }
}

// Returns 0 when placed, 1 for a style outside 4 to 6, for no room or for a failed resize, and 2
// when tenSetsExist reports the limit. firstRung and firstCol receive the first end cell, not the
// middle one by which the other functions find the transformer.
RUNGCORE_API int32_t SETXFMR(int32_t style, int32_t winding, int32_t rung, int32_t orientation, int32_t col,
                             int32_t show, int32_t keep, int32_t* firstRung, int32_t* firstCol) {
    if (style < 4 || style > 6) return 1;
    // Slots 1 to 3 hold the cells found; slot 0 is not read here.
    int32_t rungs[4] = {}, layers[4] = {}, cols[4] = {};
    const int32_t first = orientation == 1 ? 1 : 0, second = 1 - first;
    // The preferred arrangement and then the other are tried from the given position before either
    // is tried anywhere. The first success ends the chain, so the arrays hold that result.
    const bool found = searchThree(first, rung, col, rungs, layers, cols) ||
                       searchThree(second, rung, col, rungs, layers, cols) ||
                       rungcore::edit::findContingentAnywhere(3, first, rungs, layers, cols) ||
                       rungcore::edit::findContingentAnywhere(3, second, rungs, layers, cols);
    if (!found) {
        if (show)
            rungcore::edit::showPlacementMessage(
                "Unable to add transformer. A transformer requires three contingent cells. The diagram "
                "currently does not have three contingent empty cells for the transformer to be placed in.");
        return 1;
    }
    if (rungcore::edit::tenSetsExist()) {
        rungcore::edit::reportTenSets(show);
        return 2;
    }
    if (firstRung) *firstRung = rungs[1];
    if (firstCol) *firstCol = cols[1];

    auto& transformers = diagram().transformers;
    auto& points = diagram().powerPoints;
    const int32_t index = transformers.upperBound() + 1;
    const int32_t firstPoint = points.upperBound() + 1;
    // With three points present, firstPoint is 4 and the array must reach 6.
    if (!transformers.resize(index) || !points.resize(firstPoint + 2)) return 1;
    XFMR_PACKED x{};
    // Slot 2 is the middle cell, the location that GETXFMRINDEXFROMLOCATION and xfmrCells work
    // from.
    x.Rung = static_cast<int16_t>(rungs[2]);
    x.Layer = static_cast<uint8_t>(layers[2]);
    x.Col = static_cast<int16_t>(cols[2]);
    x.Style = static_cast<uint8_t>(style);
    x.PrimaryWindingType = static_cast<uint8_t>(winding);
    x.Enabled = 255;
    x.PowerPointIndex = static_cast<uint8_t>(firstPoint);
    for (int k = 0; k < 7; ++k) std::memcpy(x.Label[k], winding != 0 ? kWindingLabels[k] : kBlankLabel, 2);
    transformers.set(index, x);

    for (int k = 1; k <= 3; ++k)
        if (LADINDEX_PACKED* cell = gridCell(rungs[k], layers[k], cols[k])) cell->Status = 0;
    // Rotated is passed as 0 to agree with the zeroed record.
    SETXFMRCONNECTINGLINES(style, rungs[2], layers[2], cols[2], 0, keep);
    for (int k = 1; k <= 3; ++k) {
        LADINDEX_PACKED* cell = gridCell(rungs[k], layers[k], cols[k]);
        if (!cell) continue;
        cell->DescriptionPtr = -1;
        cell->LtTerminalPtr = -1;
        cell->RbTerminalPtr = -1;
        if (k == 2) {
            cell->Enabled = 1;
            cell->SymbolPtr = middleCode(style, winding);
            cell->LtWirePtr = -1;
            cell->RbWirePtr = -1;
        } else {
            // Being negative, these values are left alone by renumberCellSymbols, which changes
            // only positive ones.
            cell->SymbolPtr = k == 1 ? -2 : -3;  // the wire ids of the ends stay
        }
    }

    // The same formula as in removeTransformer, which must arrive at this number again to delete
    // the set.
    const int32_t setNumber = (firstPoint - 1) / 3 + 1;
    const int32_t colours[3] = {12, 11, style == 4 ? 11 : 12};
    for (int32_t k = 1; k <= 3; ++k) {
        POWERPOINT p{};
        p.PowerType = style;
        p.SetNumber = setNumber;
        p.IndexInSet = k;
        p.PointsInSet = 3;
        p.PointIndex = firstPoint + k - 1;
        p.XfmrIndex = index;
        // The middle cell of style 4 has no lines, so its point is marked unused, yet it still
        // takes its place to keep three points in the set.
        p.Used = style == 4 && k == 2 ? 0 : 1;
        p.ColorIndex = colours[k - 1];
        p.Rung = rungs[k], p.Layer = layers[k], p.Col = cols[k];
        points.set(p.PointIndex, p);
    }
    MARKDIAGRAMMODIFIED();
    return 0;
}

RUNGCORE_API void ROTATEXFMR(int32_t rung, int32_t layer, int32_t col) {
    const int32_t index = GETXFMRINDEXFROMLOCATION(rung, layer, col);
    XFMR_PACKED* x = diagram().transformers.at(index);
    LADINDEX_PACKED* middle = gridCell(rung, layer, col);
    if (index == 0 || !x || !middle) return;
    // The record and the middle cell must carry the same flag, so both change together.
    x->Rotated = x->Rotated ? 0 : 1;
    middle->Rotated = x->Rotated;
    // Only style 5 has its line on one side, so only there does a turn move it; the rule is that
    // of SETXFMRCONNECTINGLINES.
    if (x->Style == 5) {
        SETCONNECTINGLINE(&middle->LtLine, x->Rotated, 1, 0, 0, 0);
        SETCONNECTINGLINE(&middle->RbLine, x->Rotated ? 0 : 1, 1, 0, 0, 0);
    }
    RESETSYMBOLLINESHORTBITS(middle);
    SETSYMBOLLINESHORTBITS(rung, layer, col);
}

// Where no transformer has its middle cell, the lookup gives 0, removeTransformer refuses it and
// copy stays as it was.
RUNGCORE_API void DELETEXFMR(int32_t rung, int32_t layer, int32_t col, XFMR* copy) {
    rungcore::edit::removeTransformer(GETXFMRINDEXFROMLOCATION(rung, layer, col), copy, false);
}
