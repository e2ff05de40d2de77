#pragma once

// What the drop of a gesture held on a pane would do to the diagram's file,
// told before it ends: a command asks it to decide whether it has anything
// to act on once the gesture is dropped for it.

#include <cstdint>

namespace qv::app {

struct HeldDropOutlook {
    bool Holds = false;        // a gesture holds part of the document
    bool ChangesFile = false;  // its drop changes what the file keeps
    int32_t UndoCode = 0;      // the undo step that change becomes (0: none, Undo emptied)
};

}  // namespace qv::app
