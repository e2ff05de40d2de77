#include "app/files/diagram_document.h"

#include <QTime>
#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>

#include "app/core/context/document_file.h"
#include "app/core/context/marks_accounted.h"
#include "app/core/context/modified_flags.h"
#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/files/changed_on_disk.h"
#include "app/files/dos_import.h"
#include "app/files/file_utilities.h"
#include "app/files/guarded_save.h"
#include "engine/rungcore/diagram_file.h"
#include "engine/rungcore/edit_multicell.h"
#include "engine/rungcore/render_editing_aids.h"
#include "engine/rungcore/render_zoom.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/store_utilities.h"
#include "engine/rungcore/store_window.h"
#include "platform/files/read_problem.h"
#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr float kVersion101 = 1.01f;
constexpr float kDosVersion = 1.0f;
constexpr float kBetaVersion = 1.02f;
constexpr int32_t kLegendPictureSlots = 9;
constexpr size_t kTextBuffer = 256;

constexpr const char* kVersionQuestion =
    "This file was originally saved using an earlier version of The Quellorvane. If you continue, it "
    "will be saved using the newer format and will not be supported by earlier versions of The "
    "Quellorvane. Do you wish to continue?";

std::string loaderMessage(int32_t code, const std::string& path) {
    switch (code) {
    case 2: return "The file '" + path + "' is not a ladder diagram and cannot be loaded.";
    case 3:
        return "The diagram size indicated in this file is not valid. This may be due to the file being "
               "corrupted or that the file is not a ladder diagram file. Unable to continue loading.";
    case 4: {
        if (IsEmptyFile(path)) return EmptyFileMessage(path);
        // A link at the name to a file that does not exist is told so.
        std::string text = "The file '" + path + "' could not be found.";
        if (const std::string why = cannotReadMessage(path, kErrFileNotFound, "ladder diagram"); !why.empty())
            text += "\r\r" + why;
        return text;
    }
    case 5:
        return "The file you are trying to load was created with a version of The Quellorvane that is "
               "newer then the one you are currently running. You will need to get a more recent "
               "version of The Quellorvane before you can load this file.";
    case 6: return "This version of The Quellorvane will not load older beta version files.";
    default: return {};
    }
}

// The engine gives 1.0 both for a version 1.0 file of its own format, which
// it has read, and for a DOS-version file, which it left to the program. Only
// the DOS file lacks the check value of our header: the engine takes that
// route only when the check value is wrong.
bool isDosVersionFile(const std::string& path) {
    ReadFile in;
    uint8_t bytes[kFileHeaderSize] = {};
    const size_t got = openRegularFileToRead(path, in) == 0 ? std::fread(bytes, 1, sizeof bytes, in.get()) : 0;
    FileHeader header{};
    return !DecodeFileHeader({bytes, got}, header) || !HasFileCheckValue(header.CheckValue);
}

bool hasDiagram() {
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    return size.MaxRungs > 0 && size.MaxCols > 0;
}

bool askVersionQuestion(const DiagramFileState& file) {
    if (!(kCurrentDiagramVersion > file.LoadedFileVersion)) return true;
    return ShowMessage(kVersionQuestion, mb::kYesNo | mb::kIconInformation) == mb::kIdYes;
}

// The engine wants 8-bit texts; ours are UTF-8.
int32_t saveThroughEngine(const std::string& path, const DiagramFileState& file) {
    int32_t error = 0;
    SAVEDIAGRAM(&error, path.c_str(), utf8ToCp1252(file.DiagramDescription).c_str(), "",
                utf8ToCp1252(file.LegendFlag).c_str());
    return error;
}

void newDiagram(DiagramDocumentContext& c, int32_t flag) {
    c.host.newDiagramFromDefaults(flag);
    c.file.LoadedFileVersion = kCurrentDiagramVersion;
    ForgetDocumentFile(c.file);
}

