/*
 * Finds the separate update and tutorial programs in the data folder, builds their arguments and
 * starts them, and carries out the Help and tutorial menu commands. Both start paths look the
 * program up with FindOutsideProgram and launch it through one shared, replaceable starter; a
 * failed lookup or start ends in a message box. The start-up offer compares a stored date with
 * today, asks the user through a callback and stores a new date for two of the answers. It just
 * reports the decision, so starting the update program is left to its caller.
 */
#include "app/shell/window/outside_programs.h"

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <csignal>

#include "app/core/context/usage_log.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_utils.h"
#include "app/core/widgets/file_dialog.h"
#include "app/core/widgets/window_utils.h"
#include "app/files/settings_file.h"
#include "app/shell/dialogs/about_dialog.h"
#include "app/shell/dialogs/download_wizard_prompt.h"
#include "app/shell/dialogs/help_window.h"
#include "app/shell/dialogs/read_text_dialog.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"

namespace qv::app {

namespace {

// The installation's values the two programs expect.
constexpr const char* kDownloadServer = "ftp://downloads.quellorvane.example";
// Goes with /backcolor in both tutorial argument lists, held as text so the player gets exactly
// these characters.
constexpr const char* kPlayerMarker = "12632256.00000";
constexpr int32_t kHelpIndexContext = 1;
constexpr int32_t kHelpContactContext = 500;
constexpr int32_t kTutorialFileKind = 19;

bool startDetached(const QString& program, const QStringList& arguments, qint64* pid) {
    return QProcess::startDetached(program, arguments, QString(), pid);
}

// The one starter that the update and tutorial paths share. It is returned by reference so that
// SetProgramStarter can assign to it, and it is made on first use, with startDetached as its
// value. Replacing it takes no lock.
ProgramStarter& starter() {
    static ProgramStarter current = startDetached;
    return current;
}

QString qs(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QWidget* ownerOf(const Application& app) { return app.mainWindow(); }

// Lets the update program run to its end while the window stays painted.
void waitForProcessExit(qint64 pid) {
    // To kill, 0 or a negative pid means a group of processes, not one program, and the loop below
    // could then go on without end. The pid stays 0 when a replaced starter reports success
    // without writing it.
    if (pid <= 0) return;
    // Signal 0 delivers nothing and just tests whether the process exists. A detached program is
    // not a child of this one, so its end has to be polled for.
    while (::kill(static_cast<pid_t>(pid), 0) == 0) {
        // This handles user input as well as painting, so other commands can run before the wait
        // returns. The short sleep keeps the loop from using a whole processor core.
        QApplication::processEvents();
        QThread::msleep(1);
    }
}

bool startTutorial(Application& app, const QStringList& arguments) {
    const std::filesystem::path player = FindOutsideProgram(app.shell.DataFolder, kTutorialPlayerName);
    qint64 pid = 0;
    // An empty path stops the test before the starter is called, so a missing player and a failed
    // start share one message.
    if (player.empty() || !starter()(qs(player), arguments, &pid)) {
        ShowMessage("The BRIX tutorial player is not installed with this program.",
                    mb::kOk | mb::kIconExclamation);
        return false;
    }
    return true;
}

}  // namespace

void SetProgramStarter(ProgramStarter replacement) {
    // An empty replacement brings the real starter back; calling an empty std::function would
    // throw.
    starter() = replacement ? std::move(replacement) : ProgramStarter(startDetached);
}

std::filesystem::path FindOutsideProgram(const std::filesystem::path& folder, const std::string& name) {
    // The plain name wins when both files are there.
    for (const std::string& candidate : {name, name + ".exe"}) {
        const std::filesystem::path path = folder / candidate;
        std::error_code error;
        // Folders usually carry the execute permission too, so the regular file test must come
        // with it. The error code form keeps a missing or unreadable path from throwing.
        if (std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

std::string UpdateWizardParameters(const Application& app, const std::string& useLogFileName,
                                   const std::string& shortTempFolder, qint64 windowHandle) {
    std::string text;
    text += "|Title The Quellorvane 8.0 Internet Download Wizard";
    text += "|AppVersion 8.00";
    text += "|AppServicePack " + std::to_string(app.shell.ServicePack);
    text += "|DisplayParam 0";
    text += "|temp " + app.shell.TempFolder.string();
    text += "|dest " + app.shell.DataFolder.string();
    text += std::string("|url ") + kDownloadServer;
    text += "|source /downloads/IDW/Quellorvane_V80/";
    text += "|errordisplaytype 1";
    text += "|hwnd " + std::to_string(windowHandle);
    text += "|uselogsourcepath " + shortTempFolder;
    text += "|uselogdestpath /incoming/";
    text += "|uselogfilename " + useLogFileName;
    return text;
}

std::optional<int64_t> DaysSinceWizardDate(const std::string& stored, const QDate& today) {
    const QString text = QString::fromStdString(stored).trimmed();
    // Dates are written with dashes, as 03-01-2024, and slashes are read as well. With that date
    // stored and today 15 March 2024 the result is 14; a stored date still to come gives a
    // negative number.
    for (const QString& format : {QStringLiteral("M-d-yyyy"), QStringLiteral("M/d/yyyy")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid()) return date.daysTo(today);
    }
    return std::nullopt;
}

bool ShouldOfferDownloadWizard(Application& app, const QDate& today, const std::function<int32_t()>& prompt) {
    // The user switched the offer off: it is not made, not even on a new
    // installation.
    if (app.settings.WizardAutoRun == 0) return false;
    const std::optional<int64_t> days = DaysSinceWizardDate(app.settings.WizardAutoRunDate, today);
    // The interval must be exceeded: with 14 days set, day 14 makes no offer and day 15 does. A
    // date that cannot be read counts as due.
    if (days && *days <= app.settings.WizardAutoRunDays) return false;
    const int32_t choice = prompt();
    // Starting now restarts the interval as well as asking later does.
    if (choice == 0 || choice == 2) {
        // Any other answer leaves the old date, so the offer returns at the next check. The date
        // goes into the settings in memory and into the stored ones.
        const std::string date = today.toString(QStringLiteral("MM-dd-yyyy")).toStdString();
        app.settings.WizardAutoRunDate = date;
        WriteWizardAutoRunDate(SettingsEnvironmentOf(app), date);
    }
    return choice == 0;
}

bool ShouldOfferDownloadWizard(Application& app) {
    // Offering to start an update program that is not installed only leads
    // to an error box.
    if (FindOutsideProgram(app.shell.DataFolder, kUpdateProgramName).empty()) return false;
    // The dialog is built inside the callback, so it appears only once the switch and the interval
    // have let the offer through.
    return ShouldOfferDownloadWizard(app, QDate::currentDate(), [&app] {
        DownloadWizardPrompt prompt(ownerOf(app));
        prompt.Setup(0, app.settings.WizardAutoRunDays);
        prompt.exec();
        return prompt.PRV_Button;
    });
}

void StartUpdateWizard(Application& app, int32_t wait) {
    // The log comes first because its file name is part of the parameters. The start is recorded
    // after that, and before the lookup, so an attempt with no program installed counts too.
    const std::string useLog = WriteUsageLogFile(app.shell.UsageStatistics, app.CollectUsageLogContext(),
                                                 app.shell.TempFolder, static_cast<int32_t>(::getpid()));
    const qint64 handle = app.mainWindow() ? static_cast<qint64>(app.mainWindow()->winId()) : 0;
    const std::string parameters = UpdateWizardParameters(app, useLog, app.shell.TempFolder.string(), handle);
    RecordUsage(app.shell.UsageStatistics, 10);
    const std::filesystem::path program = FindOutsideProgram(app.shell.DataFolder, kUpdateProgramName);
    qint64 pid = 0;
    // The whole parameter text travels as a single argument, spaces and bars included.
    if (program.empty() || !starter()(qs(program), {QString::fromStdString(parameters)}, &pid)) {
        const std::string reason = program.empty() ? RunTimeErrorText(53) : "Permission denied";
        ShowMessage("The error '" + reason +
                        "' has occurred while trying to start the Fetch Mill program. The Fetch Mill program is not "
                        "installed with this program.",
                    mb::kOk | mb::kIconExclamation);
        return;
    }
    if (wait) waitForProcessExit(pid);
}

void StartTutorialPlayer(Application& app, int32_t fileChoice) {
    const char* file = fileChoice == 1 ? "First Use.Brx" : fileChoice == 2 ? "New Features.Brx" : nullptr;
    if (file) {
        const std::filesystem::path folder = app.shell.DataFolder;
        // Each key and each value is an entry of its own, so names with spaces, such as First
        // Use.Brx, need no quotes.
        startTutorial(app, {QStringLiteral("/workpath"), qs(folder), QStringLiteral("/UnZipTempPath"),
                            qs(app.shell.TutorialTempFolder), QStringLiteral("/FileName"), QString::fromLatin1(file),
                            QStringLiteral("/FilePath"), qs(folder / "BRIX Tutorial Files"),
                            QStringLiteral("/backcolor"), QString::fromLatin1(kPlayerMarker)});
    }
    QApplication::processEvents();
}

void TutorialMenuCommand(Application& app, int32_t command) {
    if (command == 0) {
        // A reference, so the assignments below change the remembered folder and name themselves.
        FileDialogState& last = app.settings.RecentFileUse[kSlotTutorial];
        FileDialogRequest request;
        request.Kind = kTutorialFileKind;
        request.StartFolder = last.Folder;
        request.FileName = last.FileName;
        request.Description = last.Description;
        request.ProgramFolder = app.shell.WorkFolder.string();
        request.DefaultFolder = app.shell.DataFolder.string();  // the shipped tutorials
        const FileDialogResult chosen = RunFileDialog(ownerOf(app), request);
        // Cancelling leaves the usage record and the remembered file untouched.
        if (chosen.Cancel != 0) return;
        RecordUsage(app.shell.UsageStatistics, 14);
        last.Folder = chosen.RetPath;
        last.FileName = chosen.RetName;
        startTutorial(app, {QStringLiteral("/ParenthWnd"), QStringLiteral("0"), QStringLiteral("/WorkPath"),
                            qs(app.shell.DataFolder), QStringLiteral("/UnZipTempPath"),
                            qs(app.shell.TutorialTempFolder), QStringLiteral("/FileName"),
                            QString::fromStdString(chosen.RetName), QStringLiteral("/FilePath"),
                            QString::fromStdString(chosen.RetPath), QStringLiteral("/backcolor"),
                            QString::fromLatin1(kPlayerMarker)});
    } else if (command == 1) {
        AboutDialog about(ownerOf(app));
        about.Setup(1, app.shell.ServicePack);
        about.exec();
    }
}

void HelpMenuCommand(Application& app, int32_t command) {
    switch (command) {
    case 0: ShowHelpContext(app.shell.DataFolder, kHelpIndexContext); break;
    case 1: ShowHelpContext(app.shell.DataFolder, kHelpContactContext); break;
    case 2: StartUpdateWizard(app, 0); break;
    case 3: {
        ReadTextDialog viewer(ownerOf(app));
        viewer.setWindowTitle(QStringLiteral("Ideas and suggestions"));
        // The viewer opens only when Setup returns 0.
        if (viewer.Setup((app.shell.DataFolder / "IdeaSugg.rtf").string()) == 0) viewer.exec();
        break;
    }
    case 4: {
        AboutDialog about(ownerOf(app));
        about.Setup(0, app.shell.ServicePack);
        about.exec();
        break;
    }
    default: break;
    }
    // Reached after every command, unknown numbers included, which is why the cases break and do
    // not return.
    WaitMouseRelease();
}

}  // namespace qv::app
