/*
 * Counts how many lines meet where a cell's line starts or ends, up to four. Each count adds the
 * cell's own line byte to those of its neighbours at the same junction.
 */
#include "engine/render/render_access.h"
#include "engine/rungcore/render_geometry.h"

using namespace rungcore::render;

namespace {

// A line byte counts when its line is present and not shortened away.
int32_t lineCount(const LADINDEX_PACKED* cell, bool rightBottom) {
    if (!cell) return 0;
    const uint8_t line = rightBottom ? cell->RbLine : cell->LtLine;
    // Bit 0 must be set and bit 3 clear: 0x01 counts 1, 0x09 counts 0.
    return (line & 0x01) && !(line & 0x08) ? 1 : 0;
}

int32_t lt(int32_t rung, int32_t layer, int32_t col) { return lineCount(cellAt(rung, layer, col), false); }
int32_t rb(int32_t rung, int32_t layer, int32_t col) { return lineCount(cellAt(rung, layer, col), true); }

}  // namespace

RUNGCORE_API int32_t CELLINTERSECTLT(int32_t rung, int32_t layer, int32_t col) {
    if (layer != 0) {
        int32_t n = lt(rung, 1, col) + rb(rung, 0, col);
        if (rung < maxRungs()) n += lt(rung + 1, 0, col);
        if (col > 1) n += rb(rung, 1, col - 1);
        return n;
    }
    int32_t n = lt(rung, 0, col);
    // Rung 1 has no rung above it, so only its own line counts.
    if (rung >= 2) {
        n += rb(rung - 1, 0, col) + lt(rung - 1, 1, col);
        if (col > 1) n += rb(rung - 1, 1, col - 1);
    }
    return n;
}

RUNGCORE_API int32_t CELLINTERSECTRB(int32_t rung, int32_t layer, int32_t col) {
    if (layer == 0) {
        int32_t n = rb(rung, 0, col) + lt(rung, 1, col);
        if (rung < maxRungs()) n += lt(rung + 1, 0, col);
        if (col > 1) n += rb(rung, 1, col - 1);
        return n;
    }
    int32_t n = rb(rung, 1, col);
    // In the last column only the cell's own line can count, so the result is 0 or 1 there.
    if (col < maxCols()) {
        n += rb(rung, 0, col + 1) + lt(rung, 1, col + 1);
        if (rung < maxRungs()) n += lt(rung + 1, 0, col + 1);
    }
    return n;
}