// The pictures of the legend and of the drawing layer, whose files the
// diagram file brought back.
void reloadPictures(DiagramDocumentContext& c) {
    for (int32_t slot = 1; slot <= kLegendPictureSlots; ++slot)
        if (GETTOTALLEGENDBITMAPOBJECTPTR(slot) != 0 || GETTOTALBITMAPOBJECTPTRPROCEDURE(0, slot) != 0)
            c.host.loadBitmapIntoSlot(slot, CombinePath(c.workFolder, BitmapTempFileName(slot)));
}

void takeLoadedDiagram(DiagramDocumentContext& c, const std::string& path, const FileLook& look,
                       const std::string& text1, const std::string& text3) {
    c.file.DiagramDescription = text1;
    c.file.LegendFlag = TrimBlanks(text3).empty() ? "" : "1";
    c.host.diagramLoaded();

    FileDialogState& entry = c.settings.RecentFileUse[kSlotLadderDiagram];
    const PathParts parts = SplitPath(path);
    if (UpperAscii(parts.Name) == "AUTOSAVE.TMP") {
        // An opened auto-save file has no name of its own; the description
        // it holds stays the diagram's.
        BeginWithoutFile(c.settings, kLadderDiagram, c.file.DiagramDescription);
        ForgetDocumentFile(c.file);
    } else {
        entry = {parts.Name, parts.Drive + parts.Folder, c.file.DiagramDescription};
        RememberDocumentFile(c.file, CombinePath(entry.Folder, entry.FileName), look);
        c.settings.LastDiagramPath = path;
        c.host.addRecentFile(path);
    }

    c.host.clearAllSelections();
    SIZERUNGUSAGEARRAY();
    c.host.updateRungUsage();
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    c.host.resetPrintState();

    c.host.resetLayerControls();
    c.host.showDiagramTitle(entry.FileName);
    SETGLBDISPLAYGRIDLAYER(1);
    SETGLBDISPLAYOUTLINES();
    SETGLBDISPLAYDRAWINGLAYER(1);
    SETGLBDISPLAYDRAWINGLAYERLOCK(0);
    SETGLBDISPLAYGRIDLAYERLOCK(0);
    c.host.selectMatchingDisplayPreset();
    for (int32_t window = 0; window <= 1; ++window) SETSCREENZOOMVALUE(window, GETSCREENZOOMVALUE(window));
}

