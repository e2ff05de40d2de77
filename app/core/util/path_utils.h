#pragma once

// Names and paths as the program's files and settings store them; both
// separators are taken, with an optional drive ("C:") in front.

#include <string>

#include "app/core/util/fixed_text.h"
#include "app/core/util/path_text.h"
// IsValidFileName, IsAllowedFileNameChar and MakeIdentifier.
#include "app/core/util/library_file_names.h"

namespace qv::app {

// The parts SplitPath gives, one at a time; the name trimmed.
std::string GetDriveOfPath(const std::string& path);
std::string GetFolderOfPath(const std::string& path);
std::string GetFileNameOfPath(const std::string& path);

}  // namespace qv::app
