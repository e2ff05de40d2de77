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

const std::string& caption(const AppContext& app, int32_t code, int32_t which) {
    const int32_t k = code >= 0 && code < 18 ? code : 0;
    return app.shell.Undo.Captions[static_cast<size_t>(k)][static_cast<size_t>(which)];
}

void offer(AppContext& app, bool undo, bool redo, int32_t code) {
    UndoState& state = app.shell.Undo;
    state.UndoOffered = undo;
    state.RedoOffered = redo;
    state.UndoAction = static_cast<uint8_t>(code);
    ShowUndoRedo(app, {});
}

// What is lost where a snapshot is not kept, told by the side of the
// change it keeps.
struct SnapshotLoss {
    const char* notKept;   // the diagram cannot be written as a file
    const char* notSaved;  // the snapshot's own file failed
};
// The diagram before a change (an edit's, a Redo's): the change cannot be
// undone.
constexpr SnapshotLoss kUndoLost{"This change cannot be undone: the diagram as it was could not be kept.",
                                 "The undo information could not be saved. This change cannot be undone."};
// The diagram a change made, kept as its Undo is done: the Undo goes on,
// only its Redo is lost.
constexpr SnapshotLoss kRedoLost{
    "The change was undone, but it cannot be redone: the diagram as it was changed could not be kept.",
    "The redo information could not be saved. The change was undone, but it cannot be redone."};

// A snapshot kept, or what to tell of it not kept: one box, what is lost
// and why (empty where the same was told just before).
struct SnapshotKept {
    bool kept = false;
    std::string told;
};

void tell(const SnapshotKept& snapshot) {
    if (!snapshot.told.empty()) ShowMessage(snapshot.told, mb::kOk | mb::kIconExclamation);
}

// No cell highlighted, no object selected and no group box: a snapshot
// loaded with them would bring a selection (and the group box as an object
// of its own) back.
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
        LoadDiagramData(error, path.string(), description, third, legend, true);
        clearSelectionsForSnapshot(app);
    }
    // The loaded state is not what the diagram's file holds: Undo and Redo
    // mark it themselves.
    MarksAccounted undoOrRedo;
    app.MarkDiagramModified();
    app.Redraw();
}

// The diagram's file as an edit judges it: what a save would write now,
// with what is selected left out (with the texts the undo snapshots take),
// composed by the engine without changing the diagram; the engine holds it
// until it is released. It is also what a snapshot keeps.
int32_t holdDiagramFile(const AppContext& app) {
    return HOLDDIAGRAMFILEBYTESFOREDIT(app.document.File.DiagramDescription.c_str(), "",
                                       app.document.File.LegendFlag.c_str());
}

class HeldFile {
public:
    explicit HeldFile(const AppContext& app) : held_(holdDiagramFile(app)) {}
    ~HeldFile() { RELEASEDIAGRAMFILEBYTES(held_); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    int32_t number() const { return held_; }

private:
    int32_t held_;
};

// Keeps a held file as a snapshot at `path`. Where it cannot be kept,
// Undo and Redo are emptied, and what is to be told says what `loss` says
// is lost and why: once while the same thing stands in the way (a picture
// that cannot be read, a text too long for the file), or in the writer's
// words where the snapshot's own file failed. The caller tells it.
SnapshotKept keepSnapshot(AppContext& app, int32_t held, const std::filesystem::path& path,
                          const SnapshotLoss& loss) {
    std::string problem(1024, '\0');
    if (HELDDIAGRAMFILEPROBLEM(held, problem.data(), static_cast<int32_t>(problem.size())) != 0) {
        problem.resize(problem.find('\0'));
        ResetUndoRedo(app);
        const std::string told = JoinedMessages(loss.notKept, problem);
        const bool toldBefore = told == app.shell.Undo.ToldProblem;
        app.shell.Undo.ToldProblem = told;
        return {false, toldBefore ? std::string() : told};
    }
    int32_t error = 0;
    std::string told;
    {
        // The writer's boxes, each of a failure (a full disk, its question
        // to try again, answered Cancel), are told with what they mean
        // here, once.
        HeldMessageBoxes boxes;
        SAVEHELDDIAGRAMFILEBYTES(&error, path.string().c_str(), held);
        told = boxes.joined();
    }
    if (error != 0) {
        ResetUndoRedo(app);
        return {false, told.empty() ? std::string(loss.notSaved) : JoinedMessages(loss.notSaved, told)};
    }
    app.shell.Undo.ToldProblem.clear();
    return {true, {}};
}

// The diagram now as Redo's step; an Undo tells what it says once it is done.
SnapshotKept keepRedoSnapshot(AppContext& app, int32_t code) {
    const SnapshotKept snapshot = keepSnapshot(app, HeldFile(app).number(), RedoFilePath(app), kRedoLost);
    if (snapshot.kept) offer(app, false, true, code);
    return snapshot;
}

}  // namespace

