#include "app/shell/window/auto_save.h"

#include <QAction>
#include <QDateTime>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/core/context/document_at_rest.h"
#include "app/core/context/document_file.h"
#include "app/core/context/marks_accounted.h"
#include "app/core/context/modified_flags.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/held_message_boxes.h"
#include "app/core/util/messages.h"
#include "app/core/util/others_files.h"
#include "app/core/util/refused_links.h"
#include "app/files/file_utilities.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "platform/files/atomic_save.h"
#include "platform/files/file_stamp.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/side_files.h"
#include "platform/files/write_problem.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kLegendFileKind = 6;

void enableLoadAutoSave(Application& app, bool enabled) {
    if (!app.mainWindow()) return;
    if (QAction* item = app.mainWindow()->action(QStringLiteral("mnuFileLoadAutoSave"))) item->setEnabled(enabled);
}

void showStatus(Application& app, int32_t code) {
    if (app.mainWindow()) app.mainWindow()->ShowStatusMessage(code);
}

float timeOfDay() {
    float now = 0;
    TIMERDLL(&now);
    return now;
}

// When the file was last written, as the date, " on " and the time; empty
// when the file cannot be looked at.
std::string writtenAt(const std::filesystem::path& path) {
    const qv::FileStamp stamp = qv::fileStampOf(path);
    if (!stamp.exists) return {};
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(stamp.modifiedNs / 1000000);
    return (at.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(" on ") +
            at.toString(QStringLiteral("HH:mm:ss")))
        .toStdString();
}

// The description a diagram's file holds (its first text), trimmed; none
// for a legend's file or one that is not the program's.
std::string heldDescription(const std::filesystem::path& path) {
    int32_t unread = 0;
    std::string text;
    const int32_t kind = CheckDataFileHeader(unread, path, text);
    if (kind != FILEKIND_LADDER_DIAGRAM && kind != FILEKIND_LADDER_DIAGRAM_ALT) return {};
    // As the loader reads it: the text ends at its first NUL.
    return TrimBlanks(cp1252ToUtf8(text.substr(0, text.find('\0'))));
}

// True when the file is a legend by its header; otherwise what was recorded
// when it was written (the header is the better witness after a restart).
bool autoSaveIsLegend(const Application& app, const std::filesystem::path& path) {
    const int32_t kind = app.files.readFileHeaderType ? app.files.readFileHeaderType(path.string()) : -1;
    if (kind >= 0) return kind == kLegendFileKind;
    return app.document.AutoSaveWasLegend != 0;
}

// Why the auto save failed with run-time error `error`, where its writer
// said `told`: no room or a read-only file system as every writer words
// it, naming the file; else what the writer said, or the error's own text,
// and what stands in the save's way (another user's file or folder, a
// link), where that was not said yet.
std::string autoSaveFailure(const std::filesystem::path& path, int32_t error, const std::string& told) {
    if (std::string problem = writeProblemMessageFor(path, error); !problem.empty()) return problem;
    std::string reason = told.empty() ? RunTimeErrorText(error) : told;
    if (const std::string why = SavePlaceProblem(path); !why.empty() && reason.find(why) == std::string::npos)
        reason += "\r\r" + why;
    return reason;
}

// The note of an overtaken auto save: the auto save file's stamp on its
// first line; after a save's, that file's stamp before the save on the
// second, and its name for the rest of the note.
constexpr size_t kLongestOvertakenNote = 16 * 1024;

std::filesystem::path overtakenNotePath(const Application& app) { return app.shell.WorkFolder / kOvertakenNoteName; }

// A stamp as the note keeps it: which file stands under the name, its size
// and its modification time. Not its change time, which a mode or a link
// set moves as well.
std::string stampLine(const qv::FileStamp& stamp) {
    return std::to_string(stamp.exists ? 1 : 0) + " " + std::to_string(stamp.device) + " " +
           std::to_string(stamp.inode) + " " + std::to_string(stamp.size) + " " +
           std::to_string(stamp.modifiedNs) + "\n";
}

