/*
 * Turns the diagram in memory into the bytes of a diagram file and writes such bytes to disk.
 * Composing gathers the window 2 geometry, texts, counts and pictures into one parts record, which
 * the writer serializes together with the store. Tidying has to come before composing; two
 * variants do it themselves and put the touched parts back afterwards. Errors travel inside the
 * composed result, so the write step can refuse it before it touches the target.
 */
#include "engine/store/diagram_composer.h"

#include <utility>

#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/text_lists.h"
#include "engine/store/cell_text_removals.h"
#include "engine/store/diagram_file_io.h"
#include "engine/store/diagram_file_limits.h"
#include "engine/store/diagram_store.h"
#include "engine/store/diagram_writer.h"
#include "engine/store/file_messages.h"
#include "engine/store/picture_files.h"
#include "engine/store/window_state.h"
#include "platform/files/atomic_save.h"
#include "platform/files/known_bytes.h"
#include "platform/files/runtime_errors.h"

namespace rungcore::store {

namespace {

// Window 2 is the unzoomed reference: its geometry is what a file keeps.
DiagramFileParts partsToSave(const char* text1, const char* text2, const char* text3) {
    const WindowState& state = windows();
    DiagramFileParts parts;
    parts.texts = {text1 ? text1 : "", text2 ? text2 : "", text3 ? text3 : ""};
    // All three slots get window 2's values, so the zoom of the other windows never reaches the
    // file. The pictures are left for the caller to fill in.
    parts.display = {state.display[2], state.display[2], state.display[2]};
    parts.symbolSize = {state.symbolSize[2], state.symbolSize[2], state.symbolSize[2]};
    parts.formats100 = state.textFormats100;
    parts.size = state.diagramSize;
    parts.connection = state.xover.Connection;
    parts.noConnection = state.xover.NoConnection;
    parts.channels = readSoundChannels();
    parts.pictureObjects = pictureObjectsToSave();
    return parts;
}

// What tidyForSave changes, kept aside and put back.
class TidiedPartsKept {
public:
    // Copies rather than moves, because the tidying and the writer still work on the live store.
    // Anything more that tidyForSave comes to change must be kept here too, or composing would
    // alter the diagram.
    TidiedPartsKept()
        : fonts_(diagram().fontTable),
          objects_{diagram().drawingObjects[0], diagram().drawingObjects[1]},
          references_(diagram().gridReferences),
          texts_(diagram().drawingTexts[0]),
          formats_(windows().textFormats),
          formats100_(windows().textFormats100) {}
    // Runs when the composing function leaves its scope, after the result has been built, and also
    // when an exception passes through. The copies can be moved since nothing uses them again.
    ~TidiedPartsKept() {
        DiagramStore& store = diagram();
        store.fontTable = std::move(fonts_);
        store.drawingObjects[0] = std::move(objects_[0]);
        store.drawingObjects[1] = std::move(objects_[1]);
        store.gridReferences = std::move(references_);
        store.drawingTexts[0] = std::move(texts_);
        windows().textFormats = formats_;
        windows().textFormats100 = formats100_;
    }
    TidiedPartsKept(const TidiedPartsKept&) = delete;
    TidiedPartsKept& operator=(const TidiedPartsKept&) = delete;

private:
    TextArray fonts_;
    ObjectArray objects_[2];
    VbArray<DRAWINGOBJECTGRIDREFERENCE> references_;
    TextArray texts_;
    decltype(WindowState::textFormats) formats_;
    decltype(WindowState::textFormats100) formats100_;
};

}  // namespace

void tidyForSave() {
    UPDATEFONTTABLE();
    REMOVEINVALIDDRAWINGOBJECTS();
    REMOVEINVALIDDRAWINGTEXTPROCEDURE(0);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
}

ComposedDiagramFile composeDiagramFile(const char* text1, const char* text2, const char* text3,
                                       FileBytes buffer) {
    // The file holds the texts as the removals held would leave them.
    applyHeldCellTextRemovals();
    ComposedDiagramFile composed;
    composed.bytes = std::move(buffer);
    DiagramFileParts parts = partsToSave(text1, text2, text3);
    UnreadPicture unread;
    // An unreadable picture ends the composing before the writer runs, and the bytes are cleared
    // so that a reused buffer cannot pass for a file.
    if ((composed.error = readShownPictures(parts.pictures, &unread)) != 0) {
        composed.unreadPicture = unread.file;
        composed.bytes.clear();
        return composed;
    }
    // The writer answers with the name of what does not fit, or an empty string. A non-empty
    // answer becomes kErrOverflow, the code by which later steps know that tooLarge holds the
    // reason.
    composed.tooLarge = writeDiagramFile(diagram(), parts, composed.bytes);
    if (!composed.tooLarge.empty()) {
        composed.error = qv::kErrOverflow;
        composed.bytes.clear();
    }
    return composed;
}

ComposedDiagramFile composeDiagramFileUntouched(const char* text1, const char* text2, const char* text3,
                                                FileBytes buffer) {
    // Must stand before tidyForSave: the copies have to show the untidied state.
    const TidiedPartsKept kept;
    tidyForSave();
    return composeDiagramFile(text1, text2, text3, std::move(buffer));
}

ComposedDiagramFile composeDiagramFileForEdit(const char* text1, const char* text2, const char* text3,
                                              FileBytes buffer) {
    const TidiedPartsKept kept;
    tidyForSave();
    // The selection goes from the kept parts' copies only.
    DELETEDOGROUPCONTAINER();
    // The objects count from element 1. The cleared Status values last only until `kept` restores
    // drawingObjects[0].
    for (int32_t i = 1; i <= diagram().drawingObjects[0].upperBound(); ++i)
        if (SYMBOLDRAWEDIT_PACKED* object = diagram().drawingObjects[0].at(i)) object->Status = 0;
    ComposedDiagramFile composed;
    composed.judged = true;
    composed.bytes = std::move(buffer);
    // Gathered after the tidying, since the text formats and the picture count are copied out of
    // the live state at this moment.
    DiagramFileParts parts = partsToSave(text1, text2, text3);
    parts.leaveSelectionOut = true;
    UnreadPicture unread;
    readShownPicturesForJudging(parts.pictures, unread);
    // Unlike a save, an unread picture does not stop the writing here, and the bytes are kept
    // whatever the error.
    composed.tooLarge = writeDiagramFile(diagram(), parts, composed.bytes);
    if (!composed.tooLarge.empty()) {
        composed.error = qv::kErrOverflow;
        // The second pass writes the same parts with the bounds lifted, so two diagrams that are
        // both too large can still be told apart. Overflow is reported ahead of an unread picture:
        // with both present, unreadPicture stays empty.
        parts.unbounded = composed.unbounded = true;
        writeDiagramFile(diagram(), parts, composed.bytes);
    } else if (unread.error != 0) {
        composed.error = unread.error;
        composed.unreadPicture = unread.file;
    }
    return composed;
}

std::string composedFileProblem(const ComposedDiagramFile& composed) {
    if (composed.error == 0) return {};
    if (composed.error == qv::kErrOverflow)
        return "The diagram holds " + composed.tooLarge + ", which a diagram file cannot store.";
    return pictureReadProblem(composed.unreadPicture, composed.error);
}

int32_t writeComposedDiagramFile(const std::string& name, const ComposedDiagramFile& composed) {
    // Any composing error ends the save here with a message, before the target is checked, so
    // bytes that carry an error never replace a file.
    if (composed.error == qv::kErrOverflow) {
        reportSaveTooLarge(name, composed.tooLarge);
        return composed.error;
    }
    if (composed.error != 0) {
        // A picture the diagram shows could not be read: the file named is
        // the picture's, not the one being saved.
        if (!composed.unreadPicture.empty()) reportSaveUnreadPicture(name, composedFileProblem(composed));
        else reportSaveFailure(name, composed.error);
        return composed.error;
    }
    // The open is the check of the target and the creation of the temporary
    // file beside it; only a failure there may be retried.
    for (;;) {
        // Checked anew on each turn, because the user may have put the target right before
        // choosing to retry. A failed check skips the save and leaves `opened` false, which leads
        // to the retry question.
        int32_t error = checkSaveTarget(name);
        bool opened = false;
        // Kept as the file's known bytes: the program's look after the save
        // need not read them back.
        if (error == 0) error = qv::saveBytesAtomically(name, composed.bytes, &opened);
        if (error == 0) return 0;
        if (error == qv::kSaveLockLost) return error;  // the lock's holder writes anew
        // A failure after the open, such as one while writing, is reported once and ends the save.
        if (opened) {
            reportSaveFailure(name, error);
            return error;
        }
        if (!askRetryOpen(name, error, false)) return error;
    }
}

}  // namespace rungcore::store
