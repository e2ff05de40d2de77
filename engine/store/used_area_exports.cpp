/*
 * Sizes rungUsage by the stored diagram size's MaxRungs, which must be set first.
 */
#include "engine/rungcore/store_arrays.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

RUNGCORE_API void SIZERUNGUSAGEARRAY(void) {
    rungcore::store::diagram().rungUsage.size(rungcore::store::windows().diagramSize.MaxRungs);
}
