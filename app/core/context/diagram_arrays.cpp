/*
 * Keeps the engine's grid arrays in step with the document's size and feeds the ends of the rung
 * usage into the usage counters.
 */
#include "app/core/context/diagram_arrays.h"

#include "engine/rungcore.h"

namespace qv::app {

void ResizeDiagramArrays(DocumentState& document, int32_t rungs, int32_t columns) {
    // Both counts are narrowed to 16 bits, so neither may exceed 32767.
    document.DiagramSize = {static_cast<int16_t>(rungs), static_cast<int16_t>(columns)};
    SETDLLDIAGRAMSIZESTRUCTURE(&document.DiagramSize);
    SIZERUNGUSAGEARRAY();
    SIZELADXOVERARRAY(rungs, columns);
    SIZELADINDEXARRAY(rungs, columns);
}

void UpdateRungUsage(UsageLog& usage, int32_t firstRung, int32_t lastLayer) {
    SETRUNGUSAGEARRAY(firstRung, lastLayer);
    RecordUsage(usage, 3, GETRUNGUSAGEEND(0, 0));
    RecordUsage(usage, 4, GETRUNGUSAGEEND(0, 1));
}

}  // namespace qv::app
