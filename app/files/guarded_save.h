#pragma once

// A save of the document over a file, guarded: a file or folder the user
// may not write, a link on the way that the rule of links does not follow
// or that leads to no file, is told before anything is written, with the
// offer of another name (refused_links.h); a file that another program saved, or that holds another
// document, is not replaced unasked; and the last look at the file, the
// write and the new stamp stand under the file's lock (qv::FileLock), so
// that of two programs saving one file at the same moment the second sees
// the first one's file and asks. A lock file removed while the write runs
// holds the write back (kSaveLockLost, atomic_save.h); the save then looks
// again, asks where another program saved meanwhile, and writes anew under
// the lock taken again.

#include <functional>
#include <string>

#include "app/core/context/diagram_file_state.h"

namespace qv::app {

struct GuardedSave {
    // Save (true): the name the document goes by, whose file is checked as
    // above. Save As (false): a file the user has just chosen, and agreed
    // to replace, in the file dialog.
    bool checkFile = true;
    // The caller's own question, asked after the check and outside the lock
    // (the version question); false cancels. May be empty.
    std::function<bool()> confirm;
    // Writes the document; true when the file was written.
    std::function<bool()> write;
};

enum class GuardedSaveResult { Written, NotWritten, SaveUnderAnotherName, Cancelled };

// Saves over `path` as `save` says and remembers the written file's stamp.
// NotWritten: the writer failed (and reported it); SaveUnderAnotherName
// and Cancelled: the user's answer, nothing written.
GuardedSaveResult SaveGuarded(DiagramFileState& file, const std::string& path, const GuardedSave& save);

}  // namespace qv::app
