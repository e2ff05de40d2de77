/*
 * Carries out the main window's menu entries and keeps the Edit menu's captions and enabled states
 * in line with the selection. The menu functions take an entry number and pass the work to
 * Application, the main window, the engine calls written in capitals, or a hook in
 * app.editingHooks. File choices go through chooseFile, which starts from a slot of RecentFileUse
 * that several commands write back after a choice. Deleting, placing power and adding components
 * wrap their changes in RunEditHook with an undo code, then refresh what depends on the diagram
 * and redraw.
 */
#include "app/shell/window/menu_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPrinterInfo>
#include <QToolButton>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/core/context/diagram_arrays.h"
#include "app/core/context/document_at_rest.h"
#include "app/core/context/document_file.h"
#include "app/core/context/usage_log.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/refused_links.h"
#include "app/core/widgets/save_file_choice.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/undo_redo.h"
#include "app/files/file_utilities.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/poll_tick.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/shell/window/zoom_controls.h"
#include "app/simulation/sound_effects.h"
#include "engine/rungcore.h"
#include "platform/files/write_rights.h"

namespace qv::app {

namespace {

constexpr const char* kAutoSaveFileName = "autosave.tmp";

// Lets pending events run, for about 20 milliseconds at most, so handlers can run in the middle of
// the calling command.
void processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

QAction* item(Application& app, const char* name) { return app.mainWindow()->action(QString::fromLatin1(name)); }

// Qt keeps override cursors on a stack, so each call with true needs one with false. A return
// added between the two would leave the wait cursor showing.
void waitCursor(bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

// The common file dialog for a kind, started from a recent entry; a name
// given proposes that name instead of the entry's.
FileDialogResult chooseFile(Application& app, int32_t kind, int32_t slot, bool withName = true,
                            const std::string& proposedName = {}) {
    // The folder always comes from the recent slot. With withName false both name and description
    // stay empty, so the dialog proposes no file.
    FileDialogRequest request;
    request.Kind = kind;
    const FileDialogState& recent = app.settings.RecentFileUse[static_cast<size_t>(slot)];
    request.StartFolder = recent.Folder;
    if (withName) {
        request.FileName = proposedName.empty() ? recent.FileName : proposedName;
        request.Description = recent.Description;
    }
    request.ProgramFolder = app.shell.WorkFolder.string();
    return app.editingHooks.ChooseFile ? app.editingHooks.ChooseFile(app.mainWindow(), request) : FileDialogResult{};
}

// The mask is a set of status bits joined with |. Callers here use 1 and 4 for selected objects
// and add 8 for one held by a move or resize.
bool objectSelected(Application& app, int32_t mask) {
    return AskHook<int32_t>(app.editingHooks.FindObjectWithStatus, 0, mask) != 0;
}

bool cellsHighlighted(Application& app) { return app.editing.CurrentHighlightArea[0].Flag != 0; }

// Compares the files rather than the spelling, so a relative path or a link matches its target. An
// empty path, a missing file or a failed lookup counts as not the same.
bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

// The files Delete A File must not remove: the open document's and the
// auto-save copy.
bool isProtectedFile(Application& app, const std::filesystem::path& path) {
    return samePath(path, app.shell.WorkFolder / kAutoSaveFileName) || samePath(path, OpenDocumentPath(app));
}

// Refreshes what depends on the symbols before the view is scrolled and drawn. A first rung or
// column of 0 means there is no position to scroll to, so the view stays where it is.
void afterPowerPlacing(Application& app, int32_t firstRung, int32_t firstCol) {
    UpdateRungUsage(app.shell.UsageStatistics, 0, 0);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    if (firstRung > 0 && firstCol > 0) CallHook(app.editingHooks.ScrollCellIntoView, 0, firstRung, 1, firstCol);
    app.Redraw();
}

// Edit 5: the highlighted block, its multi-cell symbols and the selected
// drawing objects go, as one undoable step, named after the command that
// removed them.
void deleteHighlightedArea(Application& app, int32_t undoCode = kUndoDelete) {
    // Cut and Delete share this path and differ in the undo code. The early return below comes
    // before the wait cursor and RunEditHook, so an empty selection leaves both untouched.
    EditingHooks& hooks = app.editingHooks;
    // Nothing highlighted or selected: nothing to delete, nothing to undo.
    if (!cellsHighlighted(app) && AskHook<int32_t>(hooks.TotalResizeFlagsSet, 0) == 0) return;
    waitCursor(true);
    RunEditHook(app.editingHooks, undoCode, [&] {
        if (cellsHighlighted(app)) {
            DELETEHIGHLIGHTEDMULTICELLSYMBOLS();
            CallHook(hooks.DeleteHighlightedCells);
        }
        CallHook(hooks.DeleteSelectedDrawingObjects);
    });
    app.Redraw();
    // With the selection gone these two buttons are switched off; PasteClipboard switches the same
    // pair on again.
    for (int i : {10, 14}) app.mainWindow()->control(QStringLiteral("ribToolBar(%1)").arg(i))->setEnabled(false);
    waitCursor(false);
}

}  // namespace

// Entry numbers without a case are ignored.
void FileMenuCommand(Application& app, int32_t n) {
    MainWindow& main = *app.mainWindow();
    switch (n) {
    case 0: app.FileNewCommand(); break;
    case 1: app.FileOpenCommand(); break;
    case 2:
        // The second button, No, is the default, so pressing Enter by habit does not replace the
        // current work.
        if (ShowMessage("Are you sure you want to start a new legend file?",
                        mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2) == mb::kIdYes)
            app.NewLegend();
        main.ShowStatusMessage(0);
        break;
    case 3: {
        processEvents();
        // An answer of -1 ends the command before the file dialog opens, so the current document
        // stays as it is.
        if (app.AskSaveChanges() == -1) return;
        const FileDialogResult chosen = chooseFile(app, 4, kSlotLegend);
        if (chosen.Cancel == 0 && app.files.openLegendFile)
            app.files.openLegendFile(app, CombinePath(chosen.RetPath, chosen.RetName));
        break;
    }
    case 4: app.FileSaveAsCommand(); break;
    case 5: app.FileSaveCommand(); break;
    case 6: ExportDxfCommand(app); break;
    case 7: DeleteFileCommand(app); break;
    case 8: CallHook(app.editingHooks.LoadLastAutoSave); break;
    case 9: CallHook(app.editingHooks.PrintDiagram); break;
    case 10: CallHook(app.editingHooks.PrintSetup); break;
    case 11: app.Exit(); break;
    default: break;
    }
}

// Runs in a fixed order: choose, refuse protected files, ask, note which recent entries name the
// file, delete, then clean up the recent list. A refusal, a No or a failed deletion leaves that
// list unchanged.
void DeleteFileCommand(Application& app) {
    const FileDialogResult chosen = chooseFile(app, 14, kSlotDelete, false);
    if (chosen.Cancel != 0) return;
    // Stores just the folder, and does so before the question: the next dialog opens there even if
    // the user answers No, with no file name proposed.
    app.settings.RecentFileUse[kSlotDelete] = FileDialogState{"", chosen.RetPath, ""};
    const std::string path = CombinePath(chosen.RetPath, chosen.RetName);
    // Deleting asks first and never takes the open document or the crash copy.
    if (isProtectedFile(app, path)) {
        ShowMessage("The file \"" + path + "\" is in use and cannot be deleted.", mb::kOk | mb::kIconExclamation);
        return;
    }
    // Here a file marked read-only is deleted like any other: the question says what it is.
    const std::string question =
        qv::isReadOnlyFile(path)
            ? "The file \"" + path + "\" is marked read-only. Are you sure you want to delete it?"
            : "Are you sure you want to delete the file \"" + path + "\"?";
    if (ShowMessage(question, mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2) != mb::kIdYes) return;
    RecentFiles& recent = app.settings.RecentFiles;
    std::vector<size_t> naming;
    // The matches must be collected while the file still exists, because samePath asks the file
    // system and finds nothing equal to a deleted file.
    for (size_t i = 0; i < recent.size(); ++i)
        if (samePath(path, recent[i])) naming.push_back(i);
    const int32_t error = TryDeleteFile(path);
    if (error != 0) {
        ShowMessage("The file \"" + path + "\" could not be deleted. (" + RunTimeErrorText(error) + ")",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return;
    }
    // A name of the deleted file opens nothing now; one of a link to it
    // that still stands is kept.
    std::error_code ignored;
    // Entries are emptied, not erased, so the list keeps its length and the collected indices stay
    // valid throughout the loop.
    for (const size_t i : naming)
        if (!std::filesystem::exists(recent[i], ignored)) recent[i].clear();
    if (!naming.empty()) app.mainWindow()->RebuildRecentFilesMenu();
}

// Chooses a target, has the hook write it and reports the result. The hook's answer is 0 for
// success, a negated error code when the file could not be opened, and a positive code for other
// failures.
void ExportDxfCommand(Application& app) {
    // The drawing written is the diagram as the user left it, never half a drag.
    BringDocumentToRest(app);
    // As the print into a PDF file does, the export proposes the document's
    // own name.
    std::filesystem::path proposed = OpenDocumentEntry(app).FileName;
    // A document "pump.abc" proposes "pump.dxf". A document without a file name leaves the
    // proposal empty, and chooseFile then falls back to the name in the recent slot.
    if (!proposed.empty()) proposed.replace_extension(".dxf");
    const FileDialogResult chosen = ChooseFileToSave([&] {
        const FileDialogResult choice = chooseFile(app, 15, kSlotDxf, true, proposed.string());
        if (choice.Cancel != 0) return choice;
        // Strips spaces at both ends before the description is remembered: "  Main panel " is
        // stored as "Main panel". Spaces inside are kept.
        std::string description = choice.RetDescription;
        while (!description.empty() && description.back() == ' ') description.pop_back();
        while (!description.empty() && description.front() == ' ') description.erase(0, 1);
        app.settings.RecentFileUse[kSlotDxf] = FileDialogState{choice.RetName, choice.RetPath, description};
        // The lambda holds proposed by reference, so if it is run again the dialog starts from the
        // name just chosen instead of the document's.
        proposed = choice.RetName;
        return choice;
    });
    if (chosen.Cancel != 0) return;
    RecordUsage(app.shell.UsageStatistics, 21);
    waitCursor(true);
    app.mainWindow()->ShowStatusMessage(13);
    const std::string path = CombinePath(chosen.RetPath, chosen.RetName);
    const int32_t r = AskHook<int32_t>(app.editingHooks.ExportDxf, 0, path);
    // No room, a read-only file system, a refused or broken link, or the
    // rights, told as every save tells them.
    const bool told = r != 0 && (TellWriteProblem(path, r < 0 ? -r : r) || (r < 0 && TellSavePlaceProblem(path)));
    // Reached with told false when neither helper had a message of its own. For r = -70,
    // TellWriteProblem gets 70, then TellSavePlaceProblem is asked, and if both decline this text
    // shows 70. A positive r skips the second helper.
    if (r < 0 && !told)
        ShowMessage("An error has occured while opening the DXF file. (Error Code " + std::to_string(-r) + ")",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    else if (r > 0 && !told)
        ShowMessage("An unknown error has occured while exporting to the DXF file. (Error Code " + std::to_string(r) + ")",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    app.mainWindow()->ShowStatusMessage(0);
    waitCursor(false);
}

// Numbers without a case, such as 7 or 10, do nothing.
void EditMenuCommand(Application& app, int32_t n) {
    EditingHooks& hooks = app.editingHooks;
    switch (n) {
    case 0: CallHook(hooks.UndoLastEdit); UpdateRungUsage(app.shell.UsageStatistics, 0, 0); break;
    case 1: CallHook(hooks.RedoLastEdit); UpdateRungUsage(app.shell.UsageStatistics, 0, 0); break;
    case 2:
        // The selection is deleted only after the copy reports a result above 0, so a failed copy
        // does not lose the user's work.
        if (AskHook<int32_t>(hooks.CopySelectionToClipboardFile, 0) > 0) deleteHighlightedArea(app, kUndoCut);
        break;
    case 3: CallHook(hooks.CopySelectionToClipboardFile); break;
    case 4: PasteClipboard(app); break;
    case 5: deleteHighlightedArea(app); break;
    case 6: CallHook(hooks.BringDrawingObjectsToFront); break;
    case 9: CallHook(hooks.SendDrawingObjectsToBack); break;
    case 11: ShowDrawingOptionsCommand(app); break;
    case 12:
        // While PositionWindowHandle is non-zero the command does nothing, so the insert and
        // delete window does not open on top of that state.
        if (app.interaction.PositionWindowHandle == 0) CallHook(hooks.ShowInsertDeleteWindow);
        break;
    case 13: SelectAllOrNone(app); break;
    case 14: {
        const FileDialogResult chosen = chooseFile(app, 13, kSlotTemplate);
        // The whole result is handed on, not just a path. The recent slot is not written here,
        // unlike in SaveAsTemplate, which uses the same slot.
        if (chosen.Cancel == 0) CallHook(hooks.LoadTemplateIntoDiagram, chosen);
        break;
    }
    case 15: SaveAsTemplate(app); break;
    case 17: CallHook(hooks.GroupOrUngroup); break;
    case 18: CallHook(hooks.RenumberSelection); break;
    default: break;
    }
}

// Old selections are cleared and redrawn first, so what was selected before does not mix with what
// the paste brings in.
void PasteClipboard(Application& app) {
    EditingHooks& hooks = app.editingHooks;
    waitCursor(true);
    CallHook(hooks.ClearAllSelections);
    app.Redraw();
    // What the paste places is its undoable edit.
    CallHook(hooks.PasteFromClipboardFile);
    // The counterpart of deleteHighlightedArea, which disables the same two buttons.
    for (int i : {10, 14}) app.mainWindow()->control(QStringLiteral("ribToolBar(%1)").arg(i))->setEnabled(true);
    app.Redraw();
    waitCursor(false);
}

void SaveAsTemplate(Application& app) {
    BringDocumentToRest(app);
    // Checked before the dialog, so the user is not asked for a file name that could not be used.
    if (ISPOWERPOINTSETPARTIALLYHIGHLIGHTED() != 0) {
        ShowMessage("One or more power point sets are only partially highlighted. All points of a power point set "
                    "must be in the selected area before the power point set can be copied.",
                    mb::kOk | mb::kIconExclamation);
        return;
    }
    const FileDialogResult chosen = ChooseFileToSave([&] {
        const FileDialogResult choice = chooseFile(app, 12, kSlotTemplate);
        if (choice.Cancel == 0)
            app.settings.RecentFileUse[kSlotTemplate] =
                FileDialogState{choice.RetName, choice.RetPath, choice.RetDescription};
        return choice;
    });
    if (chosen.Cancel != 0) return;
    waitCursor(true);
    app.mainWindow()->ShowStatusMessage(10);
    CallHook(app.editingHooks.SaveSelectionAsTemplate, CombinePath(chosen.RetPath, chosen.RetName),
             chosen.RetDescription);
    app.mainWindow()->ShowStatusMessage(0);
    waitCursor(false);
}

// Returns 0 for nothing, 1 for cells and objects, 2 for cells alone and 3 for objects alone.
// Objects count with status 1 or 4, so one held by a move or resize is not included.
int32_t GetSelectionKind(Application& app) {
    const bool cells = cellsHighlighted(app);
    const bool objects = objectSelected(app, 1 | 4);
    if (cells && objects) return 1;
    if (cells) return 2;
    if (objects) return 3;
    return 0;
}

// Works as a toggle: any selection is cleared and that is all; with none, the contents of the
// visible layers are selected.
void SelectAllOrNone(Application& app) {
    EditingHooks& hooks = app.editingHooks;
    // Has to be read before the selections are cleared, since clearing removes what it looks at.
    const int32_t kind = GetSelectionKind(app);
    CallHook(hooks.ClearAllSelections);
    if (kind != 0) {
        SetCrosshairPointers(app);
        app.Redraw();
        return;
    }
    const bool grid = GETGLBDISPLAYGRIDLAYER() != 0;
    const bool drawing = GETGLBDISPLAYDRAWINGLAYER() != 0;
    if (!grid && !drawing) return;
    int32_t objects = 0;
    // The rubber band runs from 0, 0 to the total display size of window 0, so it spans the whole
    // drawing.
    if (drawing)
        objects = AskHook<int32_t>(hooks.SelectObjectsInRubberBand, 0, 0, 0, 0, GETDISPLAYTOTALSIZEX(0),
                                   GETDISPLAYTOTALSIZEY(0));
    if (grid) {
        // These two only receive extra results of the four calls and are not used afterwards.
        int32_t layer = 0, other = 0;
        const int32_t firstCol = GETFIRSTUSEDCOL(&other, &layer);
        const int32_t firstRung = GETFIRSTUSEDRUNG(&layer, &other);
        const int32_t lastCol = GETLASTUSEDCOL(&other, &layer);
        const int32_t lastRung = GETLASTUSEDRUNG(&layer, &other);
        // A result of 0 for any bound means there are no used cells to highlight. The message then
        // appears only if no drawing object was selected either; otherwise the objects stay
        // selected and are redrawn.
        if (firstCol > 0 && firstRung > 0 && lastCol > 0 && lastRung > 0) {
            CallHook(hooks.HighlightCellBlock, firstRung, firstCol, lastRung, lastCol, objects > 0);
        } else if (objects == 0) {
            ShowMessage("Nothing to select.", mb::kOk | mb::kIconInformation);
            return;
        }
    }
    app.Redraw();
}

void UpdateEditMenu(Application& app) {
    // What a gesture held now leaves once dropped, which a command that
    // acts does first: an object a move or resize holds (status 8) is
    // selected again, and the drop that changes the file is an edit of its
    // own for Undo and Redo.
    ShowUndoRedo(app, AskHook<HeldDropOutlook>(app.editingHooks.HeldGestureDropOutlook, HeldDropOutlook{}));
    // Adds status 8 to the usual mask, so the menu stays enabled for an object in mid-drag.
    const bool obj = objectSelected(app, 1 | 4 | 8);
    const bool cells = cellsHighlighted(app);
    const bool grid = GETGLBDISPLAYGRIDLAYER() != 0;
    const bool drawing = GETGLBDISPLAYDRAWINGLAYER() != 0;
    for (const char* name : {"mnuEditCut", "mnuEditCopy", "mnuEditDelete", "mnuEditSaveTemplate"})
        item(app, name)->setEnabled(obj || cells);
    // Needs an object with status 1 and no highlighted cells. A placement value of -1 means the
    // options window is already open, and the entry is then disabled.
    item(app, "mnuEditOptions")
        ->setEnabled(objectSelected(app, 1) && !cells &&
                     app.settings.ToolWindowPlacements[kToolDrawingOptions].Visible != -1);
    item(app, "mnuEditPaste")->setEnabled(app.interaction.ClipboardContent > 0);
    QAction* select = item(app, "mnuEditSelectUnselect");
    // The captions announce what SelectAllOrNone will do: a selection is offered for clearing
    // first, and otherwise the visible layers decide. With nothing selected and both layers hidden
    // that function does nothing, so the entry is disabled.
    QString caption;
    bool enabled = true;
    if (obj && cells) caption = QStringLiteral("&Unselect All");
    else if (cells) caption = QStringLiteral("&Unselect Diagram Grid");
    else if (obj) caption = QStringLiteral("&Unselect Drawing Objects");
    else if (grid && drawing) caption = QStringLiteral("&Select All");
    else if (grid) caption = QStringLiteral("&Select Entire Diagram &Grid");
    else if (drawing) caption = QStringLiteral("&Select All Drawing Objects");
    else caption = QStringLiteral("&Select All"), enabled = false;
    select->setText(caption);
    select->setEnabled(enabled);
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    // A diagram limited to one rung and one column leaves the entry disabled; 1 by 2 is enough to
    // enable it, provided the grid is shown.
    item(app, "mnuEditInsertDelete")->setEnabled(grid && (size.MaxRungs > 1 || size.MaxCols > 1));
    item(app, "mnuEditRenumber")->setEnabled(cells && grid);
}

// May be called before there is a main window. While the Edit menu itself is disabled its entries
// are left alone.
void RefreshEditEnabling(Application& app) {
    const QAction* edit = app.mainWindow() ? app.mainWindow()->action(QStringLiteral("mnuEdit")) : nullptr;
    if (edit && edit->isEnabled()) UpdateEditMenu(app);
}

void ViewMenuCommand(Application& app, int32_t n) {
    MainWindow& main = *app.mainWindow();
    // Choosing the state already in force returns at once, which avoids a needless resize and
    // redraw.
    const auto split = [&](int32_t state) {
        if (state == app.settings.SplitState) return;
        main.SetSplitScreen(state);
        main.ResizeDiagramWindows(0, 0, 1);
        app.Redraw();
    };
    // A Visible value of -1 means the tool window is open, so entries 2 and 3 pass the opposite
    // and act as toggles.
    const auto placed = [&](int32_t tool) { return app.settings.ToolWindowPlacements[static_cast<size_t>(tool)].Visible == -1; };
    switch (n) {
    case 0: split(kSplitVertical); break;
    case 1: split(kSplitHorizontal); break;
    case 10: split(kSplitNone); break;
    case 2: ShowVolumeControls(app, !placed(kToolVolume)); break;
    case 3: ShowPanelButtons(app, !placed(kToolPanelButtons)); break;
    case 4:
        // The auto-place state is reset whether the library is being opened or closed.
        ShowSymbolLibrary(app, !SymbolLibraryShown(app));
        app.interaction.LibraryAutoPlace = 0;
        break;
    case 5: {
        auto* box = qobject_cast<QCheckBox*>(main.control(QStringLiteral("sschkLayer(0)")));
        // Nothing else is called here, so the layer changes through whatever listens to the check
        // box's state.
        box->setChecked(!box->isChecked());
        break;
    }
    case 6: {
        auto* boxes = qobject_cast<QToolButton*>(main.control(QStringLiteral("ribReferenceBoxes")));
        // setChecked() does not emit clicked(), so the click's work is called directly on the next
        // line. It comes second so that it finds the new state.
        boxes->setChecked(!boxes->isChecked());
        ReferenceBoxesClicked(app);
        break;
    }
    case 7: {
        auto* box = qobject_cast<QCheckBox*>(main.control(QStringLiteral("sschkLayer(2)")));
        box->setChecked(!box->isChecked());
        break;
    }
    case 9:
        // The caption serves as the state: "Hide &ToolBar" means the bar is showing, so 0 is
        // passed. Any other text passes 1. Changing or translating the caption in
        // SetToolBarPosition means changing it here too.
        main.SetToolBarPosition(item(app, "mnuToolBar")->text() != QStringLiteral("Hide &ToolBar") ? 1 : 0);
        main.ResizeDiagramWindows(0, 0, 1);
        app.Redraw();
        break;
    default: break;
    }
}

void OptionsMenuCommand(Application& app, int32_t n) {
    EditingHooks& hooks = app.editingHooks;
    switch (n) {
    case 0:
        CallHook(hooks.UnselectAll);
        CallHook(hooks.ShowDiagramSizeDialog);
        app.mainWindow()->activateWindow();
        break;
    case 1: ShowDiagramOptions(app, 0); break;
    case 2:
        CallHook(hooks.UnselectAll);
        CallHook(hooks.ShowEnvironmentOptions);
        // The options may have changed the zoom window's settings.
        ConfigureZoomWindow(app);
        app.mainWindow()->activateWindow();
        break;
    case 3: {
        // Turning snapping off hides the grid as well. Turning it on shows the grid only while a
        // drawing tool is active, or when no cells are highlighted and some object has resize
        // flags set.
        if (GETSNAPGRIDENABLED() != 0) {
            SETSNAPGRIDENABLED(0);
            SETSNAPGRIDVISIBLE(0);
        } else {
            SETSNAPGRIDENABLED(-1);
            if (app.editing.CurrentDrawingTool.Type > 0 ||
                (!cellsHighlighted(app) && AskHook<int32_t>(hooks.TotalResizeFlagsSet, 0) > 0))
                SETSNAPGRIDVISIBLE(1);
        }
        item(app, "mnuOptionsSnapToGrid")->setChecked(GETSNAPGRIDENABLED() != 0);
        app.Redraw();
        break;
    }
    case 4: CallHook(hooks.ShowSoundEffectsSetup); break;
    // Reads the settings with 0, flips Enabled between 0 and -1, and writes them back with 1.
    case 5: {
        SOUNDEFFECTSINFO info{};
        ACCESSSOUNDEFFECTSINFO(0, &info);
        info.Enabled = info.Enabled ? 0 : -1;
        // Sound is set up the first time it is enabled. If that fails, Enabled goes back to 0 and
        // Initialized stays 0, so the next attempt tries again and the menu shows no check mark.
        if (info.Enabled && info.Initialized == 0) {
            if (InitSoundEffects(app) != 0) info.Enabled = 0;
            else info.Initialized = 1;
        }
        ACCESSSOUNDEFFECTSINFO(1, &info);
        item(app, "mnuOptionsUseSoundEffects")->setChecked(info.Enabled == -1);
        break;
    }
    default: break;
    }
}

void ToolsMenuCommand(Application& app, int32_t n) {
    if (n == 0 || n == 1) {
        // An installed hook decides about the printer; Qt's own default printer is asked only when
        // there is none.
        const bool printer = app.editingHooks.HasDefaultPrinter ? app.editingHooks.HasDefaultPrinter()
                                                                : !QPrinterInfo::defaultPrinterName().isEmpty();
        if (!printer) {
            ShowMessage("There is no default printer set. To install and select a default printer, open the "
                        "desktop's printer settings (or the CUPS page http://localhost:631), add the printer and "
                        "make it the default printer.",
                        mb::kOk | mb::kIconInformation);
            return;
        }
        // Both report entries are off while the hook runs, so a second report cannot be started
        // from the menu meanwhile.
        item(app, "mnuToolsTechInfo")->setEnabled(false);
        item(app, "mnuToolsInfo")->setEnabled(false);
        try {
            CallHook(app.editingHooks.PrintReport, n);
        } catch (...) {
            // A report that fails says so itself; the items come back regardless.
        }
        item(app, "mnuToolsTechInfo")->setEnabled(true);
        item(app, "mnuToolsInfo")->setEnabled(true);
    } else if (n == 2) {
        ShowSimulationLog(app, app.settings.ToolWindowPlacements[kToolLog].Visible != -1);
    }
}

// Entries 0 to 2 place power point sets and 3 to 9 transformers, near the top left of what window
// 0 shows.
void PowerMenuCommand(Application& app, int32_t n) {
    if (n < 0 || n > 9) return;
    int32_t rung = GETDLLDISPLAYSTARTSTOPRUNGSTART(0);
    int32_t col = GETDLLDISPLAYSTARTSTOPCOLSTART(0);
    // A scrolled view gets an offset of two cells: a start of 5 becomes 7, while a start of 1
    // stays 1.
    if (rung > 1) rung += 2;
    if (col > 1) col += 2;
    int32_t firstRung = 0, firstCol = 0;
    // Placing power is not undoable: a placing refused keeps Undo.
    RunEditHook(app.editingHooks, 0, [&] {
        if (n <= 2) {
            static const int32_t kPowerType[3] = {3, 1, 2};
            CallHook(app.editingHooks.AddPowerPointSet, kPowerType[n], rung, col);
            // The position stays 0 for power point sets, so afterPowerPlacing does not scroll. For
            // transformers SETXFMR fills in both values.
            firstRung = 0;
        } else {
            RecordUsage(app.shell.UsageStatistics, 35 + n);
            // Entry 3 gives type 6, winding 0. Entries 4 to 6 give type 5 and 7 to 9 type 4, with
            // windings 0 to 2: n = 8 is type 4, winding (8 - 4) % 3 = 1.
            const int32_t type = n == 3 ? 6 : n <= 6 ? 5 : 4;
            const int32_t winding = n == 3 ? 0 : (n - 4) % 3;
            SETXFMR(type, winding, rung, 1, col, 1, 0, &firstRung, &firstCol);
        }
    });
    afterPowerPlacing(app, firstRung, firstCol);
    WaitMouseRelease();
}

void DrawMenuCommand(Application& app, int32_t n) {
    // Maps the menu position to the drawing type, so n = 3 starts type 15. The order must follow
    // the menu, and the range check below must match the table's length.
    static const int32_t kTypes[10] = {2, 17, 5, 15, 3, 19, 8, 10, 13, 14};
    if (n < 0 || n > 9) return;
    const int32_t type = kTypes[n];
    // A type without a ribbon button gives a null pointer here; the tool is then started all the
    // same.
    if (auto* ribbon = qobject_cast<QToolButton*>(
            app.mainWindow()->control(QStringLiteral("ribDrawingTool(%1)").arg(DrawingTypeToRibbon(type))))) {
        // The press below must not run the ribbon's own click.
        ribbon->setProperty("oneShot", true);
        if (!ribbon->isChecked()) ribbon->setChecked(true);
        ribbon->setProperty("oneShot", false);
    }
    StartDrawingTool(app, type);
}

void AddElectricalComponent(Application& app, int32_t n) {
    struct Kind {
        int32_t DialogKind, Slot, Undo, DataKind;
    };
    // One row per menu entry: n = 2 uses dialog kind 28, undo code 15 and data kind 3. The range
    // check below keeps n inside the table.
    static const Kind kKinds[4] = {{26, kSlotPlcIo, 14, 1}, {27, kSlotTerminalStrip, 13, 2},
                                   {28, kSlotVariableSpeed, 15, 3}, {29, kSlotSoftStarter, 16, 4}};
    if (n < 0 || n > 3) return;
    processEvents();
    const Kind& kind = kKinds[n];
    const FileDialogResult chosen = chooseFile(app, kind.DialogKind, kind.Slot);
    if (chosen.Cancel != 0) return;
    // Declared outside the lambda because the result is needed after the edit has ended.
    MultiCellLoadResult loaded;
    RunEditHook(app.editingHooks, kind.Undo, [&] {
        loaded = AskHook<MultiCellLoadResult>(app.editingHooks.LoadMultiCellDataFile, MultiCellLoadResult{},
                                              chosen.RetPath, chosen.RetName, kind.DataKind);
    });
    // A good file refused for want of room is still remembered for next time.
    if (loaded.Accepted == 1)
        app.settings.RecentFileUse[static_cast<size_t>(kind.Slot)] = {chosen.RetName, chosen.RetPath, ""};
    UpdateRungUsage(app.shell.UsageStatistics, 0, 0);
    // A symbol number above 0 means something was placed. It is tested apart from Accepted, since
    // an accepted file may place nothing, and then the selection and the view are left as they
    // were.
    if (loaded.Symbol > 0) {
        CallHook(app.editingHooks.UnselectAll);
        CallHook(app.editingHooks.SelectMultiCellSymbol, loaded.Symbol);
        CallHook(app.editingHooks.ScrollCellIntoView, 0, loaded.Rung, 1, loaded.Column);
        app.Redraw();
    }
}

}  // namespace qv::app
