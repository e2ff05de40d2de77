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
