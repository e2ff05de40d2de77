#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/store/diagram_store.h"

namespace rungcore::sim {

// Calls f(child) for every member of assignment group `group` (the
// children of a coil, a load, a motor or a multi-position switch).
template <class F>
void forEachChild(int32_t group, F&& f) {
    auto& store = store::diagram();
    const INDEXRANGE* range = store.assignmentPtrs.at(group);
    if (!range) return;
    for (int32_t m = range->Start; m <= range->End; ++m) {
        if (LADASSIGNMENT_PACKED* child = store.assignments.at(m)) f(*child);
    }
}

// Writes a contact's body centre while the power is on.
void writeCentre(int32_t rung, int32_t layer, int32_t col, uint8_t value);

// The operated (1) or resting (0) half of a multi-wire cell's pattern,
// written while the power is on.
void writeMultiWire(int32_t rung, int32_t layer, int32_t col, int32_t state, int32_t half);

}  // namespace rungcore::sim
