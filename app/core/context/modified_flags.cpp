#include "app/core/context/modified_flags.h"

#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Beside the engine's two flags, which are the process's as well.
uint64_t autoSavesWritten = 0;
bool dueAtOnce = false;

}  // namespace

ModifiedFlags CurrentModifiedFlags() {
    return {ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, GETAUTOSAVEDIAGRAMMODIFIEDFLAG() != 0, autoSavesWritten};
}

void ClearModifiedFlags() {
    ACCESSDIAGRAMMODIFIEDFLAG(0);
    RESETAUTOSAVEDIAGRAMMODIFIEDFLAG();
    dueAtOnce = false;
}

void PutBackModifiedFlags(const ModifiedFlags& before) {
    if (!before.Diagram) ACCESSDIAGRAMMODIFIEDFLAG(0);
    if (before.AutoSaves != autoSavesWritten) {
        // Written meanwhile, the copy holds the change that goes: a crash
        // must not bring it back.
        SETAUTOSAVEDIAGRAMMODIFIEDFLAG();
        dueAtOnce = true;
    } else if (!before.AutoSave) {
        RESETAUTOSAVEDIAGRAMMODIFIEDFLAG();
    }
}

void NoteAutoSaveWritten() {
    ++autoSavesWritten;
    dueAtOnce = false;
}

bool AutoSaveDueAtOnce() { return dueAtOnce; }

}  // namespace qv::app
