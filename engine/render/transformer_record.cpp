/*
 * Turns a stored transformer record of either type into one plain Transformer, so the drawing
 * needs a single form. Later questions work on that copy: whether its middle cell is enabled and
 * which of its three cells fall in a range.
 */
#include "engine/render/transformer_record.h"

#include <cstring>

#include "engine/render/or_zero.h"
#include "engine/render/render_access.h"

namespace rungcore::render {
namespace {

constexpr int32_t kLineSlot = 45;
constexpr int32_t kDisabledSlot = 48;

bool inside(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The stored record holds two bytes a label, the program's own four: the
// drawing shows the first two.
template <class Record>
Transformer fromRecord(const Record& record) {
    Transformer t;
    t.rung = record.Rung;
    t.layer = record.Layer;
    t.col = record.Col;
    t.style = record.Style;
    t.winding = record.PrimaryWindingType;
    t.rotated = record.Rotated;
    for (int i = 0; i < 7; ++i) std::memcpy(t.labels[i], record.Label[i], 2);
    return t;
}

}  // namespace

Transformer transformerFrom(const XFMR& record) { return fromRecord(record); }

Transformer transformerFrom(const XFMR_PACKED& record) { return fromRecord(record); }

int32_t transformerEnabled(const Transformer& t) {
    return orZero(cellAt(t.rung, t.layer, t.col)).Enabled;
}

// A non-zero layer stacks the three cells over rungs, layer 0 sets them along columns; the other
// coordinate must lie in range or the answer is 0. With layer 1, rung 5 and rungs 5 to 9, k = 0
// fails at rung 4 while k = 1 and 2 pass, giving 2 + 4 = 6.
int32_t transformerVisibility(const Transformer& t, int32_t firstRung, int32_t lastRung,
                              int32_t firstCol, int32_t lastCol) {
    int32_t bits = 0;
    if (t.layer != 0) {
        if (!inside(t.col, firstCol, lastCol)) return 0;
        for (int32_t k = 0; k < 3; ++k)
            if (inside(t.rung - 1 + k, firstRung, lastRung)) bits |= 1 << k;
        return bits;
    }
    if (!inside(t.rung, firstRung, lastRung)) return 0;
    for (int32_t k = 0; k < 3; ++k)
        if (inside(t.col - 1 + k, firstCol, lastCol)) bits |= 1 << k;
    return bits;
}

int32_t transformerLineSlot(int32_t scheme, bool enabled) {
    return schemeSlot(scheme, enabled ? kLineSlot : kDisabledSlot);
}

}  // namespace rungcore::render
