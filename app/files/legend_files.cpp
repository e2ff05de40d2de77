#include "app/files/legend_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <fstream>

#include "app/core/context/document_file.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/record_converters.h"
#include "app/core/util/refused_links.h"
#include "app/core/util/run_time_error.h"
#include "app/files/changed_on_disk.h"
#include "app/files/file_utilities.h"
#include "app/files/guarded_save.h"
#include "app/files/legend_file_format.h"
#include "engine/rungcore.h"
#include "platform/files/atomic_save.h"
#include "platform/files/file_digest.h"
#include "platform/files/known_bytes.h"
#include "platform/files/read_problem.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/side_files.h"
#include "platform/files/whole_file.h"
#include "platform/files/write_problem.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// Nine pictures of at most 4 by 4 inches come far below this.
constexpr size_t kMaxLegendFileBytes = size_t{64} << 20;

enum class Reader { Document, Diagram };

const char* kNewerVersionMessage =
    "The file you are trying to load was created with a version of The Quellorvane that is newer then the "
    "one you are currently running. You will need to get a more recent version of The Quellorvane before you "
    "can load this file.";
const char* kPictureMessage =
    "An error has occured while loading one or more of the legends picture boxes. Some of the picture boxes "
    "may not appear correctly because of this problem.";

std::string openFailureMessage(Reader reader, int32_t number, const std::string& path) {
    if (reader == Reader::Document)
        return "The following error has occured while trying to load a legend file:\r\r    Error Code -" +
               std::to_string(number);
    if (number == 68 || number == 71) return "The drive specified for the legend file is not ready.";
    if (number == 75 || number == 76) return "The path specified for the legend file is not valid.";
    return "The following error has occured while trying to load the legend file " + path +
           ":     \r\r" + RunTimeErrorText(number);
}

