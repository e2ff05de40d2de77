#pragma once

// What the program says of a file it cannot read: one that is damaged and
// one that is there but empty. Paths are shown as the file system has them.

#include <string>

namespace qv::app {

// A file whose bytes do not make what it should hold; `kind` names it
// ("ladder diagram", "legend", "template").
std::string DamagedFileMessage(const std::string& path, const std::string& kind);

// A file that is there but holds nothing.
std::string EmptyFileMessage(const std::string& path);

// True when the path names a regular file of length 0.
bool IsEmptyFile(const std::string& path);

}  // namespace qv::app
