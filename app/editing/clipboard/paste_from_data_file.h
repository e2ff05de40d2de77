#pragma once

// Paste, Insert Template and a new diagram's default template: a clipboard
// or template file put into the open document.

#include <cstdint>
#include <string>

#include "app/core/context/editing_hooks.h"

namespace qv::app {

class AppContext;

// expectedKind 5 (clipboard) or 7 (template). Start rung and column of 1
// or more are the first place tried, 0 the first visible cell. keepSelected
// leaves what was pasted selected and scrolls to it; templateWording picks
// the template forms of two messages. Result: 2 cells, 1 drawing objects,
// 3 both, 0 nothing placed, -1 failure (the clipboard is then emptied).
// The file is read, room found for its block and what it brings held to
// the counts a diagram file keeps first; what is then placed is the edit of
// `undoCode` (RunEdit, the diagram marked when anything was placed), or no
// edit with kPasteIsNoEdit. A paste refused before anything is placed is no
// edit either.
int32_t PasteFromDataFile(AppContext& app, const std::string& path, int32_t expectedKind, int32_t startRung,
                          int32_t startCol, int32_t keepSelected, int32_t templateWording,
                          int32_t undoCode = kPasteIsNoEdit);

// The Edit menu's Paste: the clipboard file of the work folder at the first
// visible cell, kept selected, copy wording, its undo step Paste's.
int32_t PasteClipboardFile(AppContext& app);

}  // namespace qv::app