// The bytes were read but do not make a whole legend.
void damagedFile(const std::string& path) {
    ShowMessage(DamagedFileMessage(path, "legend"), mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
}

// The whole file checked and parsed; 0, or the error code after its message.
// `look` gets the file's stamp from before the read and its bytes' digest.
int32_t loadLegendData(Reader reader, const std::string& path, LegendFileData& data, FileLook& look) {
    std::error_code ec;
    // A loop of links is there, but leads nowhere: the read tells it.
    const bool found = !path.empty() && (std::filesystem::exists(path, ec) ||
                                          ec == std::errc::too_many_symbolic_link_levels);
    if (!found) {
        // A link at the name to a file that does not exist is told so.
        std::string text = "The file '" + path + "' could not be found.";
        if (const std::string why = cannotReadMessage(path, kErrFileNotFound, "legend"); !why.empty())
            text += "\r\r" + why;
        ShowMessage(text, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return 4;
    }
    std::vector<uint8_t> bytes;
    for (;;) {
        look.Stamp = fileStampOf(path);
        const int32_t error = readWholeFile(path, kMaxLegendFileBytes, bytes);
        if (error == 0) break;
        // What the name holds is told; only a file that may become readable
        // as it stands is offered again.
        std::string text = openFailureMessage(reader, error, path);
        if (const std::string why = cannotReadMessage(path, error, "legend"); !why.empty()) text += "\r\r" + why;
        const bool retry = retryCanHelp(path, error);
        if (ShowMessage(text, (retry ? mb::kRetryCancel : mb::kOk) | mb::kIconExclamation) != mb::kIdRetry)
            return 1;
    }
    look.Digest = bytesDigestOf(bytes);
    if (bytes.empty()) {
        ShowMessage(EmptyFileMessage(path), mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return 4;
    }
    switch (ParseLegendFile(bytes, data)) {
    case LegendParse::NotLegend:
        ShowMessage("The file '" + path + "' is not a legend file and cannot be loaded.",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return 2;
    case LegendParse::NewerVersion:
        ShowMessage(kNewerVersionMessage,
                    mb::kOk | (reader == Reader::Document ? mb::kIconExclamation : mb::kIconInformation),
                    kProgramErrorCaption);
        return 5;
    case LegendParse::ReadFailure:
        damagedFile(path);
        return 1;
    case LegendParse::Loaded: break;
    }
    // Read into a diagram, the directory is not optional.
    if (reader == Reader::Diagram && !data.HasDirectory) {
        damagedFile(path);
        return 1;
    }
    return 0;
}

// A legend read into a diagram shares the nine picture slots with the
// drawing layer: each legend picture whose slot a drawing-layer picture
// shows moves to a slot neither uses, so that neither overwrites the
// other's file. A picture with no slot left is dropped (its objects show
// none); true when one was.
bool moveClearOfDrawingLayer(LegendFileData& data) {
    constexpr int32_t n = kLegendPictureSlotCount;
    std::array<bool, n + 1> taken{}, wanted{};
    for (int32_t slot = 1; slot <= n; ++slot) {
        taken[static_cast<size_t>(slot)] = GETTOTALBITMAPOBJECTPTRPROCEDURE(0, slot) > 0;
        const size_t i = static_cast<size_t>(slot - 1);
        wanted[static_cast<size_t>(slot)] = !data.Pictures[i].empty() || data.PictureBroken[i];
    }
    for (const SYMBOLDRAWEDIT_PACKED& object : data.Objects)
        if (object.Type == DOT_PICTURE && object.TextIndex >= 1 && object.TextIndex <= n)
            wanted[static_cast<size_t>(object.TextIndex)] = true;
    std::array<int32_t, n + 1> target{};
    for (int32_t slot = 1; slot <= n; ++slot) {
        const auto s = static_cast<size_t>(slot);
        if (wanted[s] && !taken[s]) target[s] = slot;
    }
    for (int32_t slot = 1; slot <= n; ++slot)
        if (target[static_cast<size_t>(slot)] != 0) taken[static_cast<size_t>(slot)] = true;
    bool dropped = false;
    for (int32_t slot = 1; slot <= n; ++slot) {
        const auto s = static_cast<size_t>(slot);
        if (!wanted[s] || target[s] != 0) continue;
        for (int32_t free = 1; free <= n && target[s] == 0; ++free)
            if (!taken[static_cast<size_t>(free)]) {
                target[s] = free;
                taken[static_cast<size_t>(free)] = true;
            }
        dropped = dropped || target[s] == 0;
    }
    std::array<std::vector<uint8_t>, n> pictures;
    std::array<bool, n> broken{};
    for (int32_t slot = 1; slot <= n; ++slot) {
        const int32_t to = target[static_cast<size_t>(slot)];
        if (to == 0) continue;
        pictures[static_cast<size_t>(to - 1)] = std::move(data.Pictures[static_cast<size_t>(slot - 1)]);
        broken[static_cast<size_t>(to - 1)] = data.PictureBroken[static_cast<size_t>(slot - 1)];
    }
    data.Pictures = std::move(pictures);
    data.PictureBroken = broken;
    for (SYMBOLDRAWEDIT_PACKED& object : data.Objects)
        if (object.Type == DOT_PICTURE && object.TextIndex >= 1 && object.TextIndex <= n)
            object.TextIndex = static_cast<int16_t>(target[static_cast<size_t>(object.TextIndex)]);
    return dropped;
}

// Each picture of the file into its slot's file. A slot that fails shows
// no picture: its objects in the file data and the drawing layer's
// pictures of that slot (whose file is gone) are set to slot 0. The slots
// whose file was written.
std::array<bool, kLegendPictureSlotCount> extractPictures(LegendFileData& data,
                                                          const std::filesystem::path& workFolder) {
    std::array<bool, kLegendPictureSlotCount> written{};
    bool reported = false;
    for (int32_t slot = 1; slot <= kLegendPictureSlotCount; ++slot) {
        const size_t i = static_cast<size_t>(slot - 1);
        if (data.Pictures[i].empty() && !data.PictureBroken[i]) continue;
        int32_t result = 0;
        std::string tempPath;
        ExtractLegendBitmap(result, data.PictureBroken[i] ? nullptr : &data.Pictures[i], slot, workFolder,
                            tempPath);
        written[i] = result == 0;
        if (written[i]) continue;
        if (!reported) ShowMessage(LegendPictureProblemMessage(tempPath, result), mb::kOk | mb::kIconExclamation);
        reported = true;
        SETALLBITMAPOBJECTSWITHPTRVALUETOVALUE(slot, 0);
        for (SYMBOLDRAWEDIT_PACKED& object : data.Objects)
            if (object.Type == DOT_PICTURE && object.TextIndex == slot) object.TextIndex = 0;
    }
    return written;
}

void storeAsDocument(LegendDocumentContext& c, LegendFileData& data) {
    SETGLBDISPLAYGRIDLAYER(0);
    c.host.clearDiagramArrays();
    const DIAGRAMSIZE size{6, 24};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    if (data.HasDirectory) extractPictures(data, c.workFolder);

    const auto count = [](const auto& v) { return static_cast<int32_t>(v.size()); };
    SIZEDRAWINGOBJECTARRAY(0, count(data.Objects));
    for (int32_t i = 1; i <= count(data.Objects); ++i) {
        const SYMBOLDRAWEDIT object = UnpackSymbolDrawEditRecord(data.Objects[static_cast<size_t>(i - 1)]);
        SETDRAWINGOBJECTSTRUCTURE(0, i, &object);
    }
    SIZEDRAWINGTEXTARRAY(0, count(data.Texts));
    for (int32_t i = 1; i <= count(data.Texts); ++i) SETDRAWINGTEXT(0, i, data.Texts[static_cast<size_t>(i - 1)].c_str());
    SIZEFONTTABLEARRAY(count(data.Fonts));
    for (int32_t i = 1; i <= count(data.Fonts); ++i) SETFONTNAME(i, data.Fonts[static_cast<size_t>(i - 1)].c_str());

    if (data.HasDirectory) {
        for (int32_t slot = 1; slot <= kLegendPictureSlotCount; ++slot)
            if (GETTOTALBITMAPOBJECTPTRPROCEDURE(0, slot) > 0)
                c.host.loadBitmapIntoSlot(slot, CombinePath(c.workFolder, BitmapTempFileName(slot)));
    }
    // Every object read is anchored to its cells, with or without pictures,
    // or the next change of spacing would pull it to a corner.
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
    c.file.LegendFlag = LegendFlagOf(cp1252ToUtf8(data.FlagText));
    REMOVEINVALIDDRAWINGOBJECTS();
}

std::string engineText(int32_t length, const auto& read) {
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int32_t got = read(text.data(), length + 1);
    text.resize(static_cast<size_t>(std::clamp(got, 0, length)));
    return text;
}

// The drawing layer as a legend file's content. Pictures of slots shown by
// a drawing-layer picture; pictureError gets the number of the last that
// could not be read.
LegendFileData gatherDrawingLayer(const DiagramFileState& file, const std::filesystem::path& workFolder,
                                  int32_t& pictureError) {
    LegendFileData data;
    for (int32_t i = 1; i <= GETUBDRAWINGOBJECTS(0); ++i) {
        SYMBOLDRAWEDIT object{};
        GETDRAWINGOBJECTSTRUCTURE(0, i, &object);
        data.Objects.push_back(PackSymbolDrawEditRecord(object));
    }
    for (int32_t i = 1; i <= GETUBDRAWINGTEXT(0); ++i)
        data.Texts.push_back(engineText(GETDRAWINGTEXTLENGTH(0, i),
                                        [i](char* b, int32_t n) { return GETDRAWINGTEXT(0, i, b, n); }));
    for (int32_t i = 1; i <= GETUBFONTTABLE(); ++i)
        data.Fonts.push_back(engineText(GETFONTNAMELENGTH(i), [i](char* b, int32_t n) { return GETFONTNAME(i, b, n); }));
    data.Bounds = LegendBoundsOf(data.Objects);
    data.FlagText = PadText(utf8ToCp1252(file.LegendFlag), kLegendFlagTextSize);
    data.HasDirectory = true;
    for (int32_t slot = 1; slot <= kLegendPictureSlotCount; ++slot) {
        if (GETTOTALBITMAPOBJECTPTRPROCEDURE(0, slot) <= 0) continue;
        std::vector<uint8_t>& picture = data.Pictures[static_cast<size_t>(slot - 1)];
        const int32_t error = readSideFile(workFolder / BitmapTempFileName(slot), kMaxLegendFileBytes, picture);
        if (error != 0) {
            picture.clear();
            pictureError = error;
        }
    }
    return data;
}

LegendDocumentContext& finishSave(LegendDocumentContext& c) {
    c.host.setBusyPointer(false);
    c.file.AutoSaveReferenceTime = c.host.secondsSinceMidnight();
    return c;
}

}  // namespace

std::string LegendFlagOf(const std::string& flagText) { return TrimBlanks(flagText).empty() ? "" : "1"; }

void WriteLegendFile(int32_t& result, const std::string& path, const DiagramFileState& file,
                     DiagramDocumentHost& host, const std::filesystem::path& workFolder, int32_t* reported) {
    if (reported) *reported = 0;
    UPDATEFONTTABLE();
    REMOVEINVALIDDRAWINGOBJECTS();
    host.recordUsage(12, 1);
    int32_t pictureError = 0;
    std::string bytes;
    bool encoded = false;
    try {
        encoded = EncodeLegendFile(gatherDrawingLayer(file, workFolder, pictureError), bytes);
    } catch (const RunTimeError&) {
        encoded = false;  // a field that does not fit its place in the file
    }
    const std::string shownPath = path;
    if (!encoded) {
        ShowMessage("An unknown error has occured while accessing the file " + shownPath + ".",
                    mb::kOk | mb::kIconExclamation);
        result = 1;
        return;
    }
    for (;;) {
        bool opened = false;
        // Kept as the file's known bytes: the look after the save need not
        // read them back.
        const int32_t error = saveBytesAtomically(
            path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, &opened);
        if (error == 0) break;
        if (error == kSaveLockLost) {  // the lock's holder writes anew
            result = 1;
            return;
        }
        const auto failed = [&] {
            result = 1;
            if (reported) *reported = error;
        };
        // No room for the file (room can be made) or a read-only file
        // system: told as every writer tells them.
        if (TellWriteProblem(path, error)) return failed();
        if (opened) {
            ShowMessage("An unknown error has occured while accessing the file " + shownPath + ".",
                        mb::kOk | mb::kIconExclamation);
            return failed();
        }
        // A refused or broken link, or the rights: no file in use.
        if (TellSavePlaceProblem(path)) return failed();
        const std::string message =
            error == 71 ? "Drive not ready." : "The file " + shownPath + " is in use by another user or is locked.";
        if (ShowMessage(message, mb::kRetryCancel | mb::kIconExclamation) != mb::kIdRetry) return failed();
    }
    if (pictureError != 0) result = pictureError;
}

void ExtractLegendBitmap(int32_t& result, const std::vector<uint8_t>* picture, int32_t slot,
                         const std::filesystem::path& workFolder, std::string& tempPath) {
    result = 0;
    const std::filesystem::path target = workFolder / BitmapTempFileName(slot);
    tempPath = target.string();
    // The slot's file is the program's own: a new file put in place of
    // whatever stands at its name, never written through a link there.
    const auto writePicture = [&](std::FILE* out) -> int32_t {
        return std::fwrite(picture->data(), 1, picture->size(), out) == picture->size() ? 0 : kErrDeviceIo;
    };
    result = picture ? saveAtomically(target, writePicture, nullptr, NameLinks::Never) : -1;
    if (result != 0) TryDeleteFile(target);
}

std::string LegendPictureProblemMessage(const std::filesystem::path& slotFile, int32_t error) {
    const std::string why = writeProblemMessageFor(slotFile, error);
    return why.empty() ? kPictureMessage : std::string(kPictureMessage) + "\r\r" + why;
}

int32_t ReadLegendFile(LegendDocumentContext& c, int32_t& errorCode, const std::string& path) {
    LegendFileData data;
    FileLook look;
    errorCode = loadLegendData(Reader::Document, path, data, look);
    if (errorCode != 0) return 0;
    storeAsDocument(c, data);
    return 1;
}

int32_t ReadLegendIntoDiagram(DiagramDocumentHost& host, const std::filesystem::path& workFolder,
                              int32_t& errorCode, const std::string& path, std::string& flagText,
                              int32_t& left, int32_t& top, int32_t& width, int32_t& height) {
    LegendFileData data;
    FileLook look;
    errorCode = loadLegendData(Reader::Diagram, path, data, look);
    if (errorCode != 0) return 0;
    if (moveClearOfDrawingLayer(data)) ShowMessage(kPictureMessage, mb::kOk | mb::kIconExclamation);
    const std::array<bool, kLegendPictureSlotCount> written = extractPictures(data, workFolder);

    const auto count = [](const auto& v) { return static_cast<int32_t>(v.size()); };
    SIZELEGENDOBJECTARRAY(count(data.Objects));
    for (int32_t i = 1; i <= count(data.Objects); ++i) {
        const SYMBOLDRAWEDIT object = UnpackSymbolDrawEditRecord(data.Objects[static_cast<size_t>(i - 1)]);
        SETLEGENDOBJECTSTRUCTURE(i, &object);
    }
    SIZELEGENDTEXTARRAY(count(data.Texts));
    for (int32_t i = 1; i <= count(data.Texts); ++i) SETLEGENDTEXT(i, data.Texts[static_cast<size_t>(i - 1)].c_str());
    SIZELEGENDFONTTABLEARRAY(count(data.Fonts));
    for (int32_t i = 1; i <= count(data.Fonts); ++i)
        SETLEGENDFONTNAME(i, data.Fonts[static_cast<size_t>(i - 1)].c_str());
    for (int32_t slot = 1; slot <= kLegendPictureSlotCount; ++slot)
        if (written[static_cast<size_t>(slot - 1)])
            host.loadBitmapIntoSlot(slot, (workFolder / BitmapTempFileName(slot)).string());

    // The legend's own texts as read, with the text boxes that show them, for
    // telling later whether they changed and for putting them back.
    SETUPLEGENDPRETEXTARRAYSPROCEDURE();

    flagText = cp1252ToUtf8(data.FlagText);
    left = data.Bounds.Left;
    top = data.Bounds.Top;
    width = data.Bounds.Width;
    height = data.Bounds.Height;
    return 1;
}

void OpenLegendFile(LegendDocumentContext& c, int32_t& errorCode, const std::string& path) {
    errorCode = 0;
    c.host.setBusyPointer(true);
    c.host.showStatusMessage(4);
    LegendFileData data;
    FileLook look;
    if (!path.empty()) {
        errorCode = loadLegendData(Reader::Document, path, data, look);
        if (errorCode != 0) {
            c.host.setBusyPointer(false);
            c.host.showStatusMessage(0);
            return;
        }
    }
    c.host.eraseDiagramWindows();
    if (c.file.EditMode == 0) c.host.newDiagramFromDefaults(0);
    const int32_t previousMode = c.file.EditMode;
    c.file.EditMode = 1;

    FileDialogState& entry = c.settings.RecentFileUse[kSlotLegend];
    ForgetDocumentFile(c.file);
    try {
        if (path.empty()) {
            c.host.newLegend();
        } else {
            c.host.resetForLegend();
            storeAsDocument(c, data);
            c.host.legendLoaded();
            const PathParts parts = SplitPath(path);
            if (UpperAscii(parts.Name) == "AUTOSAVE.TMP") {
                // A recovered legend has no name of its own; a legend file
                // holds no description.
                BeginWithoutFile(c.settings, kLegend, "");
            } else {
                entry = {parts.Name, parts.Drive + parts.Folder, ""};
                RememberDocumentFile(c.file, CombinePath(entry.Folder, entry.FileName), look);
                c.host.addRecentFile(path);
            }
            c.host.showDiagramTitle(entry.FileName);
            c.host.clearAllSelections();
            SIZERUNGUSAGEARRAY();
            c.host.updateRungUsage();
            c.host.resetPrintState();
        }
    } catch (const std::exception&) {
        errorCode = path.empty() ? 2 : 1;
        ShowMessage(path.empty() ? "An error has occured while trying to load a legend file." : "Error loading " + path + ".",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        entry.FileName.clear();
        c.host.newLegend();
    }

    c.host.resetUndoRedo();
    c.host.resizeDiagramWindows();
    c.host.redrawDiagramWindows();
    c.host.setBusyPointer(false);
    c.host.clearDiagramModified();
    if (previousMode != 1) c.host.setLegendDesignMode();
    c.file.AutoSaveReferenceTime = c.host.secondsSinceMidnight();
    c.host.showStatusMessage(0);
}

int32_t SaveLegendFile(LegendDocumentContext& c) {
    const FileDialogState& entry = c.settings.RecentFileUse[kSlotLegend];
    if (entry.Folder.empty() || entry.FileName.empty()) return SaveLegendFileAs(c);
    const std::string path = CombinePath(entry.Folder, entry.FileName);
    int32_t result = 0;
    GuardedSave save;
    save.write = [&] {
        c.host.setBusyPointer(true);
        c.host.showStatusMessage(5);
        c.host.clearAllSelections();
        c.host.redrawDiagramWindows();
        result = 0;
        c.host.writingDocument(path);
        WriteLegendFile(result, path, c.file, c.host, c.workFolder);
        if (result == 0) c.host.clearDiagramModified();
        return result != 1;  // written, if perhaps without a picture
    };
    switch (SaveGuarded(c.file, path, save)) {
    case GuardedSaveResult::SaveUnderAnotherName: return SaveLegendFileAs(c);
    case GuardedSaveResult::Cancelled: return -1;
    case GuardedSaveResult::Written:
    case GuardedSaveResult::NotWritten: break;
    }
    c.host.showStatusMessage(0);
    finishSave(c);
    return result;
}

int32_t SaveLegendFileAs(LegendDocumentContext& c) {
    int32_t result = -1;
    // The legend keeps its file until a save under the chosen name wrote
    // it; a dialog offered again starts at the name chosen last.
    FileDialogState proposed = c.settings.RecentFileUse[kSlotLegend];
    // Until saved, or the user stops; a file that may not be written offers
    // the dialog again.
    for (bool again = true; again;) {
        again = false;
        const FileDialogResult chosen =
            c.host.runFileDialog(FileDialogRequestFrom(3, proposed, c.settings.DiagramFileExtension, c.programFolder));
        if (chosen.Cancel != 0) break;
        c.host.showStatusMessage(5);
        proposed = {chosen.RetName, chosen.RetPath, ""};
        // The flag the dialog gives is written with the file; a save that
        // writes nothing leaves the legend the flag its own file holds.
        const std::string flagBefore = c.file.LegendFlag;
        c.file.LegendFlag = LegendFlagOf(chosen.RetDescription);
        c.host.clearAllSelections();
        c.host.redrawDiagramWindows();
        const std::string path = CombinePath(chosen.RetPath, chosen.RetName);
        result = 0;
        GuardedSave save;
        save.checkFile = false;
        save.write = [&] {
            result = 0;
            c.host.writingDocument(path);
            WriteLegendFile(result, path, c.file, c.host, c.workFolder);
            return result != 1;
        };
        const GuardedSaveResult outcome = SaveGuarded(c.file, path, save);
        if (outcome != GuardedSaveResult::Written) c.file.LegendFlag = flagBefore;
        switch (outcome) {
        case GuardedSaveResult::Written:
            c.settings.RecentFileUse[kSlotLegend] = proposed;
            c.host.showDiagramTitle(chosen.RetName);
            // A picture that could not be read leaves the change to save.
            if (result == 0) c.host.clearDiagramModified();
            c.host.addRecentFile(path);
            break;
        case GuardedSaveResult::NotWritten: break;
        case GuardedSaveResult::SaveUnderAnotherName:
            result = -1;
            again = true;
            break;
        case GuardedSaveResult::Cancelled: result = -1; break;
        }
        c.host.showStatusMessage(0);
    }
    finishSave(c);
    return result;
}

}  // namespace qv::app
