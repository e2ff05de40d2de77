#pragma once

// Two programs may have the same document open. Before a save writes over
// the document's file it looks whether another program saved that file
// since this one read or wrote it, and then asks instead of silently
// replacing the other program's work.

#include <string>

#include "app/core/context/diagram_file_state.h"

namespace qv::app {

// Remembers the file at `path` as it now stands on disk, after the document
// was read from it or written to it.
void RememberDocumentFile(DiagramFileState& file, const std::string& path);
// The document has no file of its own any more (a new one, a recovered copy).
void ForgetDocumentFile(DiagramFileState& file);

enum class ChangedFileAnswer { Overwrite, SaveUnderAnotherName, Cancel };

// Before writing the document over `path`: Overwrite when the file is as
// this program left it (or gone, or never read by it); otherwise the user's
// answer to the question: replace it, save under another name, or cancel.
ChangedFileAnswer AskWhenChangedOnDisk(const DiagramFileState& file, const std::string& path);

}  // namespace qv::app
