/*
 * Works out how many rungs and columns fit the drawing range for a given symbol geometry, and from
 * that the limits for new diagrams and whether a given diagram fits.
 */
#include "app/options/diagram_limits.h"

#include <cmath>

#include "engine/rungcore/store_window.h"

namespace qv::app {

namespace {

constexpr int32_t kLargestY = 32745;
constexpr int32_t kLargestX = 32767;

// Whole-number division that a geometry of no size cannot break.
int32_t fitting(int32_t room, int32_t step) { return step > 0 && room > 0 ? room / step : 0; }

int32_t ninetyFivePercent(int32_t count) { return static_cast<int32_t>(std::nearbyint(count * 0.95)); }

}  // namespace

CellMargins WindowZeroMargins() {
    // Filled by position, so the order must stay that of the fields: left, upper, right, lower.
    return {GETDISPLAYLEFTMARGIN(0), GETDISPLAYUPPERMARGIN(0), GETDISPLAYRIGHTMARGIN(0), GETDISPLAYLOWERMARGIN(0)};
}

int32_t CellWidthOf(const SYMBOLSIZE& size) { return size.Size + 2 * size.HorizLine; }
int32_t CellHeightOf(const SYMBOLSIZE& size) { return size.Size + 2 * size.VertLine; }

DiagramMaxima LayoutMaxima(const SYMBOLSIZE& size, const CellMargins& m) {
    // Size 31 and VertLine 30 make a cell of 91 and a step of 90; upper and lower margins of 190
    // together leave 32555, which holds 361 rungs.
    return {fitting(kLargestY - m.Upper - m.Lower, CellHeightOf(size) - 1),
            fitting(kLargestX - m.Left - size.Size / 2 - m.Right, CellWidthOf(size) - 1)};
}

DiagramMaxima NewDiagramMaxima(const SYMBOLSIZE& size, const CellMargins& margins) {
    const DiagramMaxima whole = LayoutMaxima(size, margins);
    return {ninetyFivePercent(whole.Rungs), ninetyFivePercent(whole.Columns)};
}

bool SpacingFitsDiagram(const SYMBOLSIZE& size, const CellMargins& margins, const DIAGRAMSIZE& diagram) {
    const DiagramMaxima most = LayoutMaxima(size, margins);
    return most.Rungs >= diagram.MaxRungs && most.Columns >= diagram.MaxCols;
}

}  // namespace qv::app
