#pragma once

// Collects the selection of the open diagram into a `CopyDataFile`: the
// highlighted cell block with everything attached to its cells, the
// selected drawing-layer objects, and the multi-cell symbols anchored in
// the block. Reads the engine only, except that invalid drawing objects are
// removed and the copied objects' corners are computed for window 2.

#include <array>
#include <cstdint>

#include "app/editing/clipboard/copy_data_file.h"

namespace qv::app {

// The cell block: sections A1..A17 from the block record `block` (its Flag
// set). Fills Block, Cells and every list of the block.
void CollectCellBlock(const HIGHLIGHTAREA& block, CopyDataFile& file);

// The drawing-layer objects of status 1 or 2, with their texts and grid
// references (made relative to the smallest rung and column when the file
// has no cell block); `MovedRect`(0) of file.Block becomes their bounding
// rectangle. Marks in `pictureSlots` (1..9) the slots their pictures use.
void CollectDrawingObjects(CopyDataFile& file, std::array<bool, 10>& pictureSlots);

// The font table, element 0 empty.
void CollectFontNames(CopyDataFile& file);

// The multi-cell symbols whose anchor cell is highlighted, with their
// objects, placement records and texts; anchors relative to `block`.
void CollectMultiCellSymbols(const HIGHLIGHTAREA& block, CopyDataFile& file);

}  // namespace qv::app
