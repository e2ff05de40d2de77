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
#include <utility>
#include <vector>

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

// What a symbol's record says of how power passes through it: the map byte
// and, for a class whose map value is 254, the connection groups kept in
// Value1..Value3 of its properties. A record keeps what the rules of the
// version that saved it found; a symbol saved again with its drawing
// unchanged keeps it too.
struct SymbolConduction {
    uint8_t MapValue = 0;
    std::array<int16_t, 3> Groups{};
    bool operator==(const SymbolConduction&) const = default;
};

// The conduction the objects (the editor's form, element 0 unused) give a
// symbol of the class, drawn in the order they are stored in: for map value
// 255 the left-to-right test, for 254 the connection groups, else the
// class's map value.
SymbolConduction FindSymbolConduction(std::vector<SYMBOLDRAWEDIT_PACKED> objects, int32_t symbolClass);

// The conduction a record of the class stores.
SymbolConduction StoredConduction(uint8_t mapValue, const SYMBOLPROPERTIES_PACKED& properties,
                                  int32_t symbolClass);

// The pairs of connection points (first < second) that `before` joins and
// `after` does not, in the order of the points.
std::vector<std::pair<int32_t, int32_t>> LostJoins(const SymbolConduction& before, const SymbolConduction& after,
                                                   int32_t symbolClass);

}  // namespace qv::app
