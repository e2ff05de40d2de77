#include "app/editing/cells/undo_redo.h"

#include <QAction>
#include <QWidget>
#include <string>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/held_message_boxes.h"
#include "app/core/util/messages.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/unzoomed_panes.h"
#include "app/files/diagram_document.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

QAction* editAction(AppContext& app, const char* name) {
    return app.window() ? app.window()->action(QString::fromLatin1(name)) : nullptr;
}

void setItem(AppContext& app, const char* name, const std::string& caption, bool enabled) {
    if (QAction* item = editAction(app, name)) {
        item->setText(QString::fromStdString(caption));
        item->setEnabled(enabled);
    }
}

// What the Edit menu offers is what may be undone or redone: an edit since
// (typing stored as a command starts) may have taken it away.
bool offered(AppContext& app, const char* name) {
    const QAction* item = editAction(app, name);
    return item ? item->isEnabled() : app.shell.Undo.UndoAction != 0;
}

const std::string& caption(const AppContext& app, int32_t code, int32_t which) {
    const int32_t k = code >= 0 && code < 18 ? code : 0;
    return app.shell.Undo.Captions[static_cast<size_t>(k)][static_cast<size_t>(which)];
}

// Writes the diagram at zoom 1.0; false when the file could not be written,
// with what the writer said of it in `told`.
bool writeSnapshot(AppContext& app, const std::filesystem::path& path, std::string& told) {
    UnzoomedPanes unzoomed;
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(0);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(1);
    int32_t error = 0;
    {
        // The writer's boxes, each of a failure (a full disk, its question
        // to try again, answered Cancel), are told with what they mean
        // here, once.
        HeldMessageBoxes held;
        SAVEDIAGRAM(&error, path.string().c_str(), app.document.File.DiagramDescription.c_str(), "",
                    app.document.File.LegendFlag.c_str());
        told = held.joined();
    }
    return error == 0;
}

// The Edit menu offers the undo of the coded change, and no redo.
void offerUndo(AppContext& app, int32_t code) {
    setItem(app, "mnuEditUndo", caption(app, code, 0), true);
    setItem(app, "mnuEditRedo", caption(app, 0, 1), false);
    app.shell.Undo.UndoAction = static_cast<uint8_t>(code);
}

// One box: that the change cannot be undone, and why, in the writer's words.
void snapshotFailed(AppContext& app, const std::string& told) {
    ResetUndoRedo(app);
    ShowMessage("The undo information could not be saved. This change cannot be undone." +
                    (told.empty() ? std::string() : "\r\r" + told),
                mb::kOk | mb::kIconExclamation);
}

// No cell highlighted, no object selected and no group box: a snapshot
// taken or loaded with them would bring a selection (and the group box as
// an object of its own) back.
void clearSelectionsForSnapshot(AppContext& app) {
    DELETEDOGROUPCONTAINER();
    RESETALLHIGHLIGHTEDCELLS(&app.editing.CurrentHighlightArea[0].Flag);
    if (SYMBOLDRAWEDITARRAY* objects = GETDRAWINGOBJECTARRAYPTR(0))
        RESETALLRESIZEFLAGSTOOFF(objects, GETUBDRAWINGOBJECTS(0));
}

// Loads a snapshot; the document's description and legend flag stay.
void readSnapshot(AppContext& app, const std::filesystem::path& path) {
    {
        UnzoomedPanes unzoomed;
        int32_t error = 0;
        std::string description(255, ' '), third(255, ' '), legend(255, ' ');
        LoadDiagramData(error, path.string(), description, third, legend);
        clearSelectionsForSnapshot(app);
    }
    // The loaded state is not what the diagram's file holds: Undo and Redo
    // mark it themselves.
    MarksAccounted undoOrRedo;
    app.MarkDiagramModified();
    app.Redraw();
}

// The diagram's file as a save of it would write it now (with the texts
// the undo snapshots take), composed by the engine without changing the
// diagram; the engine holds it until it is released.
int32_t holdDiagramFile(const AppContext& app) {
    return HOLDDIAGRAMFILEBYTES(app.document.File.DiagramDescription.c_str(), "",
                                app.document.File.LegendFlag.c_str());
}

