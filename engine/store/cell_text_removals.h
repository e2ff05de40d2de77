#pragma once

#include <cstdint>

#include "engine/store/diagram_store.h"

// Removing a cell's text takes its element out of the array and lowers every
// cell's pointers into that array above it by one. When many cells go
// together the removals are held: each only marks its element, and the last
// release closes each array up and renumbers every cell in one pass, to what
// the removals one after another would have left. While held, texts and
// pointers keep their numbers, so a text read, edited or appended through a
// cell's pointer is the one it was; a removed text stays in place until the
// release.
namespace rungcore::store {

enum class CellTexts : int32_t { Description, TerminalId, WireId };

// A cell covered by a multi-cell symbol uses its pointers for flow
// references, not texts.
inline bool holdsTextPointers(const LADINDEX_PACKED& cell) { return cell.SymbolPtr != -4; }

// Removes the text that a pointer holding n names: the first element from n
// on not removed yet. False when there is none (n below 1 or past the end).
bool removeCellText(CellTexts which, int32_t n);

// Holds may nest; the last release applies what they held.
void holdCellTextRemovals();
void releaseCellTextRemovals();

// The array with what is held applied: for a change of its shape (sized,
// resized, an element taken out), and for the file, which is written whole.
TextArray& settledCellTexts(CellTexts which);
void applyHeldCellTextRemovals();

// Every pointer into the array above `removed` drops by one, what is held
// applied first.
void lowerCellTextPointersAbove(CellTexts which, int32_t removed);

}  // namespace rungcore::store
