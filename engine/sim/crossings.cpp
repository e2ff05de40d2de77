/*
 * Decides whether lines crossing at a grid point stay apart, by using the point's stored mark to
 * pick a crossover kind from the window settings.
 */
#include "engine/sim/crossings.h"

#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

namespace rungcore::sim {

bool isSeparatedCrossing(int32_t rung, int32_t col) {
    if (CELLINTERSECTRB(rung, 1, col) != 4) return false;
    const uint8_t mark = store::diagram().crossovers.get(rung, col);
    const XOVER_STORE& settings = store::windows().xover;
    // A mark beyond the table answers false before it can index Selection.
    if (mark >= sizeof settings.Selection) return false;
    const int32_t kind = settings.Selection[mark];
    return kind == XOVER_JOG_HORIZONTAL || kind == XOVER_JOG_VERTICAL || kind == XOVER_GAP;
}

}  // namespace rungcore::sim
