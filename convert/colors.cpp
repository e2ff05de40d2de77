// Components of a colour held as 0x00BBGGRR.

#include "convert/rungcoreconvert.h"

// Masks and shifts out the three low bytes, red lowest: 0x00FF8040 gives red 64, green 128, blue
// 255; the top byte is ignored.
RUNGCORECONVERT_API int32_t GETRGBFROMCOLOR(int32_t color, int32_t* red, int32_t* green,
                                            int32_t* blue) {
    const auto bits = static_cast<uint32_t>(color);
    *red = static_cast<int32_t>(bits & 0xFFu);
    *green = static_cast<int32_t>((bits >> 8) & 0xFFu);
    *blue = static_cast<int32_t>((bits >> 16) & 0xFFu);
    return 0;
}
