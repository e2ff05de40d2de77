#pragma once

// How many rungs and columns a cell spacing leaves room for: the diagram's
// pixel extent must stay within the 16-bit coordinates the engine draws in.

#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

// The four margins of a diagram window's cell geometry.
struct CellMargins {
    int32_t Left = 0, Upper = 0, Right = 0, Lower = 0;
};

// The margins of diagram window 0 as the engine holds them.
CellMargins WindowZeroMargins();

// Cell width and height of a symbol geometry (connecting lines both sides).
int32_t CellWidthOf(const SYMBOLSIZE& size);
int32_t CellHeightOf(const SYMBOLSIZE& size);

struct DiagramMaxima {
    int32_t Rungs = 0;
    int32_t Columns = 0;
};

// The largest diagram the geometry can hold within the margins.
DiagramMaxima LayoutMaxima(const SYMBOLSIZE& size, const CellMargins& margins);

// What a new diagram may ask for: 95 % of the largest, rounded, halves to
// the even neighbour ((32745 - 190) \ 90 x 0.95 = 342.95 gives 343).
DiagramMaxima NewDiagramMaxima(const SYMBOLSIZE& size, const CellMargins& margins);

// True when a diagram of `diagram` rungs and columns fits the geometry with
// the margins counted.
bool SpacingFitsDiagram(const SYMBOLSIZE& size, const CellMargins& margins, const DIAGRAMSIZE& diagram);

}  // namespace qv::app
