/*
 * Places the test spots a cell has by adding zoomed offsets from a table, kept per window, layer
 * and spot, to the corner of its symbol box.
 */
#include "engine/render/rounding.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/store/class_tables.h"

using namespace rungcore::render;

RUNGCORE_API void GETSYMBOLTESTSPOTS(int32_t window, int32_t layer, const RUNGCORE_RECT* symbolBox,
                                     const LADINDEX_PACKED* cell, TESTSPOT* spots, float zoom) {
    if (!symbolBox || !cell || !spots) return;
    // Spots 1 to 4 use every other bit of LineShortBits: 0x05 means spots 1 and 2. Absent spots
    // keep what the caller put in them.
    const bool present[6] = {(cell->LineShortBits & 0x01) != 0, (cell->LineShortBits & 0x04) != 0,
                             (cell->LineShortBits & 0x10) != 0, (cell->LineShortBits & 0x40) != 0,
                             (cell->LtLine & 0x01) != 0,        (cell->RbLine & 0x01) != 0};
    const auto& table = rungcore::store::classTables().testSpots;
    for (int32_t spot = 1; spot <= 6; ++spot) {
        if (!present[spot - 1]) continue;
        const auto offset = table.get(window, layer == 0 ? 0 : 1, spot);
        TESTSPOT& out = spots[spot - 1];
        out.X = static_cast<int16_t>(roundEven(symbolBox->Left + static_cast<double>(zoom) * offset.x));
        out.Y = static_cast<int16_t>(roundEven(symbolBox->Top + static_cast<double>(zoom) * offset.y));
    }
}
