#pragma once

// The display a run draws into, free of the test framework: the test colour
// scheme (palette colour k is 0x100000 (k + 1) + 0x40, colour 0 black, the
// background white, connecting lines 0x202020 unless given) and window 0's geometry.

#include "engine/rungcore.h"

namespace simtest {

// Window 0 at zoom 1.0 (symbols 31 pixels, lines 10, centre 15) drawing
// into the back buffer `buffer` (a registered bitmap record) of w x h;
// connecting lines in `lineColour`.
inline void setRunWindowGeometry(const BITMAPOBJECT& buffer, int32_t screenDc, int32_t w,
                                 int32_t h, int32_t lineColour = 0x202020) {
    SCHEMEINFO scheme{};
    for (int32_t k = 0; k < 16; ++k) scheme.Slot[13 + k] = k == 0 ? 0 : 0x100000 * (k + 1) + 0x40;
    scheme.Slot[29] = 0xFFFFFF;
    scheme.Slot[45] = lineColour;
    SETDLLSCHEMEINFO(0, &scheme);
    SETDLLSCHEMEINFO(1, &scheme);
    const SYMBOLSIZE size{31, 10, 10, 15};
    SETDLLSYMBOLSIZESTRUCTURE(&size, 2);
    SETDISPLAYSTRUCTURE(2, 0);
    SETSCREENZOOMVALUE(0, 1.0f);
    SETGLBDISPLAYGRIDLAYER(1);
    SETDLLBITMAPARRAY(0, &buffer);
    SETDLLPICTUREBOXARRAY(0, screenDc, 1000, w, h);
}

}  // namespace simtest
