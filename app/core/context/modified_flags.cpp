#include "app/core/context/modified_flags.h"

#include "engine/rungcore.h"

namespace qv::app {

ModifiedFlags CurrentModifiedFlags() {
    return {ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, GETAUTOSAVEDIAGRAMMODIFIEDFLAG() != 0};
}

void ClearModifiedFlags() { PutBackModifiedFlags({}); }

void PutBackModifiedFlags(const ModifiedFlags& before) {
    if (!before.Diagram) ACCESSDIAGRAMMODIFIEDFLAG(0);
    if (!before.AutoSave) RESETAUTOSAVEDIAGRAMMODIFIEDFLAG();
}

}  // namespace qv::app
