#pragma once

// The file a second start was named, as the running program, started in
// another folder, finds it.

#include <string>

namespace qv::app {

// The name as the command line gave it (the name a first start opens), made
// whole from the folder this program was started in; its "." and ".." steps
// are left out where that leads to the same folder (past a link it may
// not). Every other byte stays as it is. Empty stays empty.
std::string HandedFileName(const std::string& name);

}  // namespace qv::app