std::filesystem::path UndoFilePath(const AppContext& app) { return app.shell.WorkFolder / kUndoFileName; }
std::filesystem::path RedoFilePath(const AppContext& app) { return app.shell.WorkFolder / kRedoFileName; }

void ShowUndoRedo(AppContext& app, const HeldDropOutlook& outlook) {
    const UndoState& state = app.shell.Undo;
    bool undo = state.UndoOffered, redo = state.RedoOffered;
    int32_t code = state.UndoAction;
    if (outlook.Holds && outlook.ChangesFile) {
        // The drop is an edit: its own undo step, or none, and no Redo.
        undo = outlook.UndoCode != kUndoNone;
        redo = false;
        code = outlook.UndoCode;
    }
    setItem(app, "mnuEditUndo", caption(app, undo ? code : 0, 0), undo);
    setItem(app, "mnuEditRedo", caption(app, redo ? code : 0, 1), redo);
}

void RunEdit(AppContext& app, int32_t code, const std::function<void()>& edit) {
    EditUnderWay underWay(app);
    if (edit) edit();
    underWay.End(code);
}

EditUnderWay::EditUnderWay(AppContext& app)
    : app_(app), before_(holdDiagramFile(app)), flags_(CurrentModifiedFlags()) {}

EditUnderWay::~EditUnderWay() { RELEASEDIAGRAMFILEBYTES(before_); }

void EditUnderWay::End(int32_t code) {
    if (ended_) return;
    ended_ = true;
    struct EndAccount {
        MarksAccounted& account;
        ~EndAccount() { account.End(); }
    } endAccount{accounted_};
    const bool marked = accounted_.Marks() != 0;
    const bool same = SAMEDIAGRAMFILEBYTES(before_, HeldFile(app_).number()) != 0;
    if (same) {
        // The file would keep what it kept: nothing to save, and the Undo
        // and Redo offered stay, whatever the edit's steps marked.
        if (marked) PutBackModifiedFlags(flags_);
        return;
    }
    // Every change the file keeps marks the diagram.
    if (!marked) app_.MarkDiagramModified();
    if (code == kUndoNone) return ResetUndoRedo(app_);
    const SnapshotKept snapshot = keepSnapshot(app_, before_, UndoFilePath(app_), kUndoLost);
    tell(snapshot);
    if (snapshot.kept) offer(app_, true, false, code);
}

void SaveUndoSnapshot(AppContext& app, int32_t code) {
    const SnapshotKept snapshot = keepSnapshot(app, HeldFile(app).number(), UndoFilePath(app), kUndoLost);
    tell(snapshot);
    if (snapshot.kept) offer(app, true, false, code);
}

void SaveRedoSnapshot(AppContext& app, int32_t code) { tell(keepRedoSnapshot(app, code)); }

void UndoLastEdit(AppContext& app) {
    if (!app.shell.Undo.UndoOffered) return;
    clearSelectionsForSnapshot(app);
    const SnapshotKept redo = keepRedoSnapshot(app, app.shell.Undo.UndoAction);
    SetCutCopyEnabled(app, false);
    readSnapshot(app, UndoFilePath(app));
    // Told over the diagram as undone, which the box says it is.
    tell(redo);
}

void RedoLastEdit(AppContext& app) {
    if (!app.shell.Undo.RedoOffered) return;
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

void ResetUndoRedo(AppContext& app) { offer(app, false, false, 0); }

}  // namespace qv::app
