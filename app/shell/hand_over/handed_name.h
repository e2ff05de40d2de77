#pragma once

// The file a second start was named, as the running program, started in
// another folder, finds it.

#include <string>

namespace qv::app {

// The name, blanks trimmed, made whole from the folder this program was
// started in; its "." and ".." steps are left out where that leads to the
// same folder (past a link it may not). Empty stays empty.
std::string HandedFileName(const std::string& named);

}  // namespace qv::app
