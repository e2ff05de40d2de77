#pragma once

// The tool windows the shell itself can show: the symbol library window,
// made at start-up and kept while hidden.

namespace qv::app {

class Application;

// Fills the symbol-library entries of the editing hooks unless something
// else filled them already.
void ConnectToolWindows(Application& app);

// The screen scheme changed: the main window's background and, at the next
// tick, the symbol library window follow it; both diagram windows redraw.
void ScreenSchemeChanged(Application& app);

// Start-up: the symbol library window made, hidden, at its placement with
// its library read, so that its symbol is the one a press places.
void PrepareSymbolLibraryWindow(Application& app);

}  // namespace qv::app
