#pragma once

// Two programs may have the same document open. Before a save writes over
// the document's file it looks whether another program saved that file
// since this one read or wrote it, and then asks instead of silently
// replacing the other program's work. A file that does not hold the
// document (after a new document, the file the name still points to) is
// not replaced unasked either.

#include <string>

#include "app/core/context/diagram_file_state.h"

namespace qv::app {

// Remembers the file at `path` as it now stands on disk, after the document
// was read from it or written to it.
void RememberDocumentFile(DiagramFileState& file, const std::string& path);
// The document no longer is what its file holds (a new one, a recovered
// copy). The file stays known as this program last saw it, so that a save
// over it still sees another program's change.
void ForgetDocumentFile(DiagramFileState& file);

// The stamp of a file at `path` that a save may replace without a question:
// the document's own file as this program left it; none elsewhere, where
// only a missing file may be written unasked.
FileStamp ReplaceableStamp(const DiagramFileState& file, const std::string& path);

enum class ChangedFileAnswer { Overwrite, SaveUnderAnotherName, Cancel };

// Before writing the document over a file at `path` that is not the one
// ReplaceableStamp allows: tells why (another program saved the
// document's file, or the file holds another document) and gives the
// user's answer: replace it, save under another name, or cancel.
ChangedFileAnswer AskBeforeReplacing(const DiagramFileState& file, const std::string& path);

}  // namespace qv::app
