#pragma once

// Paths as the program's texts hold them. Stored names may use '\' as the
// separator; both '\' and '/' are taken as one.

#include <string>

namespace qv::app {

struct PathParts {
    std::string Drive;   // "C:" when the path has one, else empty
    std::string Folder;  // up to and including the last separator
    std::string Name;    // after the last separator
};

PathParts SplitPath(const std::string& path);

// The two joined as they stand (blanks kept) with exactly one separator: none added after a
// folder ending in a separator or a colon, a leading separator of the name
// dropped. The separator added is '/'.
std::string CombinePath(const std::string& folder, const std::string& name);

}  // namespace qv::app
