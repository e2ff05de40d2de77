/*
 * Exports the cell geometry to callers that pass their records by pointer. The corner functions
 * return one coordinate each: left and top come from the shared geometry, right and bottom add the
 * symbol size to them. The box functions write through an output pointer. Those that start from a
 * symbol box, such as the one GETSYMBOLBOXXY fills, give their result in the coordinates of that
 * box.
 */
#include "engine/render/cell_geometry.h"
#include "engine/render/or_zero.h"
#include "engine/rungcore/render_geometry.h"

using namespace rungcore::render;

RUNGCORE_API int32_t GETSYMBOLLC(const DISPLAY* display, const SYMBOLSIZE* size, int32_t col,
                                 int32_t layer) {
    return symbolLeft(orZero(display), orZero(size), col, layer);
}

RUNGCORE_API int32_t GETSYMBOLRC(const DISPLAY* display, const SYMBOLSIZE* size, int32_t col,
                                 int32_t layer) {
    // The right edge is the last pixel inside the symbol: left 100 with size 40 gives 139. The sum
    // is made in 64 bits so that it cannot overflow before wrap32 brings it back to 32.
    return wrap32(static_cast<int64_t>(GETSYMBOLLC(display, size, col, layer)) +
                  orZero(size).Size - 1);
}

RUNGCORE_API int32_t GETSYMBOLUR(const DISPLAY* display, const SYMBOLSIZE* size, int32_t rung,
                                 int32_t layer) {
    return symbolTop(orZero(display), orZero(size), rung, layer);
}

RUNGCORE_API int32_t GETSYMBOLLR(const DISPLAY* display, const SYMBOLSIZE* size, int32_t rung,
                                 int32_t layer) {
    // Inclusive like the right edge: top 60 with size 40 gives 99.
    return wrap32(static_cast<int64_t>(GETSYMBOLUR(display, size, rung, layer)) +
                  orZero(size).Size - 1);
}

RUNGCORE_API void GETSYMBOLBOXXY(const DISPLAY* display, const SYMBOLSIZE* size, int32_t rung,
                                 int32_t layer, int32_t col, RUNGCORE_RECT* box, int32_t xScroll,
                                 int32_t yScroll) {
    if (box) *box = symbolBox(orZero(display), orZero(size), rung, layer, col, xScroll, yScroll);
}

RUNGCORE_API void GETDESCBOXXYFROMSYMXY(const FONTOPTIONS* format, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* box) {
    // A null among the three pointers leaves the output as it was.
    if (format && symbolBox && box) *box = descriptionBox(*format, layer, *symbolBox);
}

RUNGCORE_API void GETLTBOXIDXYFROMSYMXY(const FONTOPTIONS* format, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* box) {
    if (format && symbolBox && box) *box = ltIdBox(*format, layer, *symbolBox);
}

RUNGCORE_API void GETRBBOXIDXYFROMSYMXY(const FONTOPTIONS* format, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* box) {
    if (format && symbolBox && box) *box = rbIdBox(*format, layer, *symbolBox);
}

RUNGCORE_API void GETLINEXYFROMSYMXY(const SYMBOLSIZE* size, int32_t layer, int32_t rbFlag,
                                     const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* line,
                                     int32_t halfWidth) {
    // The size record is not among the tested pointers because it passes through orZero.
    if (symbolBox && line) *line = lineBox(orZero(size), layer, rbFlag != 0, *symbolBox, halfWidth);
}

RUNGCORE_API void GETXOVERXYFROMSYMXY(const SYMBOLSIZE* size, int32_t boxSize,
                                      const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* box) {
    if (symbolBox && box) *box = crossoverBox(orZero(size), boxSize, *symbolBox);
}
