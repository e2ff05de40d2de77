#pragma once

// Removing the diagram's legend: what loading a legend or a diagram, the
// diagram options and emptying the diagram do before the new legend comes.

#include <filesystem>

#include "app/files/diagram_document.h"

namespace qv::app {

// Deletes the legend's picture files "bitmap_1.tmp".."bitmap_9.tmp" of the
// work folder, releases the picture-slot bitmaps (nine empty slots again),
// empties the legend's objects, texts and font table, sets its size and
// offsets to 0 and clears the legend flag.
void ClearLegend(const std::filesystem::path& workFolder, DiagramFileState& file);

}  // namespace qv::app
