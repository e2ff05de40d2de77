#pragma once

// Windows-style paths as the program's files and settings store them: a
// backslash as separator and an optional drive ("C:") in front.

#include <string>

namespace qv::app {

struct PathParts {
    std::string Drive;     // "C:" or empty
    std::string Folder;    // "\Work\Sub\" or empty
    std::string FileName;  // "file.lad"
};

// Joins folder and name with one backslash; a folder ending in a colon
// gets none (C: + a.lad = C:a.lad).
std::string CombinePath(const std::string& folder, const std::string& name);
PathParts SplitPath(const std::string& path);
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

// Leading and trailing blanks removed.
std::string TrimBlanks(const std::string& text);
std::string ToUpperAscii(std::string text);

}  // namespace qv::app
