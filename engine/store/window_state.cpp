/*
 * Keeps one shared window state, built on first use and reset in place, so references to it stay
 * valid.
 */
#include "engine/store/window_state.h"

namespace rungcore::store {

WindowState& windows() {
    static WindowState state;
    return state;
}

void resetWindowState() {
    WindowState& state = windows();
    state = WindowState{};
    state.pictureSlots.size(9);
    state.xover.BoxSize[0] = 15;
    state.xover.BoxSize[1] = 15;
}

}  // namespace rungcore::store
