/*
 * Decides which windows take part in drawing. The drawing functions here have empty bodies and
 * showStatusText returns false, so SHOWREMAININGDELAY and SHOWCOUNTERCOUNTVALUE report 0.
 */
#include "engine/sim/sim_display.h"

#include "engine/store/window_state.h"

namespace rungcore::sim {

std::vector<int32_t> activeWindows() {
    const store::WindowState& state = store::windows();
    std::vector<int32_t> result;
    for (int32_t w = 0; w <= 1; ++w) {
        // Without a split screen, window 1 stays out even if its back buffer is registered.
        if (w == 1 && state.splitScreenType == 0) continue;
        if (state.backBuffers[static_cast<size_t>(w)].hDC != 0) result.push_back(w);
    }
    return result;
}

void redrawSymbolInWindow(int32_t, int32_t, int32_t, int32_t) {}
void repaintChangedPowerFlow(int32_t) {}
void repaintTestSpots(int32_t, int32_t, int32_t, int32_t, const int32_t (&)[6], bool, bool) {}
bool showStatusText(int32_t, int32_t, int32_t, int32_t, const std::string&, int32_t) { return false; }
void eraseStatusBox(int32_t, int32_t, int32_t, int32_t) {}
void redrawSymbolStatus(int32_t) {}
void refreshAllScreens() {}

}  // namespace rungcore::sim
