#pragma once

// The two modified flags as they stand, for a step that may mark the
// document changed yet leave it as it was (a refused conversion, a dialog
// cancelled).

namespace qv::app {

struct ModifiedFlags {
    bool Diagram = false;   // the save question's
    bool AutoSave = false;  // the auto save's
};

ModifiedFlags CurrentModifiedFlags();

// Saved, opened or new: nothing for the save question nor the auto save.
void ClearModifiedFlags();

// Clears again each flag that was clear; a flag that was set stays set.
void PutBackModifiedFlags(const ModifiedFlags& before);

}  // namespace qv::app
