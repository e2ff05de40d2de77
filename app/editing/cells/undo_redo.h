#pragma once

// One level of undo and redo by whole-diagram snapshots in the work folder.

#include <cstdint>
#include <filesystem>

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

std::filesystem::path UndoFilePath(const AppContext& app);
std::filesystem::path RedoFilePath(const AppContext& app);

// Saves the diagram before a coded edit; the Edit menu then offers its undo.
// A snapshot that cannot be written empties the undo state and warns, so no
// stale undo is offered.
void SaveUndoSnapshot(AppContext& app, int32_t code);
void SaveRedoSnapshot(AppContext& app, int32_t code);
void UndoLastEdit(AppContext& app);
void RedoLastEdit(AppContext& app);
// Edits without an undo code leave nothing to undo or redo.
void ResetUndoRedo(AppContext& app);

}  // namespace qv::app
