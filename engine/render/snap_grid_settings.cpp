/*
 * Holds the snap grid's settings in the shared window state: spacing, visibility, snapping,
 * colour, and for each of two windows a dot bitmap, its mask and their size. Spacing is stored
 * without zoom and scaled on reading. Bitmap records are copied in and out as plain handles, so
 * the state and its callers refer to the same graphics objects until DELETESNAPGRIDBITMAP releases
 * them.
 */
#include "engine/render/rounding.h"
#include "engine/rungcore/render_editing_aids.h"
#include "engine/store/window_state.h"
#include "platform/gfx/gfx_handles.h"

using rungcore::render::zoomed;
using rungcore::store::pick;
using rungcore::store::windows;

RUNGCORE_API void SETSNAPGRIDVALUESTRUCTURE(const SNAPGRIDVALUE* spacing) {
    // A null structure leaves the spacing as it was.
    if (spacing) windows().snapSpacing = {spacing->X, spacing->Y};
}

RUNGCORE_API void SETSNAPGRIDVALUEX(int32_t value) { windows().snapSpacing[0] = value; }
RUNGCORE_API void SETSNAPGRIDVALUEY(int32_t value) { windows().snapSpacing[1] = value; }
// Returns the zoomed spacing, while the setter takes the unzoomed one; storing a value read here
// would apply the zoom twice.
RUNGCORE_API int32_t GETSNAPGRIDVALUEX(float zoom) { return zoomed(zoom, windows().snapSpacing[0]); }
RUNGCORE_API int32_t GETSNAPGRIDVALUEY(float zoom) { return zoomed(zoom, windows().snapSpacing[1]); }

RUNGCORE_API void GETSNAPGRIDVALUESTRUCTURE(SNAPGRIDVALUE* spacing, float zoom) {
    if (spacing) *spacing = {GETSNAPGRIDVALUEX(zoom), GETSNAPGRIDVALUEY(zoom)};
}

RUNGCORE_API void SETSNAPGRIDVISIBLE(int32_t flag) { windows().snapVisible = flag; }
RUNGCORE_API int32_t GETSNAPGRIDVISIBLE(void) { return windows().snapVisible; }

// Snapping off also hides the grid; turning it on again leaves it hidden.
RUNGCORE_API void SETSNAPGRIDENABLED(int32_t flag) {
    windows().snapEnabled = flag;
    if (flag == 0) windows().snapVisible = 0;
}

RUNGCORE_API int32_t GETSNAPGRIDENABLED(void) { return windows().snapEnabled; }
RUNGCORE_API void SETSNAPGRIDCOLOR(int32_t colour) { windows().snapColour = colour; }
RUNGCORE_API int32_t GETSNAPGRIDCOLOR(void) { return windows().snapColour; }

namespace {

// Replaces the record only and releases nothing: handles the slot still holds have to go through
// DELETESNAPGRIDBITMAP first. An unknown window or a null bitmap changes nothing.
void copyIn(std::array<BITMAPOBJECT, 2>& slots, int32_t window, const BITMAPOBJECT* bitmap) {
    if (BITMAPOBJECT* slot = pick(slots, window); slot && bitmap) *slot = *bitmap;
}

// For an unknown window the caller gets an empty record rather than its old contents.
void copyOut(std::array<BITMAPOBJECT, 2>& slots, int32_t window, BITMAPOBJECT* bitmap) {
    if (!bitmap) return;
    const BITMAPOBJECT* slot = pick(slots, window);
    *bitmap = slot ? *slot : BITMAPOBJECT{};
}

// Gives the device context its old selection back, then deletes it and the
// bitmap.
void release(BITMAPOBJECT& bitmap) {
    // The order matters: a bitmap cannot be deleted properly while it is selected into a device
    // context, so the old object goes back in first.
    qv::gfx::selectBitmap(bitmap.hDC, bitmap.hOldObject);
    qv::gfx::deleteObject(bitmap.hDC);
    qv::gfx::deleteObject(bitmap.hBitmap);
    // Emptying the record keeps the dead handles from being handed out or released again.
    bitmap = BITMAPOBJECT{};
}

}  // namespace

RUNGCORE_API void SETSNAPGRIDBITMAPSTRUCTURE(int32_t window, const BITMAPOBJECT* bitmap) {
    copyIn(windows().snapGridBitmap, window, bitmap);
}

RUNGCORE_API void GETSNAPGRIDBITMAPSTRUCTURE(int32_t window, BITMAPOBJECT* bitmap) {
    copyOut(windows().snapGridBitmap, window, bitmap);
}

RUNGCORE_API void SETSNAPGRIDBITMAPMASKSTRUCTURE(int32_t window, const BITMAPOBJECT* bitmap) {
    copyIn(windows().snapGridMask, window, bitmap);
}

RUNGCORE_API void GETSNAPGRIDBITMAPMASKSTRUCTURE(int32_t window, BITMAPOBJECT* bitmap) {
    copyOut(windows().snapGridMask, window, bitmap);
}

RUNGCORE_API int32_t GETSNAPGRIDBITMAPHDC(int32_t window) {
    const BITMAPOBJECT* slot = pick(windows().snapGridBitmap, window);
    return slot ? slot->hDC : 0;
}

RUNGCORE_API int32_t GETSNAPGRIDBITMAPMASKHDC(int32_t window) {
    const BITMAPOBJECT* slot = pick(windows().snapGridMask, window);
    return slot ? slot->hDC : 0;
}

// Kept in the order height, width.
RUNGCORE_API void SETSNAPGRIDBITMAPSIZESTRUCTURE(int32_t window, int32_t width, int32_t height) {
    if (auto* size = pick(windows().snapGridBitmapSize, window)) *size = {height, width};
}

RUNGCORE_API int32_t GETSNAPGRIDBITMAPWIDTH(int32_t window) {
    // Element 1 is the width, matching the order in which the setter stores the pair.
    const auto* size = pick(windows().snapGridBitmapSize, window);
    return size ? (*size)[1] : 0;
}

RUNGCORE_API int32_t GETSNAPGRIDBITMAPHEIGHT(int32_t window) {
    const auto* size = pick(windows().snapGridBitmapSize, window);
    return size ? (*size)[0] : 0;
}

RUNGCORE_API void DELETESNAPGRIDBITMAP(int32_t window) {
    BITMAPOBJECT* dots = pick(windows().snapGridBitmap, window);
    BITMAPOBJECT* mask = pick(windows().snapGridMask, window);
    // Both slots are looked up before anything is released, so the dots and the mask go together
    // or not at all.
    if (!dots || !mask) return;
    release(*dots);
    release(*mask);
}
