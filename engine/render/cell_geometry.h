#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// Where a cell's parts lie. Layer 0 is the vertical cell, any other value
// the horizontal one; neighbouring cells overlap by one pixel.
int32_t symbolLeft(const DISPLAY& d, const SYMBOLSIZE& s, int32_t col, int32_t layer);
int32_t symbolTop(const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung, int32_t layer);
RUNGCORE_RECT symbolBox(const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung, int32_t layer,
                        int32_t col, int32_t xScroll, int32_t yScroll);

// Box k (0..3) of a text format placed from a symbol box.
RUNGCORE_RECT formatBox(const FONTOPTIONS& format, int32_t k, const RUNGCORE_RECT& symbol);
RUNGCORE_RECT descriptionBox(const FONTOPTIONS& format, int32_t layer, const RUNGCORE_RECT& symbol);
RUNGCORE_RECT ltIdBox(const FONTOPTIONS& format, int32_t layer, const RUNGCORE_RECT& symbol);
RUNGCORE_RECT rbIdBox(const FONTOPTIONS& format, int32_t layer, const RUNGCORE_RECT& symbol);
RUNGCORE_RECT lineBox(const SYMBOLSIZE& s, int32_t layer, bool rightBottom,
                      const RUNGCORE_RECT& symbol, int32_t halfWidth);
RUNGCORE_RECT crossoverBox(const SYMBOLSIZE& s, int32_t boxSize, const RUNGCORE_RECT& symbol);

// Wraps like the 32-bit arithmetic of the interface instead of overflowing.
inline int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace rungcore::render
