/*
 * Hands out grid cells for writing and resets the Status of one kind of annotation cell, leaving
 * cells of the other kind as they are.
 */
#include "engine/render/annotation_status.h"

#include "engine/render/annotation_symbols.h"
#include "engine/render/render_access.h"
#include "engine/render/used_area.h"

namespace rungcore::render {

LADINDEX_PACKED* annotationCell(int32_t rung, int32_t layer, int32_t col) {
    return store::diagram().cells.at(rung, layer, col);
}

void clearAnnotationStatus(bool rungNumbers) {
    const UsedArea area = usedArea();
    for (int32_t rung = area.topRung; rung <= area.bottomRung; ++rung) {
        for (int32_t layer = 0; layer <= 1; ++layer) {
            // This start makes an empty range, so the column loop runs no times if usedColumns
            // leaves it unchanged.
            int32_t first = 0, last = -1;
            usedColumns(rung, layer, first, last);
            for (int32_t col = first; col <= last; ++col) {
                LADINDEX_PACKED* cell = annotationCell(rung, layer, col);
                if (!cell) continue;
                const LADSYMBOL_PACKED* symbol = symbolOf(*cell);
                // Both tests answer false for a null symbol, so a cell without one keeps its
                // Status.
                if (rungNumbers ? isRungNumberSymbol(symbol) : isContactLocationSymbol(symbol))
                    cell->Status = 0;
            }
        }
    }
}

}  // namespace rungcore::render
