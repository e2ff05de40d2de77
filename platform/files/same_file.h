#pragma once

// Whether two looks at the file system (stat, fstat) saw one file: the
// same file system and the same number on it, whatever names led there.

#include <sys/stat.h>

namespace qv {

inline bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace qv
