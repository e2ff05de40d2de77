/*
 * Copies a stored slot picture onto a device context, or draws nothing when the picture or either
 * context is missing.
 */
#include "engine/render/slot_pictures.h"

#include "engine/render/render_access.h"
#include "engine/store/window_state.h"

namespace rungcore::render {

void drawSlotPicture(int32_t hDC, int32_t slot, const RUNGCORE_RECT& box) {
    const BITMAPOBJECT* bitmap = store::windows().pictureSlots.at(slot);
    DeviceContext* target = dcOf(hDC);
    DeviceContext* source = bitmap ? dcOf(bitmap->hDC) : nullptr;
    // The edges belong to the box: Left 10 to Right 19 copies 10 pixels.
    if (target && source)
        target->bitBlt(box.Left, box.Top, box.Right - box.Left + 1, box.Bottom - box.Top + 1, source, 0, 0,
                       qv::gfx::BlitOp::SourceCopy);
}

}  // namespace rungcore::render
