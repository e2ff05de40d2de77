#pragma once

// Whether two looks at the file system (stat, fstat) saw one file: the
// same file system and the same number on it, whatever names led there.

#include <sys/stat.h>

namespace qv {

inline bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path`, its links followed, leads to the file open at `fd`: what
// goes by the name (Qt, a socket's address) reaches what was opened.
inline bool leadsToOpened(const char* path, int fd) {
    struct stat named {}, opened {};
    return ::stat(path, &named) == 0 && ::fstat(fd, &opened) == 0 && sameFile(named, opened);
}

}  // namespace qv
