#include "app/editing/clipboard/paste_from_data_file.h"

#include <QAction>

#include <exception>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/editing/cells/block_drag.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/clipboard/copy_data_reader.h"
#include "app/editing/clipboard/paste_file_room.h"
#include "app/editing/clipboard/paste_job.h"
#include "app/editing/clipboard/paste_location.h"
#include "engine/rungcore.h"
#include "platform/files/read_problem.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"

namespace qv::app {

namespace {

// Larger than any block the grid can hold with its pictures.
constexpr size_t kMaxCopyDataBytes = size_t{512} << 20;

// The file's bytes, asking Retry/Cancel while it cannot be read; false
// when the user gave up. A file that cannot be read is told why: not as
// one in use, and without Retry where only replacing it would help.
bool readWithRetry(const std::string& path, std::vector<uint8_t>& bytes) {
    for (;;) {
        const int32_t error = readWholeFile(path, kMaxCopyDataBytes, bytes);
        if (error == 0) return true;
        const bool notReady = error == 68 || error == kErrDiskNotReady;
        const bool badPath = error == kErrPathFileAccess || error == kErrPathNotFound;
        std::string text = notReady ? "The drive specified for the template file is not ready."
                           : badPath ? "The path specified for the template file is not valid."
                                     : "A template file or data file needed for the pasting process is currently in "
                                       "use by another user or is locked.";
        if (const std::string why = cannotReadMessage(path, error, "template"); !why.empty())
            text = notReady || badPath ? text + "\r\r" + why : why;
        const bool retry = retryCanHelp(path, error);
        if (ShowMessage(text, (retry ? mb::kRetryCancel : mb::kOk) | mb::kIconExclamation) != mb::kIdRetry)
            return false;
    }
}

int32_t failPaste(AppContext& app) {
    app.interaction.ClipboardContent = 0;
    if (QAction* paste = app.window()->action(QStringLiteral("mnuEditPaste"))) paste->setEnabled(false);
    return -1;
}

// The start of the search: the given cell, or the first visible one
// (one further in when the view is scrolled).
void searchStart(const PasteJob& job, int32_t& rung, int32_t& col) {
    if (rung >= 1 && col >= 1) return;
    rung = GETDLLDISPLAYSTARTSTOPRUNGSTART(job.window);
    col = GETDLLDISPLAYSTARTSTOPCOLSTART(job.window);
    if (rung > 1) ++rung;
    if (col > 1) ++col;
}

void showUnknownError() {
    ShowMessage("An unknown error has occured during the pasting process. Unable to continue the pasting process.",
                mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
}

// Where the file's block goes, before anything of the diagram changes: 1
// found (the job holds the place), 0 no room (told).
int32_t findPlace(PasteJob& job, int32_t startRung, int32_t startCol);

// The cells at the place found, objects, pictures and multi-cell symbols.
int32_t placeContents(PasteJob& job);

// A step after the file was accepted; an unexpected error ends the paste as
// a failure, told.
template <class Step>
int32_t guarded(AppContext& app, Step step) {
    try {
        return step();
    } catch (const std::exception&) {
        showUnknownError();
        return failPaste(app);
    }
}

void finish(PasteJob& job) {
    if (!job.keepSelected) ClearAllSelections(job.app);
    else if (job.blockPlaced) ScrollCellIntoView(job.app, job.window, job.newRung, 1, job.newCol);
    const auto note = [](const char* text) { ShowMessage(text, mb::kOk | mb::kIconInformation); };
    if (job.pictureMet)
        note("The information being pasted contains one or more picture box objects. The picture box object can "
             "only be used in legends. The picture box objects will not be included during the pasting.");
    else if (job.picturesFull)
        note("The maximum number of picture box objects that a legend can contain is nine. One or more picture box "
             "objects could not be added.");
    if (job.pageCountMet)
        note("The information being pasted contains one or more page count objects. A page count object can only "
             "be used in a legend. The page count objects will not be included during the pasting.");
    if (job.objectsFull)
        note("The maximum number of drawing objects has been reached. One or more drawing objects could not be "
             "added.");
}

}  // namespace

int32_t PasteFromDataFile(AppContext& app, const std::string& path, int32_t expectedKind, int32_t startRung,
                          int32_t startCol, int32_t keepSelected, int32_t templateWording, int32_t undoCode) {
    CopyDataFile file;
    PasteJob job{app, file};
    job.window = GETLASTWINDOWUSEDINDEX();
    if (job.window < 0) job.window = 0;
    job.legend = app.document.File.EditMode == kLegend;
    job.keepSelected = keepSelected != 0;
    app.editing.CurrentHighlightArea[0].Flag = 0;

    std::vector<uint8_t> bytes;
    if (!readWithRetry(path, bytes)) return failPaste(app);
    // A template the user chose is named when it cannot be used.
    if (templateWording != 0 && bytes.empty()) {
        ShowMessage(EmptyFileMessage(path), mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return failPaste(app);
    }
    switch (ReadCopyDataFile(bytes, static_cast<int16_t>(expectedKind), file)) {
    case CopyDataRead::WrongKind:
        ShowMessage("The data file used for pasting is not valid.", mb::kOk | mb::kIconExclamation,
                    kProgramErrorCaption);
        return failPaste(app);
    case CopyDataRead::NewerVersion:
        ShowMessage("The template file you are trying to load was created with a newer version of The Quellorvane. "
                    "You will need to get a newer updated version of the program before you can load this file.",
                    mb::kOk | mb::kIconInformation);
        return failPaste(app);
    case CopyDataRead::Damaged:
        if (templateWording != 0)
            ShowMessage(DamagedFileMessage(path, "template"), mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        else
            showUnknownError();
        return failPaste(app);
    case CopyDataRead::Loaded: break;
    }
    const bool hasBlock = file.CellBlockFlag != 0, hasObjects = file.DrawingObjectCount != 0;
    if (!hasBlock && !hasObjects) {
        ShowMessage("There is nothing to paste", mb::kOk | mb::kIconInformation);
        app.interaction.ClipboardContent = 0;
        return 0;
    }
    // Checked before anything changes, so a damaged symbol list cannot
    // leave half a paste behind.
    if (hasBlock && !job.legend && !FileSymbolsComplete(file)) {
        showUnknownError();
        return failPaste(app);
    }
    if (hasBlock && hasObjects &&
        (file.SymbolHorizLine != GETSYMBOLHORIZLINE(2) || file.SymbolVertLine != GETSYMBOLVERTLINE(2))) {
        const char* text = templateWording
                               ? "The template being added has a cell spacing that is different from the current cell "
                                 "spacing. This may cause the position of some drawing objects to appear differently. "
                                 "Do you wish to continue?"
                               : "The information being added has a cell spacing that is different from the current "
                                 "cell spacing. This may cause the position of some drawing objects to appear "
                                 "differently. Do you wish to continue?";
        if (ShowMessage(text, mb::kYesNo | mb::kIconInformation) != mb::kIdYes) return 0;
    }
    if (!job.legend) {
        ReactivateLayersForPaste(app, file.CellBlockFlag, file.DrawingObjectCount);
    } else if (!hasObjects) {
        ShowMessage(templateWording ? "The template does not contain any drawing objects."
                                    : "The information being pasted does not contain any drawing objects.",
                    mb::kOk | mb::kIconInformation);
        finish(job);
        return 0;
    }

    // Room is looked for before the edit begins, in the grid and in what the
    // diagram's file keeps: a paste refused for want of it is told at the
    // cost of the search and the count, and is no edit.
    if (hasBlock && !job.legend) {
        const int32_t found = guarded(app, [&] { return findPlace(job, startRung, startCol); });
        if (found != 1) return found;
    }
    const int32_t kept = guarded(app, [&] { return DiagramFileKeepsPaste(job, templateWording != 0) ? 1 : 0; });
    if (kept != 1) return kept;
    if (undoCode == kPasteIsNoEdit) return guarded(app, [&] { return placeContents(job); });
    int32_t result = 0;
    RunEditHook(app.editingHooks, undoCode, [&] {
        result = guarded(app, [&] { return placeContents(job); });
        // What was placed changed the diagram: it must not be closed unasked.
        if (result > 0) app.MarkDiagramModified();
    });
    return result;
}

namespace {

int32_t findPlace(PasteJob& job, int32_t startRung, int32_t startCol) {
    CopyDataFile& file = job.file;
    int32_t rung = startRung, col = startCol;
    searchStart(job, rung, col);
    const int32_t found = FindPasteLocation(job.app, job.window, file.Block, rung, col, job.newRung, job.newCol);
    if (found == 0) {
        ShowMessage("The diagram does not have an area available that is large enough to support the number of "
                    "diagram cells you are trying to paste.",
                    mb::kOk | mb::kIconExclamation);
        return 0;
    }
    if (found < 0) {
        ShowMessage("The diagram does not have an area available that is large enough to support the drawing "
                    "objects that you are trying to paste. You must increase the diagram size before pasting.",
                    mb::kOk | mb::kIconExclamation);
        return 0;
    }
    job.rungShift = file.Block.StartRung - job.newRung;
    job.colShift = file.Block.StartCol - job.newCol;
    file.Block.StartRung = job.newRung;
    file.Block.StartCol = job.newCol;
    job.blockPlaced = true;
    return 1;
}

int32_t placeContents(PasteJob& job) {
    CopyDataFile& file = job.file;
    const bool hasObjects = file.DrawingObjectCount != 0;
    if (job.blockPlaced) PasteCellBlock(job);
    if (hasObjects) {
        if (!PasteDrawingObjects(job)) {
            finish(job);
            return job.result;
        }
        if (file.PictureCount > 0) PastePictures(job);
    }
    PasteMultiCellSymbols(job);
    finish(job);
    return job.result;
}

}  // namespace

int32_t PasteClipboardFile(AppContext& app) {
    return PasteFromDataFile(app, (app.shell.WorkFolder / kClipboardFileName).string(), kCopyDataFileKind, 0, 0, 1, 0,
                             kUndoPaste);
}

}  // namespace qv::app
