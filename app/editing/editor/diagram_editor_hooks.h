#pragma once

// The editor's entries of the shell's editing hooks (see FillEditingHooks).

#include <QPoint>

#include "app/editing/cells/block_drag.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/clipboard/copy_commands.h"
#include "app/editing/clipboard/paste_from_data_file.h"
#include "app/editing/drawing/drawing_layer_editing.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/pane_gesture.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/editing/editor/preview_size_dialog.h"
#include "app/files/template_insert.h"
#include "engine/rungcore/render_zoom.h"
#include "engine/rungcore.h"

namespace qv::app {

// The frame's hit test at a point of pane w (its scroll values applied).
int32_t HighlightHitAt(AppContext& app, int32_t w, QPoint pos);

template <class Hooks>
void FillEditingHooks(Hooks& hooks, AppContext& app, DiagramEditor& editor) {
    editor.setPressesFromTick(true);
    DiagramEditor* e = &editor;
    AppContext* a = &app;
    hooks.DiagramMouseDown = [e](int32_t w, QPoint pos, int32_t button, bool shift) {
        e->DiagramMouseDown(w, pos, button, shift);
    };
    hooks.HighlightMouseDown = [e](int32_t w, QPoint pos, int32_t button, int32_t hit) {
        e->HighlightMouseDown(w, pos, button, hit);
    };
    hooks.ArmedSymbolStatus = [e] { return e->ArmedStatusText(); };
    hooks.DisarmSymbol = [e] { e->Disarm(); };
    hooks.HitTestHighlightedArea = [a](int32_t w, QPoint pos) { return HighlightHitAt(*a, w, pos); };
    // The editor's holds and the drawing layer's gestures alike.
    hooks.PaneGestureUnderWay = [e] { return e->holding() || PaneGesture::Running(); };
    hooks.EndPaneGesture = [e] {
        e->EndHold();
        PaneGesture::FinishRunning();
    };
    hooks.EndPaneGestureHoldingTheDocument = [e] {
        e->EndHoldOfTheDiagram();
        PaneGesture::FinishRunningHoldingTheDocument();
    };
    hooks.GiveUpHeldDrag = [e] {
        e->GiveUpHold();
        PaneGesture::GiveUpRunning();
    };
    hooks.RedrawHeldOutlines = [e] {
        e->RedrawHeldOutline();
        PaneGesture::RedrawRunningOutline();
    };
    hooks.HeldGestureDropOutlook = [e] {
        const HeldDropOutlook held = e->holdOutlook();
        return held.Holds ? held : PaneGesture::RunningOutlook();
    };
    hooks.UnselectAll = [a] { UnselectAll(*a); };
    hooks.ClearAllSelections = [a] { ClearAllSelections(*a); };
    hooks.ClearCellHighlight = [a] { ClearCellHighlight(*a); };
    hooks.ClearObjectSelection = [a] { ClearObjectSelection(*a); };
    hooks.FindObjectWithStatus = [](int32_t mask) { return FindObjectWithStatus(mask); };
    hooks.TotalResizeFlagsSet = [] { return TotalResizeFlagsSet(); };
    hooks.DrawingObjectAt = [a](int32_t w, QPoint pos) { return DrawingObjectAt(*a, w, pos); };
    hooks.ResizeHandleAt = [a](int32_t w, QPoint pos) { return ResizeHandleAt(*a, w, pos); };
    hooks.DrawingObjectTypeName = [a](int32_t object) { return DrawingObjectTypeName(*a, object); };
    hooks.SelectObjectsInRubberBand = [a](int32_t w, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        return SelectObjectsInRubberBand(*a, w, {left, top}, {right, bottom}, 0);
    };
    hooks.HighlightCellBlock = [a](int32_t firstRung, int32_t firstCol, int32_t lastRung, int32_t lastCol,
                                   bool withObjects) {
        return HighlightCellBlock(*a, firstRung, firstCol, lastRung, lastCol, withObjects);
    };
    hooks.UndoLastEdit = [a] { UndoLastEdit(*a); };
    hooks.RedoLastEdit = [a] { RedoLastEdit(*a); };
    // The shell's Delete took the snapshot before the multi-cell symbols went.
    hooks.DeleteHighlightedCells = [a] { DeleteHighlightedBlock(*a); };
    hooks.DeleteSelectedDrawingObjects = [a] { DeleteSelectedDrawingObjects(*a); };
    hooks.CopySelectionToClipboardFile = [a] { return CopySelectionToClipboardFile(*a); };
    hooks.SaveSelectionAsTemplate = [a](const std::string& path, const std::string& description) {
        SaveSelectionAsTemplate(*a, path, description);
    };
    hooks.SaveUndoSnapshot = [a](int32_t code) { SaveUndoSnapshot(*a, code); };
    hooks.ResetUndoRedo = [a] { ResetUndoRedo(*a); };
    hooks.RunEdit = [a](int32_t code, const std::function<void()>& edit) { RunEdit(*a, code, edit); };
    // The library window is the shell's: shown through its hook, asked
    // through its hook, whenever the hooks hold them.
    Hooks* h = &hooks;
    editor.setLibraryVisibleQuery([h] { return h->SymbolLibraryVisible ? h->SymbolLibraryVisible() : false; });
    QObject::connect(&editor, &DiagramEditor::showSymbolLibraryRequested, &editor, [h] {
        if (h->ShowSymbolLibraryWindow) h->ShowSymbolLibraryWindow(true);
    });
    // A press on a cell text opens the shell's in-place text box there.
    QObject::connect(&editor, &DiagramEditor::cellTextEditRequested, &editor,
                     [h](int w, int rung, int layer, int col, int kind) {
                         if (h->OpenCellTextEdit) h->OpenCellTextEdit(w, rung, layer, col, kind);
                     });
    hooks.ShowInsertDeleteWindow = [e] { e->ShowInsertDeleteWindow(); };
    hooks.ShowDiagramSizeDialog = [a] { ShowDiagramSizeDialog(*a); };
    hooks.PasteFromDataFile = [a](const std::string& path, int32_t kind, int32_t rung, int32_t col, int32_t keep,
                                  int32_t templateWording, int32_t undoCode) {
        return PasteFromDataFile(*a, path, kind, rung, col, keep, templateWording, undoCode);
    };
    // The Edit menu's Paste: the clipboard file, kept selected, copy wording.
    hooks.PasteFromClipboardFile = [a] { return PasteClipboardFile(*a); };
    hooks.LoadTemplateIntoDiagram = [a](const auto& chosen) {
        LoadTemplateIntoDiagram(*a, chosen.RetPath, chosen.RetName, chosen.RetDescription, 0, 0, 1);
    };
    hooks.ScrollCellIntoView = [a](int32_t w, int32_t rung, int32_t layer, int32_t col) {
        ScrollCellIntoView(*a, w, rung, layer, col);
    };
    hooks.SelectMultiCellSymbol = [a](int32_t symbol) { SelectMultiCellSymbol(*a, symbol); };
    // The drawing layer's tools, handles, steps and options window.
    InstallDrawingLayerEditing(app);
    // A press inside a text box types its text in place.
    QObject::connect(&editor, &DiagramEditor::drawingTextEditRequested, &editor, [a](int pane, int object) {
        SetDrawingToolOptionsSelection(*a, false);
        BeginTextObjectEdit(*a, pane, 0, object, GETSCREENZOOMVALUE(pane));
    });
    // A press that ends a text edit on a multi-cell symbol's body, not on
    // one of its text boxes, does nothing more.
    hooks.PressOnMultiCellBody = [a](int32_t w, QPoint pos) {
        const RUNGCORE_POINT scroll = PaneScroll(*a, w);
        const int32_t id = GETMULTICELLSYMBOLIDFROMXY(w, pos.x(), pos.y(), scroll.X, scroll.Y);
        return id != 0 && GETMULTICELLSYMBOLTEXTBOXID(w, id, pos.x(), pos.y(), scroll.X, scroll.Y) == 0;
    };
}

}  // namespace qv::app
