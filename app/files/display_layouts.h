#pragma once

// The display layouts: a symbol spacing and three cell-text formats, 52
// presets from the global data file and one custom layout (element 0).

#include <cstdint>
#include <string>

#include "app/core/context/global_data_file.h"

namespace qv::app {

// The list entry of layout 0..52; empty for any other index.
std::string DisplayLayoutName(int32_t index);

// Copies layout `index` into the four records, entering its font names in
// the engine's font table; an index outside the table gives layout 1. The
// character metrics and the description's boxes 2 and 3 stay as they were.
void GetDisplayLayoutPreset(const DisplayLayoutTable& layouts, int32_t index, SYMBOLSIZE& size,
                            FONTOPTIONS& description, FONTOPTIONS& wireId, FONTOPTIONS& terminalId);

// Makes the values the custom layout, with its check sum.
void SnapshotTextFormats(DisplayLayoutTable& layouts, const SYMBOLSIZE& size, const FONTOPTIONS& description,
                         const FONTOPTIONS& wireId, const FONTOPTIONS& terminalId);

}  // namespace qv::app
