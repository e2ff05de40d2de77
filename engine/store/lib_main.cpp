#include "engine/rungcore/record_exports.h"
#include "engine/sim/sim_state.h"
#include "engine/store/attach_state.h"

RUNGCORE_API int32_t LIBMAIN(int32_t /*instance*/, int32_t reason, int32_t /*reserved*/) {
    constexpr int32_t kProcessAttach = 1;
    if (reason != kProcessAttach) return 0;
    rungcore::store::initializeAttachState();
    rungcore::sim::resetSimulationState();
    return 1;
}

namespace {
// The loader runs this once, before the program's first call.
__attribute__((constructor)) void attachLibrary() { LIBMAIN(0, 1, 0); }
}  // namespace
