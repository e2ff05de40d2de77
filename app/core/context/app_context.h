#pragma once

// What every part of the program works with: the program's state, grouped
// by what it describes, the hooks through which the shell and the parts
// call each other, and the main window as the parts may use it. The shell's
// program object is the one context; parts take an AppContext& and include
// nothing of the shell.

#include "app/core/context/app_state.h"
#include "app/core/context/editing_hooks.h"
#include "app/core/context/interaction_state.h"
#include "app/core/context/print_state.h"
#include "app/core/context/shell_hooks.h"

namespace qv::app {

class ShellWindow;

class AppContext {
public:
    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
    virtual ~AppContext() = default;

    Settings settings;
    DocumentState document;
    EditingState editing;
    RunState run;
    SoundSessionState soundSession;
    ShellState shell;
    InteractionState interaction;
    PrintState print;
    EditingHooks editingHooks;
    ShellHooks shellHooks;

    // The main window; nullptr until start-up has built it.
    virtual ShellWindow* window() const = 0;

    // The document's two modified flags, in the engine: every edit marks
    // both, for the save question and the auto save alike, as the engine's
    // own edits do; a save, an opening or a new document clears both.
    void MarkDiagramModified();
    void ClearDiagramModified();
    // Both diagram windows drawn again (not while a new diagram is built).
    void Redraw();
};

}  // namespace qv::app
