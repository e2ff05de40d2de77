#pragma once

// Where the diagram editing and the run mode plug into the shell. The shell's
// polling tick, menus and toolbar call these; the editing interface and the
// run interface fill them in when they are built (an empty entry does
// nothing and answers 0). Tests replace single entries to record calls.

#include <QPoint>
#include <cstdint>
#include <functional>
#include <string>

#include "app/core/context/held_drop_outlook.h"
#include "app/core/widgets/file_dialog.h"

class QWidget;

namespace qv::app {

// What loading a multi-cell component file gave: Accepted 1 when the file
// was good for its kind (also when there was no room for it); Symbol the
// placed symbol with its first rung and column, 0 when nothing was placed.
struct MultiCellLoadResult {
    int32_t Accepted = 0;
    int32_t Symbol = 0;
    int32_t Rung = 0;
    int32_t Column = 0;
};

// The undo code of a paste that is no edit of its own: a new diagram's
// template, pasted while the diagram is made.
inline constexpr int32_t kPasteIsNoEdit = -1;

struct EditingHooks {
    // --- the polling tick's hand-over of a press on a diagram window
    // Each is called once per press, on the tick that first sees the button
    // down; the editing follows the drag through the input state (qvInput*)
    // and its own events. Positions are client pixels of the window.
    // A press outside any highlighted block (or with Shift held).
    std::function<void(int32_t window, QPoint pos, int32_t button, bool shift)> DiagramMouseDown;
    // A press while a cell block is highlighted; `hit` says where it fell.
    std::function<void(int32_t window, QPoint pos, int32_t button, int32_t hit)> HighlightMouseDown;
    // A drawing tool or a resize handle at work (`handle` 0: the tool).
    std::function<void(int32_t window, int32_t handle, QPoint pos, int32_t button, int32_t code)>
        PlaceDrawingObject;
    // Non-zero when the point lies in the highlighted block.
    std::function<int32_t(int32_t window, QPoint pos)> HitTestHighlightedArea;
    // The resize handle (1..8), inside (9) or nothing (0) of the selected
    // drawing object under the point; -1 when no object is selected.
    std::function<int32_t(int32_t window, QPoint pos)> ResizeHandleAt;
    // The drawing object under the point (0 none) and its type name.
    std::function<int32_t(int32_t window, QPoint pos)> DrawingObjectAt;
    std::function<QString(int32_t object)> DrawingObjectTypeName;
    // True from the press to the drop of a gesture on a pane (a drag of a
    // cell, a block, a transformer or a drawing object, a resize, a rubber
    // band, a new object's band): its steps change the diagram, which is at
    // rest again only once it is dropped.
    std::function<bool()> PaneGestureUnderWay;
    // Ends such a gesture now where the pointer left it, as a release that
    // never reaches it ends it.
    std::function<void()> EndPaneGesture;
    // The same for a gesture that holds part of the document on its way (a
    // cell, block, power point or transformer dragged, a drawing object
    // moved or resized); a band (a new object's or the selection's) marks
    // out a place the document holds nothing of yet and goes on.
    std::function<void()> EndPaneGestureHoldingTheDocument;
    // Gives up such a gesture, whichever it is: nothing of it is dropped,
    // what it moved on its way is back as before the press, its outline or
    // band is off the pane, and its release finds nothing to end. Escape
    // gives it up before its other duties.
    std::function<void()> GiveUpHeldDrag;
    // What the drop of that gesture would do to the file, asked before it
    // ends (nothing held: Holds false).
    std::function<HeldDropOutlook()> HeldGestureDropOutlook;
    // The panes were drawn anew: the outline a gesture shows inverted (a
    // band, an object's outline on its way) is drawn again where it stands.
    std::function<void()> RedrawHeldOutlines;

    // --- selections and their queries
    // The first drawing object whose status has a bit of `mask`, 0 none.
    std::function<int32_t(int32_t mask)> FindObjectWithStatus;
    // Drawing objects selected or highlighted (status 1 or 2).
    std::function<int32_t()> TotalResizeFlagsSet;
    std::function<void()> UnselectAll;
    std::function<void()> ClearAllSelections;
    std::function<void()> ClearCellHighlight;
    std::function<void()> ClearObjectSelection;
    // Selects every object in the rectangle of window 0; how many.
    std::function<int32_t(int32_t window, int32_t left, int32_t top, int32_t right, int32_t bottom)>
        SelectObjectsInRubberBand;
    // Highlights the used cells of the block; true when any.
    std::function<bool(int32_t firstRung, int32_t firstCol, int32_t lastRung, int32_t lastCol, bool withObjects)>
        HighlightCellBlock;

