#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/symbols/library/conduction.h"
#include "app/symbols/library/library_file.h"
#include "engine/rungcore/records.h"

namespace qv::app {

// Appends a symbol from the symbol editor as the library's last symbol: the
// objects (element 0 the empty slot) are ordered by frame, then view; the
// map byte is the class's map value, or for a class whose map value is 255
// the left-to-right conduction of the drawing, or for 254 the value 254 with
// the connection groups of the drawing in Value1..Value3 of the properties.
// A given `conduction` of such a class is stored instead of the drawing's
// (the symbol's own, for a drawing saved again unchanged). 0 ok, 1 when the
// library could not be written.
int32_t AppendSymbolToLibrary(LibraryFile& file, const std::string& name,
                              std::vector<SYMBOLDRAWEDIT_PACKED> objects, int32_t symbolClass,
                              int32_t classType, SYMBOLPROPERTIES_PACKED properties, float version,
                              const std::optional<SymbolConduction>& conduction = std::nullopt);

}  // namespace qv::app
