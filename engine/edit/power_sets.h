#pragma once

#include <cstdint>

// What power-point sets and transformers share: the limit of ten sets, the
// refusal messages and the making of a power point's cell.

namespace rungcore::edit {

// Ten sets of power points and transformer secondaries together.
bool tenSetsExist();
// Shows the "cannot exceed ten" refusal when `show` is non-zero.
void reportTenSets(int32_t show);
// A message box with the exclamation icon and the engine's caption.
void showPlacementMessage(const char* text);

// The cell becomes a power point (SymbolPtr 1); with lines both line bytes
// become a present line end with no saved nibble and its line-short bits are
// computed.
void makePowerPointCell(int32_t rung, int32_t layer, int32_t col, bool withLines);

// The three records of set s are 3s - 2 .. 3s.
inline int32_t firstRecordOfSet(int32_t set) { return 3 * set - 2; }

}  // namespace rungcore::edit

#include "engine/rungcore/records.h"

namespace rungcore::edit {

// A transformer's three cells, first to last, from its middle cell: layer 1
// stacked down a column, layer 0 along a rung.
struct XfmrCells {
    int32_t rung[3], layer, col[3];
};
XfmrCells xfmrCells(int32_t rung, int32_t layer, int32_t col);

// Removes transformer `index` with its secondary set and empties its cells
// as a symbol leaving them does (VACATECELL); the end cells' wire-id texts
// go too unless `keepWireIds` (a block move puts them back on the moved
// transformer). Gives the removed record.
bool removeTransformer(int32_t index, XFMR* copy, bool keepWireIds);

}  // namespace rungcore::edit
