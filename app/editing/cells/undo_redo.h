#pragma once

// One level of undo and redo by whole-diagram snapshots in the work folder.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace qv::app {

class AppContext;

// Codes of the undoable edits (their menu captions are the shell's table).
enum UndoCode : int32_t {
    kUndoNone = 0,
    kUndoDelete = 1,
    kUndoCut = 2,
    kUndoPaste = 3,
    kUndoInsertRung = 4,
    kUndoDeleteRung = 5,
    kUndoInsertColumn = 6,
    kUndoDeleteColumn = 7,
    kUndoInsertTemplate = 8,
    kUndoFillRungNumbers = 9,
    kUndoFillLine = 10,
    kUndoMove = 11,
    kUndoRenumber = 12,
    kUndoLineStyle = 17,
};

inline constexpr char kUndoFileName[] = "Undo_Dat.Tmp";
inline constexpr char kRedoFileName[] = "Redo_Dat.Tmp";
// The snapshot taken before an edit, until the edit tells whether it is
// the undo step.
inline constexpr char kPendingUndoFileName[] = "Undo_New.Tmp";

std::filesystem::path UndoFilePath(const AppContext& app);
std::filesystem::path RedoFilePath(const AppContext& app);

// Runs an edit of the diagram, what it does to Undo held here for every
// edit: one with an undo code becomes the undo step (the diagram as it was
// before it), one without (kUndoNone) empties Undo and Redo; either only
// when it changed what the file keeps, that is when it marked the diagram.
// An edit that changed nothing leaves Undo, Redo and their menu items as
// they were. A changed diagram whose snapshot could not be written empties
// the undo state and warns, so no stale undo is offered.
void RunEdit(AppContext& app, int32_t code, const std::function<void()>& edit);

// Saves the diagram as the undo step of a coded change; the Edit menu then
// offers its undo. Redo's own step; edits go through RunEdit.
void SaveUndoSnapshot(AppContext& app, int32_t code);
void SaveRedoSnapshot(AppContext& app, int32_t code);
void UndoLastEdit(AppContext& app);
void RedoLastEdit(AppContext& app);
// Edits without an undo code leave nothing to undo or redo.
void ResetUndoRedo(AppContext& app);

}  // namespace qv::app
