/*
 * Hands out single parts of SplitPath's result; blanks are trimmed from the file name alone, not
 * the folder.
 */
#include "app/core/util/path_utils.h"

namespace qv::app {

std::string GetDriveOfPath(const std::string& path) { return SplitPath(path).Drive; }
std::string GetFolderOfPath(const std::string& path) { return SplitPath(path).Folder; }
std::string GetFileNameOfPath(const std::string& path) { return TrimBlanks(SplitPath(path).Name); }

}  // namespace qv::app
