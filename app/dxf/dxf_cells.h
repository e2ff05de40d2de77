#pragma once

// The cell grid as entities on the layer "Grid": the cells' connecting and
// extra lines, line cells, rung numbers, contact-location lists and symbol
// drawings; the transformers; the crossover marks.

#include "app/dxf/dxf_grid.h"
#include "app/dxf/dxf_writer.h"

namespace qv::app {

void ExportDxfCells(DxfWriter& out, const DxfGrid& grid);
void ExportDxfTransformers(DxfWriter& out, const DxfGrid& grid);
void ExportDxfCrossovers(DxfWriter& out, const DxfGrid& grid);

// A contact-location list (six characters an entry, "_" first when
// underlined) under the cell's box.
void ExportDxfContactLocations(DxfWriter& out, const std::string& list, const RUNGCORE_RECT& box);

}  // namespace qv::app
