/*
 * Writes the current selection of the diagram to the clipboard file or to a template file. Both
 * commands go through WriteCopyDataFile, which gathers the selection into a CopyDataFile, encodes
 * it in memory and only then saves the bytes. Exceptions from collecting, encoding or saving end
 * there, where they become a message and a result code. ClipboardContent and the Paste controls
 * are kept in step: copyFailed clears both, and a copy that wrote something sets both.
 */
#include "app/editing/clipboard/copy_commands.h"

#include <QAction>
#include <QApplication>
#include <array>
#include <filesystem>
#include <limits>
#include <string>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/refused_links.h"
#include "app/core/util/run_time_error.h"
#include "app/editing/clipboard/copy_collect.h"
#include "app/editing/clipboard/copy_data_encoder.h"
#include "app/files/file_utilities.h"
#include "engine/rungcore.h"
#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/side_files.h"

namespace qv::app {

namespace {

// Index of the Paste button within ribToolBar; setPasteEnabled builds the control name
// "ribToolBar(11)" from it.
constexpr int32_t kPasteButton = 11;

// Shows the wait cursor for the lifetime of the object, so every way out of a command restores it.
// Qt keeps override cursors on a stack, so each set needs exactly one restore; a copied object
// would restore twice, hence no copying.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The button and the menu item are looked up separately, so either may be absent without leaving
// the other in the wrong state. Without a window there is nothing to update.
void setPasteEnabled(AppContext& app, bool enabled) {
    ShellWindow* window = app.window();
    if (!window) return;
    if (QWidget* button = window->control(QStringLiteral("ribToolBar(%1)").arg(kPasteButton)))
        button->setEnabled(enabled);
    if (QAction* item = window->action(QStringLiteral("mnuEditPaste"))) item->setEnabled(enabled);
}

// Leaves nothing to paste: content 0 and Paste disabled must go together.
void copyFailed(AppContext& app) {
    app.interaction.ClipboardContent = 0;
    setPasteEnabled(app, false);
}

// Forward slashes are separators on every platform, while a backslash is an ordinary file name
// character outside Windows: "work\a.dat" becomes "work/a.dat".
std::filesystem::path nativePath(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// The bytes of a picture slot's file, which is the program's own and never
// read through a link; a missing file is an empty picture.
std::vector<uint8_t> pictureBytes(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    // The limit is the largest length the 32-bit field of the picture table can hold.
    const int32_t error = qv::readSideFile(file, static_cast<size_t>(std::numeric_limits<int32_t>::max()), bytes);
    if (error == qv::kErrFileNotFound || error == qv::kErrPathNotFound) return {};
    // Any other read error abandons the whole copy through the handlers of WriteCopyDataFile.
    if (error != 0) throw RunTimeError(error);
    return bytes;
}

// A negative index is replaced by window 0, so the result can always be passed on as a window
// index.
int32_t workingWindow() {
    const int32_t window = GETLASTWINDOWUSEDINDEX();
    return window < 0 ? 0 : window;
}

// Builds the file contents in memory. Block and both flags are filled in first, because the
// collectors and the encoder decide by them which parts exist.
CopyDataFile collectSelection(AppContext& app, const FileHeader& header, const std::string& description) {
    CopyDataFile file;
    file.Kind = header.FileType;
    file.Version = header.Version;
    // Cut to the size of the fixed field, which the encoder then pads.
    file.Description = description.substr(0, kCopyDescriptionSize);
    SYMBOLSIZE size{};
    GETDLLSYMBOLSIZESTRUCTURE(&size, 2);
    file.SymbolHorizLine = static_cast<int16_t>(size.HorizLine);
    file.SymbolVertLine = static_cast<int16_t>(size.VertLine);
    const int32_t objects = GETTOTALRESIZEFLAGSSET(GETDRAWINGOBJECTARRAYPTR(0), GETUBDRAWINGOBJECTS(0));
    const HIGHLIGHTAREA block = app.editing.CurrentHighlightArea[0];
    file.Block = block;
    file.CellBlockFlag = static_cast<int16_t>(block.Flag);
    file.DrawingObjectCount = static_cast<int16_t>(objects);
    // With nothing selected the encoder writes the fixed part alone, so fonts and symbols are not
    // collected and no drawing object is removed.
    if (block.Flag == 0 && objects == 0) return file;

    if (block.Flag != 0) CollectCellBlock(block, file);
    REMOVEINVALIDDRAWINGOBJECTS();
    if (objects != 0) {
        std::array<bool, 10> usedSlots{};
        CollectDrawingObjects(file, usedSlots);
        // The copy reads the objects at 100 %; the panes get theirs back.
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(workingWindow());
        // Slots count from 1 but Pictures from 0: slot 3 is usedSlots[3] and Pictures[2]. Element
        // 0 of usedSlots stays unused.
        if (file.PictureCount != 0)
            for (int32_t n = 1; n <= 9; ++n) {
                CopyDataPicture& picture = file.Pictures[static_cast<size_t>(n - 1)];
                if (!usedSlots[static_cast<size_t>(n)]) continue;
                picture.Offset = 1;  // in use; the encoder places it
                // A slot whose file is missing stays in use with no bytes, so it still gets a
                // position in the file, with length 0.
                picture.Bytes = pictureBytes(app.shell.WorkFolder / BitmapTempFileName(n));
            }
    }
    // Fonts and multi-cell symbols are gathered for either kind of selection, also when the
    // block's Flag is 0.
    CollectFontNames(file);
    CollectMultiCellSymbols(block, file);
    return file;
}

// 0 when saved, else kCopyWriteFailed, or kCopyRefusalTold where the save
// was refused or found no room and the user was told why.
int32_t saveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Each pass is a complete new attempt with the same bytes; only Retry in the last message
    // leads to another.
    for (;;) {
        bool opened = false;
        // The callback reports a short write as error 57, so a partly written file counts as a
        // failed save. `opened` tells the tests below whether the attempt got as far as opening
        // the file.
        const int32_t error = saveAtomically(
            nativePath(path),
            [&](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0 : 57; },
            &opened);
        if (error == 0) return 0;
        // No room for the file, or a read-only file system: told as every
        // writer tells them, and once.
        if (TellWriteProblem(nativePath(path), error)) return kCopyRefusalTold;
        // Once the file could be opened, a lock or a refused place is not the cause, so the error
        // goes to the general handler instead of the retry question.
        if (opened) throw RunTimeError(error);
        // A refused or broken link, or the rights: no file in use.
        if (TellSavePlaceProblem(nativePath(path))) return kCopyRefusalTold;
        if (ShowMessage("A file needed for the copy process is currently in use by another user or is locked.",
                        mb::kRetryCancel | mb::kIconExclamation) != mb::kIdRetry)
            return kCopyWriteFailed;
    }
}

}  // namespace

// Runs collect, encode and save inside one try block. The encoder finishes before saveBytes
// starts, so a selection that cannot be encoded never reaches the file at `path`.
int32_t WriteCopyDataFile(AppContext& app, const std::string& path, const FileHeader& header,
                          const std::string& description) {
    // Tested before anything is collected; this exit does not call copyFailed, so ClipboardContent
    // and Paste stay as the caller left them.
    if (ISPOWERPOINTSETPARTIALLYHIGHLIGHTED() != 0) {
        ShowMessage("One or more power point sets are only partially highlighted. All points of a power point set "
                    "must be in the selected area before the power point set can be copied.",
                    mb::kOk | mb::kIconExclamation);
        return kCopyPowerSetSplit;
    }
    try {
        CopyDataFile file = collectSelection(app, header, description);
        if (const int32_t failed = saveBytes(path, EncodeCopyDataFile(header, file)); failed != 0) {
            copyFailed(app);
            return failed;
        }
        // The kind follows from the two flags: a block with objects, a block alone, objects alone,
        // or nothing at all.
        if (file.CellBlockFlag != 0) return file.DrawingObjectCount != 0 ? kClipboardCellsAndObjects : kClipboardCells;
        return file.DrawingObjectCount != 0 ? kClipboardDrawingObjects : kClipboardNothing;
    } catch (const CopyTextTooLong& tooLong) {
        // One text past its 16-bit length: told by whose it is, which no
        // smaller area mends, and by what was being written.
        const std::string kept = header.FileType == kTemplateFileKind ? "template" : "copy";
        ShowMessage("A text is too long for a " + kept + ": " + tooLong.Where + " has " +
                        std::to_string(tooLong.Length) + " characters, and a " + kept + " keeps at most " +
                        std::to_string(kCopyTextMostCharacters) + " characters of one text. Shorten it and try again.",
                    mb::kOk | mb::kIconExclamation);
        copyFailed(app);
        return kCopyRefusalTold;
    } catch (const CopyDataTooLarge&) {
        // The file counts its symbols, texts and groups in 16 bits: told as
        // what it is, not as an error nobody can name.
        ShowMessage("The highlighted area holds more than a copy can keep: a copy keeps at most 32767 texts, "
                    "symbols or groups of each kind. Highlight a smaller area and try again.",
                    mb::kOk | mb::kIconExclamation);
        copyFailed(app);
        // The user has already been told, so this code keeps SaveSelectionAsTemplate from showing
        // a second message.
        return kCopyRefusalTold;
    } catch (const std::exception&) {
        // Receives the remaining errors, such as an unreadable picture, arrays of the wrong size
        // or a failed write. It has to stay behind the two specific handlers, which can name the
        // cause.
        ShowMessage("An unknown error has occured during the copy process. Unable to continue copying symbols.",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        copyFailed(app);
        return kCopyWriteFailed;
    }
}

// Clears the clipboard state first and sets it again only for a positive result. That covers the
// split power-point set too, for which WriteCopyDataFile resets nothing itself.
int32_t CopySelectionToClipboardFile(AppContext& app) {
    const BusyPointer busy;
    copyFailed(app);
    const int32_t result = WriteCopyDataFile(app, CombinePath(app.shell.WorkFolder.string(), kClipboardFileName),
                                             DiagramCopyFileHeader, "");
    if (result > 0) {
        app.interaction.ClipboardContent = result;
        setPasteEnabled(app, true);
    }
    // Returns the state rather than `result`, so the negative codes reach the caller as 0.
    return app.interaction.ClipboardContent;
}

// Maps the writer's result to messages. A split power-point set and a refused save pass silently
// here because they were already explained, and they return 0 like a success.
int32_t SaveSelectionAsTemplate(AppContext& app, const std::string& path, const std::string& description) {
    try {
        const int32_t result = WriteCopyDataFile(app, path, TemplateFileHeader, description);
        // By now a file holding only the fixed part has been written.
        if (result == 0)
            ShowMessage("There is nothing to save in the template.", mb::kOk | mb::kIconInformation);
        else if (result == kCopyWriteFailed)
            ShowMessage("There was an error creating the temporary file for the template.",
                        mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return 0;
    } catch (const std::exception&) {
        ShowMessage("An unknown error has occured while creating the template.", mb::kOk | mb::kIconExclamation,
                    kProgramErrorCaption);
        return -1;
    }
}

}  // namespace qv::app