bool readStampLine(const std::string& line, qv::FileStamp& stamp) {
    std::istringstream in(line);
    int exists = -1;
    in >> exists >> stamp.device >> stamp.inode >> stamp.size >> stamp.modifiedNs;
    if (in.fail() || !(in >> std::ws).eof() || (exists != 0 && exists != 1)) return false;
    stamp.exists = exists == 1;
    if (!stamp.exists) stamp = {};
    return true;
}

// The same file as when `noted` was taken, whatever its change time did.
bool sameFile(const qv::FileStamp& noted, const qv::FileStamp& now) {
    return noted == now || qv::onlyChangeTimeMoved(noted, now);
}

// A note beside the auto save file, put in place in one step: a kill finds
// it before or after, never half of it, and it is on the disk before the
// caller goes on. A file of the program's own: made in place of whatever
// stands at its name, never through a link. One that cannot be written is
// not there.
void writeNote(const std::filesystem::path& path, const std::string& text) {
    saveAtomically(
        path,
        [&text](std::FILE* note) {
            return std::fwrite(text.data(), 1, text.size(), note) == text.size() ? 0 : kErrDeviceIo;
        },
        nullptr, NameLinks::Never);
}

}  // namespace

std::filesystem::path AutoSaveFilePath(const Application& app) { return app.shell.WorkFolder / kAutoSaveFileName; }

bool AutoSaveIntervalOver(float now, float start, int32_t delayMinutes) {
    float remaining = 0;
    return ELAPSED2(now, start, static_cast<float>(delayMinutes) * 60.0f, &remaining) == -1;
}

int32_t WriteAutoSave(Application& app) {
    DocumentState& doc = app.document;
    const bool legend = doc.File.EditMode == kLegend;
    const std::string path = AutoSaveFilePath(app).string();
    // Another user's file or folder (root's, left by an older version) is
    // told by the tick, once: no retry of the writer could pass it.
    if (!OthersInTheWay(path).empty()) return kErrPermissionDenied;
    const qv::FileStamp before = qv::fileStampOf(path);
    NoteAutoSaveWritten();
    int32_t error = 0;
    const auto write = [&] {
        if (legend) {
            // Legends are written only once their writer is connected.
            error = app.files.writeLegendFile ? app.files.writeLegendFile(app, path) : 0;
        } else {
            // The engine writes through a temporary file and a rename, so
            // the last good copy survives a failure or a kill half-way.
            SAVEDIAGRAM(&error, path.c_str(), utf8ToCp1252(doc.File.DiagramDescription).c_str(), "",
                        utf8ToCp1252(doc.File.LegendFlag).c_str());
        }
    };
    // A text box still open stays so; the copy is of the diagram at rest.
    if (app.editingHooks.WithTextEditsAtRest)
        app.editingHooks.WithTextEditsAtRest(write);
    else
        write();
    // A copy written with a failure told (a legend without a picture that
    // cannot be read) holds the work all the same.
    const qv::FileStamp after = qv::fileStampOf(path);
    const bool written = after.exists && after != before;
    if (error == 0 || written) doc.AutoSaveHoldsUnsavedWork = true;
    // The name of the document the file now holds; one not written holds
    // the document it held before.
    if (written) {
        // The name as the file has it: " h.lad " is another file than h.lad.
        doc.AutoSaveFileName = OpenDocumentEntry(app).FileName;
        doc.AutoSaveWasLegend = legend ? 1 : 0;
    }
    // A new copy: a note of an older one's being overtaken is not its.
    if (written) ForgetAutoSaveOvertaken(app);
    return error;
}

