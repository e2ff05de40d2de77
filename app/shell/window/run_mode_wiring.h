#pragma once

namespace qv::app {

class Application;

// Connects run mode (the power switch, its log and panel-button windows)
// to the shell: the Run menu and the tool-bar buttons reach it through the
// editing hooks, and it reaches the hover, the tool bar and the editor
// through its own hooks. Called once the main window and the run
// interface exist.
void ConnectRunMode(Application& app);

}  // namespace qv::app
