#pragma once

#include "engine/rungcore/enums.h"
#include "engine/rungcore/records.h"

namespace rungcore::render {

// Rung-number and contact-location symbols are known by their class type,
// the same test wherever they are drawn or generated.
inline bool isRungNumberSymbol(const LADSYMBOL_PACKED* symbol) {
    return symbol && symbol->ClassType == CLASSTYPE_SYSTEM_SYMBOL;
}

inline bool isContactLocationSymbol(const LADSYMBOL_PACKED* symbol) {
    return symbol && symbol->ClassType == CLASSTYPE_MISCELLANEOUS;
}

}  // namespace rungcore::render
