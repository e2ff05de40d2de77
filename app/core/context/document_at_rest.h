#pragma once

// The document at rest: what every write keeps and every replacement may
// drop. A gesture on a pane changes the diagram step by step (a cell dragged
// is lifted out of the drawing, a transformer's power points follow at the
// drop, a drawing object is held out of it), and what is being typed is not
// stored yet; a window's live changes wait for its answer.

namespace qv::app {

class AppContext;

// True when nothing holds the document half-way: no gesture on a pane under
// way, no window's changes waiting for its answer. What waits for the rest
// (the auto save, a second start's hand-over) asks this.
bool DocumentAtRest(const AppContext& app);

// For what cannot wait (the user's save, the save question before a
// document is replaced or the program ends, the system's end): a gesture on
// a pane ends where the pointer left it, as a release it never sees ends
// it, and what is being typed is stored. The release that comes later finds
// nothing to end, whatever document is open then.
void BringDocumentToRest(AppContext& app);

// For every command of the main window (its menus, keys, tool bar and
// switches): what holds part of the document on its way ends first where the
// pointer stands, as its release would end it, and what is being typed is
// stored, so the command acts on the document at rest and the release that
// comes later finds nothing to end. A band goes on: a command that ends its
// tool ends it without an object, as it always did.
void BringDocumentToRestForCommand(AppContext& app);

}  // namespace qv::app
