#pragma once

// What the program says of a file it cannot read: one that is damaged and
// one that is there but empty; and of a file it may not write. Paths are
// shown as the file system has them.

#include <string>

namespace qv::app {

// A file whose bytes do not make what it should hold; `kind` names it
// ("ladder diagram", "legend", "template").
std::string DamagedFileMessage(const std::string& path, const std::string& kind);

// A file that is there but holds nothing.
std::string EmptyFileMessage(const std::string& path);

// "The file '<path>' cannot be written: <the system's reason>." A save
// refused by the rights of a file or its folder (errno `error`).
std::string CannotWriteMessage(const std::string& path, int error);

// True when the path names a regular file of length 0.
bool IsEmptyFile(const std::string& path);

}  // namespace qv::app
