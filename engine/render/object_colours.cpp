/*
 * Goes by way of the colour's index; a negative index means no match and returns the colour
 * unchanged.
 */
#include "engine/render/object_colours.h"

#include "engine/render/render_access.h"
#include "engine/rungcore/store_window.h"

namespace rungcore::render {

int32_t schemeShade(int32_t scheme, int32_t colour) {
    const int32_t index = GETQBCOLORINDEXFROMCOLOR(colour);
    return index >= 0 ? paletteColour(scheme, index) : colour;
}

}  // namespace rungcore::render
