#pragma once

// The tool windows the shell itself can show: the symbol library window,
// made at start-up and kept while hidden; and the tool windows that go with
// a document or with the program.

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

// A new or opened document (made new, opened, handed over by a second
// start): the drawing tool chosen for the old one ends, its button let up
// and its zoom window disarmed, and the drawing tool options window, which
// showed that tool or the old document's objects, closes with it (the next
// selection shows it again, as its placement says).
void CloseDocumentTools(Application& app);

// The end of the run: every window of the program but the main window is
// hidden.
void HideEveryOtherWindow(Application& app);

}  // namespace qv::app
