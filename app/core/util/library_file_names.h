#pragma once

// The rules for a library file name the user types.

#include <string>

namespace qv::app {

// False for control characters and " * / : < > ? \ | and a few codes of
// the Windows-1252 set that name nothing.
bool IsAllowedFileNameChar(unsigned char c);
// Trimmed: not empty, shorter than 256 characters, every character allowed.
bool IsValidFileName(const std::string& name);
// A file name proposed from a description: capitals, blanks to
// underscores, only _ 0-9 @ A-Z, at most 8 characters.
std::string MakeIdentifier(const std::string& text);

}  // namespace qv::app
