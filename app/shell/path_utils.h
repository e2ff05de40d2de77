#pragma once

// Names and paths as the program's files and settings store them; both
// separators are taken, with an optional drive ("C:") in front.

#include <cstdint>
#include <string>

#include "app/files/fixed_text.h"
#include "app/files/path_text.h"

namespace qv::app {

// The parts SplitPath gives, one at a time; the name trimmed.
std::string GetDriveOfPath(const std::string& path);
std::string GetFolderOfPath(const std::string& path);
std::string GetFileNameOfPath(const std::string& path);

// A name the file dialogs accept: not empty, under 256 characters, none of
// the reserved characters.
bool IsValidFileName(const std::string& name);
int32_t IsAllowedFileNameChar(unsigned char c);

// A library file name proposed from a description: at most 8 of A..Z,
// 0..9, @ and _, blanks turned into underscores.
std::string MakeIdentifier(const std::string& text);

std::string ToUpperAscii(std::string text);

}  // namespace qv::app
