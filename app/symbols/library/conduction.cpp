#include "app/symbols/library/conduction.h"

#include "engine/rungcore.h"

namespace qv::app {

int32_t SymbolConnectsLeftToRight(std::span<const SYMBOLDRAW_PACKED> items) {
    return MaskConnectsLeftToRight(PaintConductionMask(items));
}

void FindSymbolConnectionGroups(std::span<const SYMBOLDRAW_PACKED> items, int32_t symbolClass,
                                int16_t groups[3]) {
    SYMBOLLINECODE code{};
    GETSYMBOLLINECODESTRUCTURE(&code, GETCLASSLINESTYLE(symbolClass));
    std::array<bool, 7> present{};
    for (size_t p = 1; p <= 6; ++p) present[p] = (code.Point[p - 1] & 2) != 0;
    const std::array<int16_t, 3> found = MaskConnectionGroups(PaintConductionMask(items), present);
    for (size_t g = 0; g < 3; ++g) groups[g] = found[g];
}

}  // namespace qv::app
