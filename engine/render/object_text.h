#pragma once

#include <cstdint>
#include <string>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// The text of a text box or page count, wrapped in its box as the cell
// descriptions are, in a font made for it and given back afterwards.
struct ObjectText {
    std::string face;
    int32_t fontHeight = 0;  // negative: character height in pixels
    int16_t fontFlags = 0;   // bits 4..6 bold, italic, underline
    int32_t lineHeight = 0;
    int32_t alignment = 0;   // bits 0..3
    int32_t colour = 0;
};

void drawObjectText(int32_t hDC, const std::string& text, const ObjectText& how, const RUNGCORE_RECT& box);

}  // namespace rungcore::render
