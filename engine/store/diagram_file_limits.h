#pragma once

// What a diagram file keeps in 16-bit fields, and the words for what does
// not fit: one judge for a save refused and for an edit refused before it
// would give the diagram more than a file keeps.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/records.h"
#include "engine/store/diagram_store.h"

namespace rungcore::store {

using FileCounts = std::array<int32_t, FILECOUNT_SLOTS + 1>;

// The counts of the file's table as a file of the store holds them; the
// legend pictures are counted apart (`pictureObjects`).
FileCounts fileCountsOf(const DiagramStore& store, int32_t pictureObjects);

// The picture objects a save carries: the legend's and the drawing layer's.
int32_t pictureObjectsToSave();

// A cell the file stores: a symbol or any line byte.
inline bool storedInFile(const LADINDEX_PACKED& cell) {
    return cell.SymbolPtr != 0 || cell.LtLine != 0 || cell.RbLine != 0;
}

// The cells of the grid up to `size` that a file stores.
int32_t storedCellCount(const DiagramStore& store, const DIAGRAMSIZE& size);

// What does not fit, in the words of a refused save ("more than 32767
// descriptions"); empty where it fits.
std::string countPastFileLimit(DiagramFileCount which, int64_t count);
std::string cellsPastFileLimit(int64_t cells);
std::string textPastFileLimit(size_t length);

}  // namespace rungcore::store
