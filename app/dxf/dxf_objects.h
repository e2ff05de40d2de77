#pragma once

// Drawn objects: the pictures of multi-cell symbols (layer "Grid"), the
// drawing layer and the legend (layer "DrawingObjects").

#include "app/dxf/dxf_grid.h"
#include "app/dxf/dxf_writer.h"

namespace qv::app {

void ExportDxfMultiCellSymbols(DxfWriter& out, const DxfGrid& grid);
void ExportDxfDrawingObjects(DxfWriter& out);
// The legend with its origin at (x0, y0).
void ExportDxfLegend(DxfWriter& out, int32_t x0, int32_t y0);

}  // namespace qv::app
