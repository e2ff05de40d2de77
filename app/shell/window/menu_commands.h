#pragma once

// The command procedures of the main menus. A command number is the one name
// of an action across the menus, the toolbar, the context menus and the
// drawing tool options window; a number no table lists does nothing.

#include <cstdint>
#include <functional>

namespace qv::app {

class Application;
class MainWindow;

void FileMenuCommand(Application& app, int32_t n);
void EditMenuCommand(Application& app, int32_t n);
void ViewMenuCommand(Application& app, int32_t n);
void OptionsMenuCommand(Application& app, int32_t n);
void ToolsMenuCommand(Application& app, int32_t n);
void PowerMenuCommand(Application& app, int32_t n);
void DrawMenuCommand(Application& app, int32_t n);
void AddElectricalComponent(Application& app, int32_t n);

// Enabled states and the select caption of the Edit menu.
void UpdateEditMenu(Application& app);
// The Edit menu's enabling brought up to date for a key or a command,
// while the menu itself is enabled (a run keeps its items off).
void RefreshEditEnabling(Application& app);
// 1 cells and drawing objects selected, 2 cells only, 3 objects only, 0 none.
int32_t GetSelectionKind(Application& app);
void SelectAllOrNone(Application& app);
void PasteClipboard(Application& app);
void DeleteFileCommand(Application& app);
void ExportDxfCommand(Application& app);
void SaveAsTemplate(Application& app);

// Every command of the main window starts here, however it was started:
// its menu item or its key (typed in the main window or in a tool window
// its keys reach), a toolbar button, a switch, list or button of the
// window, its menu titles as they open, the keys the panes act on. The
// command acts on the document at rest (BringDocumentToRestForCommand): a
// gesture that holds part of it on a pane ends first where the pointer
// stands, as its release would end it, and what is being typed, in a cell's
// box in place or the drawing options' text box, is stored on what it was
// typed for, before the command can change the selection, the document or
// the windows.
void RunCommand(Application& app, const std::function<void()>& command);
// A command that may find nothing to act on (an Edit item, a key that acts
// on a selection). While a gesture holds part of the document,
// `canActOnceDropped` is asked first on the document as its drop would
// leave it, with the Edit menu's enabling made current for that: nothing
// to act on, nothing happens and the gesture goes on. Else it runs as
// every command (RunCommand), deciding itself on the document at rest.
void RunCommandIf(Application& app, const std::function<bool()>& canActOnceDropped,
                  const std::function<void()>& command);

// Connects every menu item, toolbar control and menu title of the window to
// its command, each through RunCommand.
void ConnectMenuCommands(Application& app, MainWindow& window);

// The shell commands the program's parts start themselves (the shell hooks
// of the context): set once, when the program object is made.
void ConnectShellHooks(Application& app);

}  // namespace qv::app
