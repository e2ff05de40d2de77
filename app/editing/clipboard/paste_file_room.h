#pragma once

// Whether the diagram's file could keep what a paste or template brings:
// judged from the file read and the place found, before the edit begins,
// by the limits a save of the diagram holds it to.

namespace qv::app {

struct PasteJob;

// True when the diagram with what the job brings could still be saved;
// else false, the refusal told with the limit it would pass.
bool DiagramFileKeepsPaste(const PasteJob& job, bool templateWording);

}  // namespace qv::app
