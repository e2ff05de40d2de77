#pragma once

// The symbol editor's frame and connection-point names, read from
// "SYMEDIT.DAT" in the data folder when the editor opens.

#include <filesystem>

#include "app/symbols/library/editor_names_file.h"

namespace qv::app {

// Reads the names. A file with a wrong check value gives its message and
// no frame names, the point names as read, and still true. False, after a
// message, when the file cannot be read at all.
bool LoadEditorNames(const std::filesystem::path& folder, SymbolEditorNames& names);

}  // namespace qv::app
