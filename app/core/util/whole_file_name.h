#pragma once

// A file's name as it reaches the program from outside (the command line, a
// file manager's start, a second start's hand-over), made whole where it was
// given: the document keeps a folder of its own, Save writes that very file,
// and the recent files find it from any folder a later start is started in.

#include <string>

namespace qv::app {

// The name made whole from the folder this program was started in; its "."
// and ".." steps are left out where that leads to the same folder (past a
// link it may not). Links are not resolved: a name through a link keeps the
// link. Every other byte stays as it is. Empty stays empty.
std::string WholeFileName(const std::string& name);

}  // namespace qv::app