void AutoSaveTick(Application& app) {
    if (app.settings.AutoSaveEnabled == 0 || app.document.AutoSaveRunning) return;
    // Nothing is saved while the circuit runs or its breaker is tripped; a
    // switch disabled (a legend, the grid layer hidden) runs nothing.
    const int32_t power = GETGLBPOWERSWITCH();
    if (power == 1 || power == 2) return;
    // Nor while the document is not at rest: a gesture on a pane changes
    // it at each step, and the copy is of the diagram as dropped, at the
    // first tick after the drop; a window's live changes are the
    // document's only once it is answered (a Cancel takes them back), and
    // the writer's tidying of the tables would move what the window holds
    // (the fonts chosen in the Diagram Options).
    if (!DocumentAtRest(app)) return;
    // A copy that may hold a change put back since (a dialog cancelled) is
    // written again at once.
    if (!AutoSaveDueAtOnce() &&
        !AutoSaveIntervalOver(timeOfDay(), static_cast<float>(app.document.File.AutoSaveReferenceTime),
                              app.settings.AutoSaveDelay))
        return;
    if (app.document.File.EditMode == kLegend && !app.files.writeLegendFile) return;
    // What is typed into a box still open is work as well: stored as it
    // stands, the box staying open, it changes the diagram as it would when
    // the box is left.
    CallHook(app.editingHooks.StoreTypedTextSoFar);
    if (GETAUTOSAVEDIAGRAMMODIFIEDFLAG() == 0) return;
    RESETAUTOSAVEDIAGRAMMODIFIEDFLAG();
    app.document.AutoSaveRunning = 1;
    showStatus(app, 12);
    int32_t error = 0;
    std::string told;
    {
        // The writer's question to try again reaches the user, who may
        // make room and retry; its other boxes, and the reason of a Cancel,
        // are told once, as the auto save's: on their own they would not
        // say that it was the auto save. What the rest of the program shows
        // while the question is up is its own and shown as it comes.
        HeldMessageBoxes held(RetryQuestions::Asked);
        error = WriteAutoSave(app);
        told = held.joined();
    }
    if (error != 0) {
        ShowMessage("The following error occured while the Auto Save feature was trying to save a file: " +
                        autoSaveFailure(AutoSaveFilePath(app), error, told),
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        enableLoadAutoSave(app, false);
        app.settings.AutoSaveEnabled = 0;
        app.document.AutoSaveAvailable = 0;
    } else {
        if (!told.empty()) ShowMessage(told, mb::kOk | mb::kIconExclamation);
        enableLoadAutoSave(app, true);
        app.document.AutoSaveAvailable = 1;
    }
    showStatus(app, 0);
    app.document.AutoSaveRunning = 0;
    app.document.File.AutoSaveReferenceTime = timeOfDay();
}

void NoteAutoSaveOvertaken(const Application& app) {
    const qv::FileStamp autoSave = qv::fileStampOf(AutoSaveFilePath(app));
    if (autoSave.exists) writeNote(overtakenNotePath(app), stampLine(autoSave));
}

void NoteAutoSaveOvertakenBySave(const Application& app, const std::string& path) {
    const qv::FileStamp autoSave = qv::fileStampOf(AutoSaveFilePath(app));
    if (!autoSave.exists) return;
    // By its whole name: a name relative to the folder this run started in
    // would lead elsewhere from the folder the next start is made in.
    std::error_code unknown;
    std::filesystem::path whole = std::filesystem::absolute(path, unknown);
    if (unknown) whole = path;
    writeNote(overtakenNotePath(app), stampLine(autoSave) + stampLine(qv::fileStampOf(whole)) + whole.string());
}

void ForgetAutoSaveOvertaken(const Application& app) { qv::removeSideFile(overtakenNotePath(app)); }

bool LeftAutoSaveWasOvertaken(const Application& app) {
    // A note that cannot be read, or that is not ours, leaves the auto save
    // to be offered: older work offered is less lost than newer work kept
    // back.
    std::vector<uint8_t> bytes;
    if (qv::readSideFile(overtakenNotePath(app), kLongestOvertakenNote, bytes) != 0) return false;
    const std::string note(bytes.begin(), bytes.end());
    const size_t first = note.find('\n');
    qv::FileStamp autoSave;
    if (first == std::string::npos || !readStampLine(note.substr(0, first), autoSave)) return false;
    // Written again since, the auto save holds newer work than the note knew.
    if (!sameFile(autoSave, qv::fileStampOf(AutoSaveFilePath(app)))) return false;
    if (first + 1 == note.size()) return true;
    const size_t second = note.find('\n', first + 1);
    qv::FileStamp before;
    if (second == std::string::npos || second + 1 == note.size() ||
        !readStampLine(note.substr(first + 1, second - first - 1), before))
        return false;
    // A saved file that cannot be found now (on a stick or a share not
    // mounted) is no work the user has: the auto save is offered, older
    // work offered being less lost than newer work kept back.
    const qv::FileStamp saved = qv::fileStampOf(note.substr(second + 1));
    if (!saved.exists) return false;
    // The save put its file in place: another file stands under the name.
    return !sameFile(before, saved);
}

void NoteAutoSaveKeptAtSystemEnd(const Application& app) {
    // Only the note's being there counts; a note that cannot be written
    // leaves the question of an unknown end.
    writeNote(app.shell.WorkFolder / kSystemEndNoteName, "ended by the system\n");
}

std::string LeftAutoSaveQuestion(const Application& app) {
    std::error_code ignored;
    if (std::filesystem::exists(app.shell.WorkFolder / kSystemEndNoteName, ignored))
        return "The Quellorvane program was ended by the system (as at a log out or a shut down) the last time that "
               "it was used.\r\n\r\nBefore it ended, it saved a copy of the diagram that was loaded, with the "
               "changes that had not been saved.\r\n\r\nWould you like to load this file now?";
    return "Due to an unknown error or problem, the Quellorvane program was not properly shut down the last time "
           "that it was used.\r\n\r\nBefore shutting down though, it had automatically saved a copy of the diagram "
           "that was currently loaded.\r\n\r\nWould you like to load this file now?";
}

void ForgetSystemEndNote(const Application& app) {
    std::error_code ignored;
    std::filesystem::remove(app.shell.WorkFolder / kSystemEndNoteName, ignored);
}

bool OpenAutoSaveFile(Application& app) {
    // A copy brought back is a file opened, no edit: its marks are its own.
    const MarksAccounted opening;
    const std::filesystem::path path = AutoSaveFilePath(app);
    const bool legend = autoSaveIsLegend(app, path);
    const auto& open = legend ? app.files.openLegendFile : app.files.openDiagramFile;
    // Its own load does not leave the file behind: its work becomes the
    // document's.
    const bool held = std::exchange(app.document.AutoSaveHoldsUnsavedWork, false);
    if (!open || open(app, path.string()) != 0 || app.document.File.EditMode == kNoDocument) {
        // The open document stays, unless a load that failed replaced it.
        app.document.AutoSaveHoldsUnsavedWork = held && ACCESSDIAGRAMMODIFIEDFLAG(2) != 0;
        if (held && !app.document.AutoSaveHoldsUnsavedWork) NoteAutoSaveOvertaken(app);
        return false;
    }
    // Its work is in no file of the user's: changed until saved, and the
    // file is still its only copy.
    app.MarkDiagramModified();
    app.document.AutoSaveHoldsUnsavedWork = true;
    ForgetAutoSaveOvertaken(app);
    return true;
}

void LoadLastAutoSave(Application& app) {
    if (app.AskSaveChanges() == -1) return;
    const DocumentState& doc = app.document;
    const std::filesystem::path path = AutoSaveFilePath(app);
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return;
    // The file tells what it holds, whether this run wrote it or an earlier
    // one left it; only its document's name is not in it.
    const std::string name =
        doc.AutoSaveFileName.empty() ? "<The file did not have a name>" : doc.AutoSaveFileName;
    const std::string held = heldDescription(path);
    const std::string description = held.empty() ? "<The file did not have a description>" : held;
    const bool legend = autoSaveIsLegend(app, path);
    const std::string kind = legend ? "Legend File" : "Ladder Diagram File";
    const std::string text = "Auto Save Information: \r\r" + std::string("Diagram Name: ") + name + "\r" +
                             "Diagram Description: " + description + "\r" + "File Type: " + kind + "\r" +
                             "Auto Save file was created at " + writtenAt(path) + "\r\r" +
                             "Do you wish to load this Auto Save file?";
    if (ShowMessage(text, mb::kYesNo | mb::kIconInformation) != mb::kIdYes) return;
    OpenAutoSaveFile(app);
}

}  // namespace qv::app
