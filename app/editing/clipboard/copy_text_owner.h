#pragma once

// Whose text an element of a copy's text lists is, in words for the user:
// what the file keeps no more than it can count is told by its place.

#include <cstddef>
#include <string>

#include "app/editing/clipboard/copy_data_file.h"

namespace qv::app {

// Element `index` of CellTexts: "the description of the cell at rung 3,
// column 2" (the vertical cell, a wire or terminal ID on its side).
std::string CellTextOwner(const CopyDataFile& file, size_t index);

// Element `index` of ObjectTexts: a text box's text.
std::string ObjectTextOwner(const CopyDataFile& file, size_t index);

// Element `index` of MultiCellTexts: a text of the multi-cell symbol at its
// anchor.
std::string MultiCellTextOwner(const CopyDataFile& file, size_t index);

// Element `index` of FontNames.
std::string FontNameOwner(const CopyDataFile& file, size_t index);

}  // namespace qv::app
