#pragma once

// Two programs may have the same document open. Before a save writes over
// the document's file it looks whether another program saved that file
// since this one read or wrote it, and then asks instead of silently
// replacing the other program's work. A change of the file's metadata
// alone (its mode, a link, an extended attribute) is none: there the bytes
// decide. A file that does not hold the document (after a new document, the
// file the name still points to) is not replaced unasked either.

#include <string>

#include "app/core/context/diagram_file_state.h"

namespace qv::app {

// A file as this program found it: its stamp, taken before its bytes were
// read, and their digest; none where they are not known (a save then asks
// about a file whose change time alone moved).
struct FileLook {
    FileStamp Stamp;
    std::string Digest;
};

// Looks at the file at `path` now: its stamp, and the digest of the bytes
// this program read from it or wrote to it while it stood so. The file is
// not read: its bytes were digested when they were in hand.
FileLook LookAtFile(const std::string& path);
// The same for the file that stood as `before` (its stamp before this
// program read it).
FileLook LookAtFileAsRead(const std::string& path, const FileStamp& before);

// Remembers the file at `path` as `look` found it, after the document was
// read from it or written to it. The stamp is the one from before the read,
// so that another program's save during or after the read is seen; the
// bytes are known as the document's only where the file still stands as
// the look found it.
void RememberDocumentFile(DiagramFileState& file, const std::string& path, const FileLook& look);
// The document no longer is what its file holds (a new one, a recovered
// copy). The file stays known as this program last saw it, so that a save
// over it still sees another program's change.
void ForgetDocumentFile(DiagramFileState& file);

// The stamp of a file at `path` that a save may replace without a question:
// the document's own file as this program left it; none elsewhere, where
// only a missing file may be written unasked.
FileStamp ReplaceableStamp(const DiagramFileState& file, const std::string& path);

// Whether the document's own file at `path`, now standing as `now`, still
// holds the bytes this program last read or wrote although its stamp
// moved: only its change time moved (its mode, links or extended
// attributes were set) and the bytes are the same. A write that kept the
// size and set the time back holds other bytes.
bool HoldsTheDocumentsBytes(const DiagramFileState& file, const std::string& path, const FileStamp& now);

enum class ChangedFileAnswer { Overwrite, SaveUnderAnotherName, Cancel };

// Before writing the document over a file at `path` that is not the one
// ReplaceableStamp allows: tells why (another program saved the
// document's file, or the file holds another document) and gives the
// user's answer: replace it, save under another name, or cancel.
ChangedFileAnswer AskBeforeReplacing(const DiagramFileState& file, const std::string& path);

}  // namespace qv::app
