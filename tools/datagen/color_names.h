#pragma once

#include <cstdint>
#include <string>

namespace qv::datagen {

// The sixteen standard colours as stored (0x00BBGGRR).
int32_t StandardColor(int index);

// A colour of a source: a standard colour by name ("black", "blue", ...,
// "lightgray", "darkgray", ..., "white"), "qb<n>" for standard colour n,
// "#RRGGBB", or 0. Throws SourceError (naming `where`) for anything else.
int32_t ParseColor(const std::string& text, const std::string& where);

}  // namespace qv::datagen
