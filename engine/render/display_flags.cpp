/*
 * Exposes display switches held in the shared window state. Text box outlines can be switched
 * here, the visibility and locks of the two layers can only be read, and the highlight slots are
 * read and written as three bytes each.
 */
#include "engine/rungcore/render_editing_aids.h"
#include "engine/store/window_state.h"

using rungcore::store::windows;

RUNGCORE_API void SETGLBDISPLAYOUTLINES(void) { windows().textBoxOutlines = 1; }
RUNGCORE_API void RESETGLBDISPLAYOUTLINES(void) { windows().textBoxOutlines = 0; }
RUNGCORE_API int32_t GETGLBDISPLAYOUTLINES(void) { return windows().textBoxOutlines; }
RUNGCORE_API int32_t GETGLBDISPLAYGRIDLAYER(void) { return windows().gridLayerShown; }
RUNGCORE_API int32_t GETGLBDISPLAYDRAWINGLAYER(void) { return windows().drawingLayerShown; }
RUNGCORE_API int32_t GETGLBDISPLAYGRIDLAYERLOCK(void) { return windows().gridLayerLocked; }
RUNGCORE_API int32_t GETGLBDISPLAYDRAWINGLAYERLOCK(void) { return windows().drawingLayerLocked; }

namespace {

// The result can be null; setters then do nothing and getters return 0, so a 0 does not prove that
// the slot exists.
std::array<uint8_t, 3>* slotOf(int32_t slot) {
    return rungcore::store::pick(windows().highlightSlots, slot);
}

}  // namespace

// A slot holds its group in 16 bits and its type in 8.
RUNGCORE_API void SETGLBHIGHLIGHTGROUPPTR(int32_t slot, int32_t group) {
    // Low byte first: group 300 is stored as 0x2C, 0x01.
    if (auto* s = slotOf(slot)) {
        (*s)[0] = static_cast<uint8_t>(group & 0xFF);
        (*s)[1] = static_cast<uint8_t>((group >> 8) & 0xFF);
    }
}

RUNGCORE_API int32_t GETGLBHIGHLIGHTGROUPPTR(int32_t slot) {
    const auto* s = slotOf(slot);
    // The cast restores the sign, so -1 survives the round trip, but 40000 comes back as -25536.
    return s ? static_cast<int16_t>((*s)[0] | ((*s)[1] << 8)) : 0;
}

RUNGCORE_API void SETGLBHIGHLIGHTGROUPTYPES(int32_t slot, int32_t type) {
    if (auto* s = slotOf(slot)) (*s)[2] = static_cast<uint8_t>(type & 0xFF);
}

RUNGCORE_API int32_t GETGLBHIGHLIGHTGROUPTYPES(int32_t slot) {
    const auto* s = slotOf(slot);
    return s ? (*s)[2] : 0;
}
