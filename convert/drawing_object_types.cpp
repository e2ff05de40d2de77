// Drawing-object types that come in an outline and a filled form.

#include <array>
#include <cstdint>

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"

namespace {

// Answers questions about a drawing type from one table of outline and filled twins: each exported
// routine looks its argument up through pairOf and reads the row found. A type in no row gets 0
// from all of them.
struct TypePair {
    int32_t outline;
    int32_t filled;
    bool proportional;  // width kept equal to height
};

// A type may stand in one row only, since the search stops at the first match.
constexpr std::array<TypePair, 6> kPairs{{
    {DOT_RECTANGLE, DOT_FILLED_RECTANGLE, false},
    {DOT_ELLIPSE, DOT_FILLED_ELLIPSE, false},
    {DOT_ROUNDED_RECTANGLE, DOT_FILLED_ROUNDED_RECTANGLE, false},
    {DOT_BOX, DOT_FILLED_BOX, true},
    {DOT_CIRCLE, DOT_FILLED_CIRCLE, true},
    {DOT_ROUNDED_BOX, DOT_FILLED_ROUNDED_BOX, true},
}};

const TypePair* pairOf(int32_t type) {
    for (const TypePair& p : kPairs) {
        if (p.outline == type || p.filled == type) return &p;
    }
    return nullptr;
}

}  // namespace

RUNGCORECONVERT_API int32_t ISDRAWINGOBJECTAPROPORTIONALTYPE(int32_t type) {
    const TypePair* p = pairOf(type);
    return p != nullptr && p->proportional ? 1 : 0;
}

RUNGCORECONVERT_API int32_t ISDRAWINGOBJECTAFILLEDTYPE(int32_t type) {
    const TypePair* p = pairOf(type);
    return p != nullptr && p->filled == type ? 1 : 0;
}

RUNGCORECONVERT_API int32_t ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE(int32_t type) {
    return pairOf(type) != nullptr ? 1 : 0;
}

RUNGCORECONVERT_API int32_t CONVERTDRAWINGOBJECTFILLEDTYPE(int32_t type, int32_t filled) {
    const TypePair* p = pairOf(type);
    if (p == nullptr) return 0;
    // A type already in the wanted form comes back unchanged: DOT_BOX stays DOT_BOX with filled 0
    // and becomes DOT_FILLED_BOX with 1.
    return filled != 0 ? p->filled : p->outline;
}
