#pragma once

// Removing the diagram's legend: what loading a legend or a diagram, the
// diagram options and emptying the diagram do before the new legend comes.

#include <filesystem>

#include "app/files/diagram_document.h"

namespace qv::app {

// Deletes the picture files "bitmap_1.tmp".."bitmap_9.tmp" of the work
// folder and releases the slot bitmaps, except those of slots a picture of
// the drawing layer shows (the slots are shared), empties the legend's objects, texts and font table, sets its size and
// offsets to 0 and clears the legend flag.
void ClearLegend(const std::filesystem::path& workFolder, DiagramFileState& file);

}  // namespace qv::app
