#pragma once

#include <cstdint>

namespace rungcore::render {

// An object colour as a scheme draws it: one of the 16 standard colours is
// the scheme's shade of it; any other RGB value is drawn as it is.
int32_t schemeShade(int32_t scheme, int32_t colour);

}  // namespace rungcore::render
