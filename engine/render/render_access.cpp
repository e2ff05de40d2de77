/*
 * Gives the drawing code its view of the diagram and window stores. Window lookups go through
 * pick, and where that yields null they answer zero or a static zero record, so callers can use
 * the references without testing them. Pointer results, such as cells, symbols and device
 * contexts, can be null and have to be tested.
 */
#include "engine/render/render_access.h"

#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"
#include "platform/gfx/gfx_handles.h"

namespace rungcore::render {

using store::pick;
using store::windows;

namespace {

const FONTOPTIONS& formatOf(store::TextFormatKind kind, int32_t window) {
    // Static because a reference to it is returned and must outlive the call.
    static const FONTOPTIONS none{};
    const FONTOPTIONS* f = pick(windows().textFormats[static_cast<size_t>(kind)], window);
    return f ? *f : none;
}

}  // namespace

// Id 0 means no context and is answered here without asking the graphics layer.
DeviceContext* dcOf(int32_t hDC) { return hDC ? qv::gfx::deviceContext(hDC) : nullptr; }

int32_t backBufferId(int32_t window) {
    const BITMAPOBJECT* buffer = pick(windows().backBuffers, window);
    return buffer ? buffer->hDC : 0;
}

// A window without a buffer gives id 0, which dcOf turns into null.
DeviceContext* backBufferOf(int32_t window) { return dcOf(backBufferId(window)); }

int32_t schemeSlot(int32_t scheme, int32_t slot) {
    if (slot < 0 || slot >= 64) return 0;
    return windows().schemes[scheme == 0 ? 0 : 1].Slot[slot];
}

int32_t paletteColour(int32_t scheme, int32_t k) {
    // The range check keeps k within slots 13 to 28, so other slots cannot be read as palette
    // colours.
    return k >= 0 && k <= 15 ? schemeSlot(scheme, 13 + k) : 0;
}

const DISPLAY& displayOf(int32_t window) {
    static const DISPLAY none{};
    const DISPLAY* d = pick(windows().display, window);
    return d ? *d : none;
}

const SYMBOLSIZE& symbolSizeOf(int32_t window) {
    static const SYMBOLSIZE none{};
    const SYMBOLSIZE* s = pick(windows().symbolSize, window);
    return s ? *s : none;
}

float zoomOf(int32_t window) {
    const float* z = pick(windows().zoom, window);
    // With a zoom of 0 every length scaled by zoomed becomes 0.
    return z ? *z : 0.0f;
}

int32_t baseMarginOf(int32_t window) {
    const int32_t* m = pick(windows().baseMargin, window);
    return m ? *m : 0;
}

const FONTOPTIONS& descriptionFormat(int32_t window) {
    return formatOf(store::TextFormatKind::Description, window);
}
const FONTOPTIONS& wireIdFormat(int32_t window) {
    return formatOf(store::TextFormatKind::WireId, window);
}
const FONTOPTIONS& terminalIdFormat(int32_t window) {
    return formatOf(store::TextFormatKind::TerminalId, window);
}

int32_t hScrollOf(int32_t window) {
    const int16_t* s = pick(windows().hScroll, window);
    // Scroll positions are stored in 16 bits and widened here, so callers can add and subtract
    // them as 32-bit values.
    return s ? *s : 0;
}

int32_t vScrollOf(int32_t window) {
    const int16_t* s = pick(windows().vScroll, window);
    return s ? *s : 0;
}

int32_t maxRungs() { return windows().diagramSize.MaxRungs; }
int32_t maxCols() { return windows().diagramSize.MaxCols; }
int32_t textBoxOutlines() { return windows().textBoxOutlines; }

const LADINDEX_PACKED* cellAt(int32_t rung, int32_t layer, int32_t col) {
    return store::diagram().cells.at(rung, layer, col);
}

const LADSYMBOL_PACKED* symbolOf(const LADINDEX_PACKED& cell) {
    return cell.SymbolPtr > 0 ? store::diagram().symbols.at(cell.SymbolPtr) : nullptr;
}

}  // namespace rungcore::render