// One pass of the open; false when something unexpected failed. `replaced`
// tells whether a failed load had already changed the open diagram.
bool openPass(DiagramDocumentContext& c, int32_t& errorCode, const std::string& path, bool& replaced) {
    replaced = false;
    try {
        if (path.empty()) {
            newDiagram(c, 1);
            return true;
        }
        std::string text1(50, ' '), text2(50, ' '), text3(50, ' ');
        // Stamped before it is read: another program's save during the read
        // is not taken for the file this program read.
        const FileStamp before = fileStampOf(path);
        const float version = LoadDiagramData(errorCode, path, text1, text2, text3);
        c.file.LoadedFileVersion = version;
        if (version == kVersion101) {
            errorCode = c.host.readDiagramVersion101(path, text1);
            text3.clear();
        } else if (version == kDosVersion && isDosVersionFile(path)) {
            errorCode = c.host.importDosDiagram(path);
            replaced = errorCode != 0 && c.host.failedImportReplacedDiagram();
            text1 = "<No Description>";
            text2.clear();
            text3.clear();
        } else if (version == kBetaVersion) {
            ShowMessage("This file " + path +
                            " was created with a beta version of The Quelorvane and cannot be loaded. Use "
                            "the beta file conversion utility program to convert the file so that it can "
                            "be loaded.",
                        mb::kOk | mb::kIconExclamation);
            errorCode = 1;
        } else if (errorCode == 0) {
            reloadPictures(c);
        }
        // A file that failed to load changed nothing: the open diagram stays.
        if (errorCode == 0) takeLoadedDiagram(c, path, LookAtFileAsRead(path, before), text1, text3);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int32_t DiagramDocumentHost::readDiagramVersion101(const std::string& path, std::string& text1) {
    int32_t errorCode = 0;
    std::string text2;
    ReadDiagramVersion101(errorCode, path, text1, text2, oldDiagramEnvironment());
    return errorCode;
}

int32_t DiagramDocumentHost::importDosDiagram(const std::string& path) {
    const OldDiagramEnvironment environment = oldDiagramEnvironment();
    if (!environment.dosImport) {
        ShowMessage(loaderMessage(2, path), mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return 2;
    }
    int32_t errorFlag = 0;
    LoadDosFile(errorFlag, path, environment.programFolder, *environment.dosImport, &importReplaced_);
    return errorFlag;
}

void DiagramDocumentHost::clearDiagramModified() { ClearModifiedFlags(); }

double DiagramDocumentHost::secondsSinceMidnight() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

FileDialogResult DiagramDocumentHost::runFileDialog(const FileDialogRequest& request) {
    return RunFileDialog(nullptr, request);
}

float LoadDiagramData(int32_t& errorCode, const std::string& path, std::string& text1, std::string& text2,
                      std::string& text3, bool asWritten) {
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    std::string* texts[] = {&text1, &text2, &text3};
    std::vector<char> buffers[3];
    for (int i = 0; i < 3; ++i) {
        const std::string in = utf8ToCp1252(*texts[i]);
        buffers[i].assign(kTextBuffer, '\0');
        std::memcpy(buffers[i].data(), in.data(), std::min(in.size(), kTextBuffer - 1));
    }
    int32_t code = 0;
    const auto load = asWritten ? LOADDIAGRAMASWRITTEN : LOADDIAGRAM;
    const float version = load(&code, name.data(), buffers[0].data(), buffers[1].data(), buffers[2].data());
    // Each text ends at its first NUL.
    for (int i = 0; i < 3; ++i) *texts[i] = cp1252ToUtf8(buffers[i].data());
    errorCode = code;
    const std::string message = loaderMessage(code, path);
    if (!message.empty()) ShowMessage(message, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    return version;
}

void OpenDiagramFile(DiagramDocumentContext& c, int32_t& errorCode, const std::string& path) {
    // Opening is no edit: an old file converted as it is read marks the
    // diagram it builds cell by cell, and what it builds is the file's.
    const MarksAccounted opening;
    const bool wasEnabled = c.host.mainWindowEnabled();
    c.host.setMainWindowEnabled(false);
    c.host.showStatusMessage(4);
    c.host.eraseDiagramWindows();
    c.host.setBusyPointer(true);
    const int32_t previousMode = c.file.EditMode;
    const float previousVersion = c.file.LoadedFileVersion;
    c.file.EditMode = 0;

    bool replaced = false;
    if (!openPass(c, errorCode, path, replaced)) {
        errorCode = path.empty() ? 2 : 1;
        ShowMessage(path.empty() ? "An error has occured while trying to load a diagram." : "Error loading " + path + ".",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        int32_t ignored = 0;
        openPass(c, ignored, "", replaced);
    } else if (errorCode != 0 && !replaced && previousMode >= 0 && hasDiagram()) {
        // The loaders read a file whole before they replace anything, so the
        // open diagram, its name, undo steps and changes are all still there.
        c.file.EditMode = previousMode;
        c.file.LoadedFileVersion = previousVersion;
        c.host.setBusyPointer(false);
        c.host.redrawDiagramWindows();
        c.host.showStatusMessage(0);
        c.host.setMainWindowEnabled(wasEnabled);
        return;
    } else if (errorCode != 0) {
        // Nothing was open yet (start-up), or a half-built import took its
        // place: the program still needs a whole document.
        c.settings.RecentFileUse[kSlotLadderDiagram].FileName.clear();
        newDiagram(c, 0);
    }

    RESETINVALIDXOVERS();
    c.host.resetUndoRedo();
    c.host.resizeDiagramWindows();
    c.host.setBusyPointer(false);
    c.host.clearDiagramModified();
    if (previousMode != 0) c.host.setDiagramMode();
    c.host.resetPrintRange();
    c.host.updateVolumeControls();
    c.host.redrawDiagramWindows();
    c.file.AutoSaveReferenceTime = c.host.secondsSinceMidnight();
    c.host.showStatusMessage(0);
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    c.host.recordUsage(5, size.MaxRungs);
    c.host.recordUsage(6, size.MaxCols);
    c.host.setMainWindowEnabled(wasEnabled);
}

int32_t SaveDiagram(DiagramDocumentContext& c) {
    const FileDialogState& entry = c.settings.RecentFileUse[kSlotLadderDiagram];
    if (entry.Folder.empty() || entry.FileName.empty()) return SaveDiagramAs(c);
    const std::string path = CombinePath(entry.Folder, entry.FileName);
    GuardedSave save;
    save.confirm = [&] { return askVersionQuestion(c.file); };
    save.write = [&] {
        c.host.setBusyPointer(true);
        c.host.showStatusMessage(5);
        c.host.clearAllSelections();
        c.host.redrawDiagramWindows();
        c.host.writingDocument(path);
        if (saveThroughEngine(path, c.file) != 0) return false;
        c.file.LoadedFileVersion = kCurrentDiagramVersion;
        c.host.clearDiagramModified();
        return true;
    };
    int32_t result = 0;
    switch (SaveGuarded(c.file, path, save)) {
    case GuardedSaveResult::SaveUnderAnotherName: return SaveDiagramAs(c);
    case GuardedSaveResult::Cancelled: return -1;
    case GuardedSaveResult::Written: break;
    case GuardedSaveResult::NotWritten: result = -1; break;  // told by the writer
    }
    c.host.showStatusMessage(0);
    c.file.AutoSaveReferenceTime = c.host.secondsSinceMidnight();
    c.host.setBusyPointer(false);
    return result;
}

int32_t SaveDiagramAs(DiagramDocumentContext& c) {
    int32_t result = -1;
    // The document keeps its file until a save under the chosen name wrote
    // it; a dialog offered again starts at the name chosen last.
    FileDialogState proposed = c.settings.RecentFileUse[kSlotLadderDiagram];
    // Until saved, or the user stops; a file that may not be written offers
    // the dialog again.
    for (bool again = askVersionQuestion(c.file); again;) {
        again = false;
        const FileDialogResult chosen = c.host.runFileDialog(
            FileDialogRequestFrom(1, proposed, c.settings.DiagramFileExtension, c.programFolder));
        if (chosen.Cancel != 0) break;
        result = 0;
        c.host.showStatusMessage(5);
        // The dialog offers no description: the diagram keeps its own.
        proposed = {chosen.RetName, chosen.RetPath, c.file.DiagramDescription};
        c.host.clearAllSelections();
        c.host.redrawDiagramWindows();
        const std::string path = CombinePath(chosen.RetPath, chosen.RetName);
        GuardedSave save;
        save.checkFile = false;
        save.write = [&] {
            c.host.writingDocument(path);
            return saveThroughEngine(path, c.file) == 0;
        };
        switch (SaveGuarded(c.file, path, save)) {
        case GuardedSaveResult::Written:
            c.settings.RecentFileUse[kSlotLadderDiagram] = proposed;
            c.file.LoadedFileVersion = kCurrentDiagramVersion;
            c.host.showDiagramTitle(chosen.RetName);
            c.settings.LastDiagramPath = path;
            c.host.clearDiagramModified();
            c.host.addRecentFile(path);
            break;
        case GuardedSaveResult::NotWritten: result = -1; break;  // told by the writer
        case GuardedSaveResult::SaveUnderAnotherName:
            result = -1;
            again = true;
            break;
        case GuardedSaveResult::Cancelled: result = -1; break;
        }
        c.host.showStatusMessage(0);
    }
    c.host.setBusyPointer(false);
    c.file.AutoSaveReferenceTime = c.host.secondsSinceMidnight();
    return result;
}

}  // namespace qv::app