// False when the held file could not be written, with what the writer said
// of it in `told`.
bool writeHeldFile(int32_t held, const std::filesystem::path& path, std::string& told) {
    int32_t error = 0;
    {
        HeldMessageBoxes boxes;
        SAVEHELDDIAGRAMFILEBYTES(&error, path.string().c_str(), held);
        told = boxes.joined();
    }
    return error == 0;
}

}  // namespace

std::filesystem::path UndoFilePath(const AppContext& app) { return app.shell.WorkFolder / kUndoFileName; }
std::filesystem::path RedoFilePath(const AppContext& app) { return app.shell.WorkFolder / kRedoFileName; }

void RunEdit(AppContext& app, int32_t code, const std::function<void()>& edit) {
    EditUnderWay underWay(app);
    if (edit) edit();
    underWay.End(code);
}

EditUnderWay::EditUnderWay(AppContext& app)
    : app_(app), before_(holdDiagramFile(app)), flags_(CurrentModifiedFlags()), marks_(GETDIAGRAMMARKCOUNT()) {}

EditUnderWay::~EditUnderWay() { RELEASEDIAGRAMFILEBYTES(before_); }

void EditUnderWay::End(int32_t code) {
    if (ended_) return;
    ended_ = true;
    struct EndAccount {
        MarksAccounted& account;
        ~EndAccount() { account.End(); }
    } endAccount{accounted_};
    const bool marked = GETDIAGRAMMARKCOUNT() != marks_;
    const int32_t after = holdDiagramFile(app_);
    const bool same = SAMEDIAGRAMFILEBYTES(before_, after) != 0;
    RELEASEDIAGRAMFILEBYTES(after);
    if (same) {
        // The file would keep what it kept: nothing to save, and the Undo
        // and Redo offered stay, whatever the edit's steps marked.
        if (marked) PutBackModifiedFlags(flags_);
        return;
    }
    // Every change the file keeps marks the diagram.
    if (!marked) app_.MarkDiagramModified();
    if (code == kUndoNone) return ResetUndoRedo(app_);
    std::string told;
    if (writeHeldFile(before_, UndoFilePath(app_), told)) return offerUndo(app_, code);
    snapshotFailed(app_, told);
}

void SaveUndoSnapshot(AppContext& app, int32_t code) {
    if (std::string told; !writeSnapshot(app, UndoFilePath(app), told)) {
        snapshotFailed(app, told);
        return;
    }
    offerUndo(app, code);
}

void SaveRedoSnapshot(AppContext& app, int32_t code) {
    if (std::string told; !writeSnapshot(app, RedoFilePath(app), told)) {
        snapshotFailed(app, told);
        return;
    }
    setItem(app, "mnuEditUndo", caption(app, 0, 0), false);
    setItem(app, "mnuEditRedo", caption(app, code, 1), true);
    app.shell.Undo.UndoAction = static_cast<uint8_t>(code);
}

void UndoLastEdit(AppContext& app) {
    if (!offered(app, "mnuEditUndo")) return;
    clearSelectionsForSnapshot(app);
    SaveRedoSnapshot(app, app.shell.Undo.UndoAction);
    SetCutCopyEnabled(app, false);
    readSnapshot(app, UndoFilePath(app));
}

void RedoLastEdit(AppContext& app) {
    if (!offered(app, "mnuEditRedo")) return;
    clearSelectionsForSnapshot(app);
    SaveUndoSnapshot(app, app.shell.Undo.UndoAction);
    if (app.shell.Undo.UndoAction == kUndoPaste) {
        app.editing.CurrentHighlightArea[0].Flag = 1;
        SetCutCopyEnabled(app, true);
    } else {
        SetCutCopyEnabled(app, false);
    }
    const int32_t pastedFlag = app.editing.CurrentHighlightArea[0].Flag;
    readSnapshot(app, RedoFilePath(app));
    // A redone paste is highlighted again over the same block.
    app.editing.CurrentHighlightArea[0].Flag = pastedFlag;
}

void ResetUndoRedo(AppContext& app) {
    setItem(app, "mnuEditUndo", caption(app, 0, 0), false);
    setItem(app, "mnuEditRedo", caption(app, 0, 1), false);
    app.shell.Undo.UndoAction = 0;
}

}  // namespace qv::app
