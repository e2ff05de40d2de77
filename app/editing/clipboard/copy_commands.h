#pragma once

// Copy, Cut's copy and Save As Template: the selection written to the
// clipboard file or to a template file.

#include <cstdint>
#include <string>

#include "app/core/util/file_header.h"

namespace qv::app {

class AppContext;

// Writes the selection (highlighted block and drawing objects of status 1
// or 2) to `path` behind `header`. The `ClipboardKind` written (0 nothing
// selected: only the fixed part is written), -1 when the file could not be
// written, -3 when its save was refused and the reason told (a link, the
// rights: refused_links.h) (ClipboardContent then 0 and Paste disabled), -2
// when a power-point set is only partly selected (nothing touched). The file is replaced
// whole or not at all.
int32_t WriteCopyDataFile(AppContext& app, const std::string& path, const FileHeader& header,
                          const std::string& description);

// Copy (Edit 3, and the first half of Cut): the clipboard file in the work
// folder. The kind copied, 0 when nothing was or the writer failed; Paste is
// enabled exactly when it is above 0.
int32_t CopySelectionToClipboardFile(AppContext& app);

// Save As Template after its dialog: 0, or -1 on an unexpected error.
int32_t SaveSelectionAsTemplate(AppContext& app, const std::string& path, const std::string& description);

}  // namespace qv::app
