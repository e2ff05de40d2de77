#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"
#include "platform/gfx/device_context.h"

namespace rungcore::render {

using qv::gfx::DeviceContext;

// The device context behind an id, or null.
DeviceContext* dcOf(int32_t hDC);
// The registered back buffer of window 0..2, or null.
DeviceContext* backBufferOf(int32_t window);
int32_t backBufferId(int32_t window);

// Colour slot of scheme 0 (screen) or 1 (any other scheme); 0 outside 0..63.
int32_t schemeSlot(int32_t scheme, int32_t slot);
// Palette colour k (slot 13 + k) for k 0..15, else 0.
int32_t paletteColour(int32_t scheme, int32_t k);

// Geometry of window 0..2 (zero records for any other window).
const DISPLAY& displayOf(int32_t window);
const SYMBOLSIZE& symbolSizeOf(int32_t window);
float zoomOf(int32_t window);
int32_t baseMarginOf(int32_t window);
// Text formats of window 0..1 (zero for any other window).
const FONTOPTIONS& descriptionFormat(int32_t window);
const FONTOPTIONS& wireIdFormat(int32_t window);
const FONTOPTIONS& terminalIdFormat(int32_t window);
int32_t hScrollOf(int32_t window);
int32_t vScrollOf(int32_t window);
int32_t maxRungs();
int32_t maxCols();
int32_t textBoxOutlines();

// A cell, or null outside the grid.
const LADINDEX_PACKED* cellAt(int32_t rung, int32_t layer, int32_t col);
// The loaded symbol of a cell: null unless SymbolPtr names one, so that a
// cell with 0 or a negative content code never indexes the symbol table.
const LADSYMBOL_PACKED* symbolOf(const LADINDEX_PACKED& cell);

}  // namespace rungcore::render
