#pragma once

// One level of undo and redo by whole-diagram snapshots in the work folder.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/core/context/held_drop_outlook.h"
#include "app/core/context/marks_accounted.h"
#include "app/core/context/modified_flags.h"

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

// Runs an edit of the diagram, what it does to the marks and to Undo held
// here for every edit, decided by what the diagram's file keeps: the bytes
// a save would write before the edit and after it, what is selected left
// out (a selection made or cleared is no change), and told apart even where
// they could not be written (a picture not read, a text too long for the
// file). An edit that changed
// them marks the diagram; one with an undo code becomes the undo step (the
// diagram as it was before it), one without (kUndoNone) empties Undo and
// Redo. An edit that left them as they were marks nothing (whatever its
// steps marked is put back) and leaves Undo, Redo and their menu items as
// they were. A changed diagram whose snapshot could not be kept empties
// the undo state and says why, so no stale undo is offered.
void RunEdit(AppContext& app, int32_t code, const std::function<void()>& edit);

// An edit that spans a gesture (a cell or a transformer dragged from cell
// to cell, each step a real move): begun before its first change and
// ended where the gesture ends, decided there as RunEdit decides, so a
// cell dragged away and back onto its own changed nothing.
class EditUnderWay {
public:
    explicit EditUnderWay(AppContext& app);
    ~EditUnderWay();
    EditUnderWay(const EditUnderWay&) = delete;
    EditUnderWay& operator=(const EditUnderWay&) = delete;

    // Once; what follows is an edit of its own.
    void End(int32_t code);

private:
    AppContext& app_;
    int32_t before_;  // the diagram's file before it, held by the engine
    ModifiedFlags flags_;
    MarksAccounted accounted_;  // its marks are judged here
    bool ended_ = false;
};

// The Edit menu's Undo and Redo items show what is offered, or what will
// be once the gesture held is dropped (`outlook`; nothing held: as it is).
void ShowUndoRedo(AppContext& app, const HeldDropOutlook& outlook);

// Saves the diagram as the undo step of a coded change; the Edit menu then
// offers its undo. Redo's own step; edits go through RunEdit.
void SaveUndoSnapshot(AppContext& app, int32_t code);
// The diagram a change made, saved as its Undo begins; where it cannot be
// kept, the Undo still goes on and what is told is that it cannot be
// redone.
void SaveRedoSnapshot(AppContext& app, int32_t code);
// Each only while it is offered.
void UndoLastEdit(AppContext& app);
void RedoLastEdit(AppContext& app);
// Edits without an undo code leave nothing to undo or redo.
void ResetUndoRedo(AppContext& app);

}  // namespace qv::app
