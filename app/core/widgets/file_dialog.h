#pragma once

// The one file dialog of every open, save and delete command: the caller
// names a kind; the kind fixes title, filter, default extension and whether
// it is a save or an open dialog.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/widgets/file_dialog_state.h"

class QWidget;

namespace qv::app {

struct FileDialogKindInfo {
    int32_t Kind;
    const char* Title;
    const char* DefaultExtension;  // "" none
    bool Save;
    const char* AcceptLabel = "";  // the button that takes the file; "" the dialog's own
};

// The table of the 21 kinds; nullptr for a number that is not one.
const FileDialogKindInfo* FindFileDialogKind(int32_t kind);
const std::vector<FileDialogKindInfo>& FileDialogKinds();

// The filter text "Name [*.X]|*.X|...|All Files [*.*]|*.*" of a kind;
// `diagramExtension` stands in the diagram filter of kinds 1, 2 and 14.
std::string FileDialogFilter(int32_t kind, const std::string& diagramExtension);

struct FileDialogResult {
    int32_t Cancel = -1;  // -1 cancelled, 0 chosen (PRV_Cancel)
    std::string RetPath;  // folder of the chosen file, ending in a separator
    std::string RetName;
    std::string RetDescription;  // "<No description was added>" after a choice
};

struct FileDialogRequest {
    int32_t Kind = 0;
    // The command's own folder; empty while it has none yet
    // (FileDialogStartFolder).
    std::string StartFolder;
    std::string FileName;
    std::string Description;  // passed by callers, not used
    std::string DiagramExtension = "LAD";
    // The program's own work folder: no dialog starts in it or below it.
    std::string ProgramFolder;
    // Where a command without a folder of its own starts, when it has a
    // place of its own (the shipped tutorials); empty: the open document's.
    std::string DefaultFolder;
    // Tool windows disabled while the dialog is open (their enabled state
    // is given back after); empty when the caller asks for none.
    std::vector<QWidget*> ToolWindows;
};

// A request of `kind` that starts at a recent-file entry's folder and name.
FileDialogRequest FileDialogRequestFrom(int32_t kind, const FileDialogState& entry,
                                        const std::string& diagramExtension, const std::string& programFolder);

// The folder the dialog opens in: the command's own folder; a command with
// none yet (or one in the program's work folder, where an older settings
// file kept it, or one that is gone) starts in its default folder, else in
// the open document's folder, else in the user's documents folder, else in
// the home folder. Never in the program's own work folder.
std::string FileDialogStartFolder(const FileDialogRequest& request);

// The folder of the open document (empty while it has no file); the shell
// tells it for as long as it runs, an empty function none.
void SetFileDialogDocumentFolder(std::function<std::string()> folder);

// frmLoad: runs the dialog (objectName "CommonDialog1", not the platform's
// own so that titles and filters are exact) modally and fills the results.
// An open dialog takes a name that holds a symbolic link leading to no file
// (a loop, a link to a file that does not exist), for the command to tell
// what stands there as it does for a name on the command line.
FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request);

// Qt keeps the file dialog's own state (the folders last visited, the view)
// in the user's Qt settings, shared by every Qt program; the program has it
// kept in `folder`, its settings folder, beside its settings file. Qt writes
// that file itself, through a link at its name: it is kept only where no
// other user can put anything (qv::onlyOursToChange) and nothing but a file
// stands at its name; elsewhere (root's program with a user's folders) the
// state is not kept. The file it is kept in, or an empty path.
std::filesystem::path KeepFileDialogStateIn(const std::filesystem::path& folder);

}  // namespace qv::app
