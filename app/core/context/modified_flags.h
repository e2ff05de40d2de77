#pragma once

// The two modified flags as they stand, for a step that may mark the
// document changed yet leave it as it was (a refused conversion, a dialog
// cancelled).

#include <cstdint>

namespace qv::app {

struct ModifiedFlags {
    bool Diagram = false;    // the save question's
    bool AutoSave = false;   // the auto save's
    uint64_t AutoSaves = 0;  // the auto saves written when they were taken
};

ModifiedFlags CurrentModifiedFlags();

// Saved, opened or new: nothing for the save question nor the auto save.
void ClearModifiedFlags();

// Clears again each flag that was clear; a flag that was set stays set.
// Where an auto save was written since the flags were taken, its copy may
// hold what is being put back: the auto save is due again, at once.
void PutBackModifiedFlags(const ModifiedFlags& before);

// The auto save writes its copy of the document as it stands.
void NoteAutoSaveWritten();
// True while the auto save's copy may hold a change put back since it was
// written: the next auto save does not wait for its interval.
bool AutoSaveDueAtOnce();

}  // namespace qv::app
