// The test button of a push-to-test indicator light: held while the
// light's run element holds 1.0; the light's test reads it in the pass.

#include "engine/rungcore/sim_control_heads.h"
#include "engine/rungcore/sim_pass.h"
#include "engine/rungcore/sim_run_arrays.h"
#include "engine/sim/run_arrays.h"
#include "engine/sim/sim_pass_state.h"

namespace {

using namespace rungcore::sim;

// The light's element, or null for a cell that is not in the array.
CircuitRun* testButtonOf(int32_t rung, int32_t layer, int32_t col) {
    const int32_t n = GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(kPushToTestIndicatorRunArray, rung,
                                                              layer, col);
    RunList* list = runArray(kPushToTestIndicatorRunArray);
    return n >= 1 && list ? list->at(n) : nullptr;
}

int32_t setButton(int32_t rung, int32_t layer, int32_t col, float from, float to) {
    CircuitRun* light = testButtonOf(rung, layer, col);
    if (!light || light->StartTime != from) return 0;
    light->StartTime = to;
    testAllFlag() = 1;
    TESTALL();
    return 1;
}

}  // namespace

RUNGCORE_API int32_t INDICATORPUSHTOTESTPRESSED(int32_t rung, int32_t layer, int32_t col) {
    return setButton(rung, layer, col, 0.0f, 1.0f);
}

RUNGCORE_API int32_t INDICATORPUSHTOTESTRELEASED(int32_t rung, int32_t layer, int32_t col) {
    return setButton(rung, layer, col, 1.0f, 0.0f);
}
