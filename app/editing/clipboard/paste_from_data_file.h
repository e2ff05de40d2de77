#pragma once

// Paste, Insert Template and a new diagram's default template: a clipboard
// or template file put into the open document.

#include <cstdint>
#include <string>

namespace qv::app {

class AppContext;

// expectedKind 5 (clipboard) or 7 (template). Start rung and column of 1
// or more are the first place tried, 0 the first visible cell. keepSelected
// leaves what was pasted selected and scrolls to it; templateWording picks
// the template forms of two messages. Result: 2 cells, 1 drawing objects,
// 3 both, 0 nothing placed, -1 failure (the clipboard is then emptied).
int32_t PasteFromDataFile(AppContext& app, const std::string& path, int32_t expectedKind, int32_t startRung,
                          int32_t startCol, int32_t keepSelected, int32_t templateWording);

// The Edit menu's Paste: the clipboard file of the work folder at the first
// visible cell, kept selected, copy wording.
int32_t PasteClipboardFile(AppContext& app);

}  // namespace qv::app