    // --- in-place texts (the shell fills these with its cell text editor)
    // Opens the text box over a cell text: kind 2 description, 3/4 left-top
    // and right-bottom terminal id, 5/6 left-top and right-bottom wire id.
    std::function<void(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t kind)> OpenCellTextEdit;
    // Ends the in-place edits of both windows, storing their texts.
    std::function<void()> CommitTextEdits;
    // For the auto save, which keeps what is being typed: the texts typed so
    // far stored, every box staying open as the user left it; and `write`
    // run with the diagram at rest, no object in its being-edited status.
    std::function<void()> StoreTypedTextSoFar;
    std::function<void(const std::function<void()>& write)> WithTextEditsAtRest;
    // True when a press lies on a multi-cell symbol's body but not on one of
    // its text boxes (a press that ends a text edit there is swallowed).
    std::function<bool(int32_t window, QPoint pos)> PressOnMultiCellBody;

    // --- keyboard actions of the tick
    std::function<void(bool backwards)> SelectNextDrawingObject;
    std::function<void(int32_t arrow)> NudgeDrawingObjects;

    // --- edit commands
    std::function<void()> UndoLastEdit;
    std::function<void()> RedoLastEdit;
    // The clipboard kind written; > 0 when something was copied.
    std::function<int32_t()> CopySelectionToClipboardFile;
    std::function<void()> DeleteHighlightedCells;
    std::function<void()> DeleteSelectedDrawingObjects;
    // > 0 when anything was pasted, as the Paste edit (its undo step);
    // 0 nothing, -1 a paste that failed.
    std::function<int32_t()> PasteFromClipboardFile;
    std::function<void(int32_t action)> SaveUndoSnapshot;
    std::function<void()> ResetUndoRedo;
    // Runs an edit: with an undo code (action) it becomes the undo step,
    // without one (0) it empties Undo; either only when it changed the
    // diagram.
    std::function<void(int32_t action, const std::function<void()>& edit)> RunEdit;
    std::function<void()> BringDrawingObjectsToFront;
    std::function<void()> SendDrawingObjectsToBack;
    std::function<void()> RenumberSelection;
    std::function<void()> GroupOrUngroup;
    std::function<void(int32_t powerType, int32_t rung, int32_t col)> AddPowerPointSet;
    std::function<void(int32_t window, int32_t rung, int32_t layer, int32_t col)> ScrollCellIntoView;
    // Highlights the whole cell block of a multi-cell symbol.
    std::function<void(int32_t symbol)> SelectMultiCellSymbol;
    std::function<void(bool show)> UpdateDrawingToolOptions;
    // The drawing tool options window (or, while it is put away, its
    // button) brought in line with the chosen tool and the selection as
    // they are now.
    std::function<void()> KeepDrawingToolOptions;

    // --- the dialogs a cell's symbol menu opens; each part that owns one
    // fills its entry. Each runs its dialog modally for the cell and stores
    // what the user chose itself.
    // The contact assignment dialog; setType 0 assignments, 1 switch groups.
    std::function<void(int32_t rung, int32_t layer, int32_t col, int32_t classType, int32_t symbolClass,
                       int32_t setType)>
        RunAssignmentDialog;
    // The delay dialog of a relay kind (the menu's command: 18, 19, 20, 21, 34).
    std::function<void(int32_t type, int32_t rung, int32_t layer, int32_t col)> RunDelaySettingDialog;
    // The multi-position contact logic dialog of a head.
    std::function<void(int32_t rung, int32_t layer, int32_t col)> RunContactLogicDialog;
    // The sound effect chooser for a cell of `classType` whose channel is
    // `channel`: the channel chosen, -1 when the user cancelled.
    std::function<int32_t(int32_t classType, int32_t channel)> RunSoundEffectSelect;
    // The symbol information window of a class.
    std::function<void(int32_t symbolClass)> RunSymbolInformation;

