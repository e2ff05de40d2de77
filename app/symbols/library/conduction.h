#pragma once

// The two conduction tests that decide from a symbol's drawing how power
// passes through it. Both draw the items 1..N (element 0 unused), all
// frames together, leaving out those hidden while the power is on, into a
// fixed mask of their own: drawn pixels conduct whatever colour the user's
// scheme gives them, light-grey drawing (standard colour 7) and the
// background do not.

#include <array>
#include <cstdint>
#include <span>

#include "app/symbols/library/conduction_mask.h"
#include "engine/rungcore/records.h"

namespace qv::app {

// The mask the items draw.
ConductionMask PaintConductionMask(std::span<const SYMBOLDRAW_PACKED> items);

// 1 when power can pass from the left middle point to the right middle point.
int32_t SymbolConnectsLeftToRight(std::span<const SYMBOLDRAW_PACKED> items);

// The three connection groups (bit k = connection point k) of the drawing,
// seeded from the points the class's line style has.
void FindSymbolConnectionGroups(std::span<const SYMBOLDRAW_PACKED> items, int32_t symbolClass,
                                int16_t groups[3]);

}  // namespace qv::app