    // --- windows not in the shell
    // The drawing tool options window (shown/hidden), Insert/Delete window,
    // and the modal dialogs of the options menu; each opens its window.
    std::function<void(bool visible)> ShowDrawingToolOptions;
    std::function<void()> ShowInsertDeleteWindow;
    std::function<void(int32_t tab)> ShowDiagramOptionsDialog;
    std::function<void()> ShowDiagramSizeDialog;
    std::function<void()> ShowEnvironmentOptions;
    std::function<void()> ShowSoundEffectsSetup;
    // The sound-effect channel set-up and the volume controls, modal over
    // `parent`; set-up type 0 works on the channels new diagrams start with.
    std::function<void(QWidget* parent, int32_t setupType)> RunSoundChannelSetup;
    std::function<void(QWidget* parent, int32_t setupType)> RunVolumeControls;
    std::function<void(const std::string& path, const std::string& description)> SaveSelectionAsTemplate;
    std::function<void(const FileDialogResult& chosen)> LoadTemplateIntoDiagram;
    // Loads a multi-cell component file of a kind (1 PLC I/O module,
    // 2 terminal strip, 3 variable speed drive, 4 soft starter).
    std::function<MultiCellLoadResult(const std::string& folder, const std::string& name, int32_t kind)>
        LoadMultiCellDataFile;
    std::function<int32_t(const std::string& path)> ExportDxf;
    std::function<void()> PrintDiagram;
    // The print preview limited to rungs and columns (flag 1: that range).
    std::function<void(int32_t flag, int32_t firstRung, int32_t lastRung, int32_t firstCol, int32_t lastCol)>
        PrintDiagramRange;
    std::function<void()> PrintSetup;
    std::function<void(int32_t report)> PrintReport;
    // True when the current printer has a name (PDF files count).
    std::function<bool()> HasDefaultPrinter;
    // Saves the clip of a press in bitmap-clip mode.
    std::function<void(int32_t window)> SaveDisplayAreaAsBitmap;
    // The status text of a symbol armed for placing (empty when none is) and
    // its disarming (Escape).
    std::function<std::string()> ArmedSymbolStatus;
    std::function<void()> DisarmSymbol;
    // The tool windows: each shows (true) or hides its window.
    std::function<void(bool show)> ShowSymbolLibraryWindow;
    std::function<bool()> SymbolLibraryVisible;
    // Redraws the library window when its redraw is pending (every tick).
    std::function<void()> CheckSymbolLibraryUpdate;
    // The symbol editor, asked for by the library window `libraryWindow`:
    // a new symbol of a class, or the library's symbol of that name. Runs
    // the editor modally.
    std::function<void(QWidget* libraryWindow, bool newSymbol, const std::string& symbolName,
                       int32_t symbolClass, int32_t classType)>
        RunSymbolEditor;
    std::function<void(bool show)> ShowLogWindow;
    std::function<void(bool show)> ShowVolumeWindow;
    // Reloads the volume window's rows when it exists (after the sound
    // set-up, a new diagram or an opened file).
    std::function<void()> UpdateVolumeControls;
    std::function<void(bool show)> ShowPanelButtonsWindow;

    // --- run mode
    // The Run menu title: the power switch.
    std::function<void()> PowerSwitchClicked;

    // --- small windows and outside programs
    std::function<void(int32_t command)> HelpMenuCommand;
    // The help window at a context number.
    std::function<void(int32_t context)> ShowHelpContext;
    std::function<void(int32_t command)> TutorialMenuCommand;
    std::function<void()> ShowDailyTips;
    std::function<void()> LoadLastAutoSave;
    std::function<void()> AutoSaveTick;

    // Puts a clipboard (kind 5) or template (kind 7) file into the open
    // document: 2 cells, 1 drawing objects, 3 both, 0 nothing, -1 failure.
    // What it places is the edit of that undo code (RunEdit), or no edit
    // (kPasteIsNoEdit) where it is a part of making a new diagram.
    std::function<int32_t(const std::string& path, int32_t kind, int32_t rung, int32_t col, int32_t keepSelected,
                          int32_t templateWording, int32_t undoCode)>
        PasteFromDataFile;

    // The common file dialog; tests answer it without a window.
    std::function<FileDialogResult(QWidget* parent, const FileDialogRequest& request)> ChooseFile = RunFileDialog;
};

// Calls a hook when it is set; the value-returning form answers `otherwise`.
template <class F, class... A>
void CallHook(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}
template <class R, class F, class... A>
R AskHook(const F& hook, R otherwise, A&&... args) {
    return hook ? static_cast<R>(hook(std::forward<A>(args)...)) : otherwise;
}

// An edit through the RunEdit hook; when it is not set, the edit alone.
inline void RunEditHook(const EditingHooks& hooks, int32_t action, const std::function<void()>& edit) {
    if (hooks.RunEdit)
        hooks.RunEdit(action, edit);
    else if (edit)
        edit();
}

}  // namespace qv::app
