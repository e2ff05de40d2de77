/*
 * Shows the engine's simulation log in a tool window and passes the user's commands back to the
 * engine. The engine holds the lines, the caption and the line limit; the list is a copy, and
 * shownCount_ tells how many engine lines it has. The buttons and a loaded file change the engine
 * first, then SyncWithEngine or rebuildList brings the copy up to date. The list stays empty until
 * one of these runs, which Setup does first by way of rebuildList.
 */
#include "app/simulation/log_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include "app/core/context/tool_window_place.h"
#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/refused_links.h"
#include "app/core/widgets/save_file_choice.h"
#include "app/simulation/log_files.h"
#include "app/simulation/log_size_dialog.h"
#include "app/simulation/run_interface.h"
#include "app/simulation/tool_windows.h"
#include "engine/rungcore.h"
#include "platform/files/read_problem.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// Stored sizes are divided by this to give pixels: the least size of 2100 by 2400 becomes 140 by
// 160.
constexpr int kTwips = 15;
constexpr int kMinWidth = 2100 / kTwips, kMinHeight = 2400 / kTwips;

// Lines are numbered from 1. The buffer is one byte longer than the length reported, and the count
// copied sets the final size; a negative result from either call is taken as 0 and so gives an
// empty line at worst.
std::string engineLine(int32_t n) {
    const int32_t length = GETLOGLINELENGTH(n);
    std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    const int32_t copied = GETLOGLINE(n, text.data(), static_cast<int32_t>(text.size()));
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return text;
}

QString shown(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }

}  // namespace

LogWindow::LogWindow(AppContext& app, RunInterface& run, QWidget* owner)
    : QWidget(owner, Qt::Tool), app_(app), run_(run) {
    setObjectName(QStringLiteral("frmLog"));
    setWindowTitle(QStringLiteral("Log"));
    setMinimumSize(kMinWidth, kMinHeight);

    menu_ = new QMenuBar(this);
    QMenu* file = menu_->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* load = file->addAction(QStringLiteral("Open Log File..."), this, &LogWindow::OpenLogFile);
    load->setObjectName(QStringLiteral("mnuFileLoad"));
    QAction* save = file->addAction(QStringLiteral("Save Log As..."), this, &LogWindow::SaveLogAs);
    save->setObjectName(QStringLiteral("mnuFileSaveAs"));
    QMenu* options = menu_->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOtions"));
    QAction* size = options->addAction(QStringLiteral("Set Log Size..."), this, &LogWindow::AskLogMaxLines);
    size->setObjectName(QStringLiteral("mnuOptionsSize"));

    static const char* const kCaptions[3] = {"Start", "Stop", "Clear"};
    for (int32_t i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(QString::fromLatin1(kCaptions[i]), this);
        buttons_[i]->setObjectName(QStringLiteral("ssCommand2(%1)").arg(i));
        // i is captured by value, since the loop's variable is gone by the time a click comes.
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { onButton(i); });
    }
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setTextElideMode(Qt::ElideNone);  // long lines scroll sideways

    chooseFile = [this](const FileDialogRequest& request) { return RunFileDialog(this, request); };
    askLogSize = [this](int32_t current) { return AskLogSize(this, current); };

    // Without a stored width and height above 0 the window opens at 480 by 320. A stored size too
    // small is raised: a width of 1500 gives 100 pixels and becomes 140.
    const ToolWindowPlacement& place = app_.settings.ToolWindowPlacements[kToolLog];
    // The place is the frame's, as it is stored when the window moves.
    if (place.Width > 0 && place.Height > 0)
        resize(std::max(place.Width / kTwips, kMinWidth), std::max(place.Height / kTwips, kMinHeight));
    else
        resize(480, 320);
    PlaceToolWindow(app_, *this, kToolLog);
}

void LogWindow::Setup() {
    SETLOGFORMHWND(1);
    SETLOGLISTBOXHWND(1);
    // The log's running state follows the power switch. The engine takes -1 for on and 0 for off,
    // and the caption is set after the state, for rebuildList to fetch at the end.
    if (GETGLBPOWERSWITCH() == 1) {
        SETLOGENABLED(-1);
        SETLOGFORMCAPTION();
        EnableLogButtons(-1);
        run_.LogWasEnabled = -1;
    } else {
        run_.LogWasEnabled = 0;
        SETLOGENABLED(0);
        SETLOGFORMCAPTION();
        EnableLogButtons(0);
    }
    rebuildList();
}

// Only Start and Stop are switched; Clear stays usable with the power off.
void LogWindow::EnableLogButtons(int32_t enabled) {
    buttons_[0]->setEnabled(enabled != 0);
    buttons_[1]->setEnabled(enabled != 0);
}

// Needed when the lines themselves were replaced: SyncWithEngine compares counts only and would
// take a new log of the same length for the one already shown.
void LogWindow::rebuildList() {
    list_->clear();
    shownCount_ = 0;
    SyncWithEngine();
}

void LogWindow::SyncWithEngine() {
    const int32_t count = GETLOGLINECOUNT();
    // Fewer lines than shown means that the log was cleared in between, so the list starts over.
    // With 100 shown and 5 in the engine, all 5 are added anew.
    if (count < shownCount_) {
        list_->clear();
        shownCount_ = 0;
    }
    if (count > shownCount_) {
        for (int32_t n = shownCount_ + 1; n <= count; ++n) list_->addItem(shown(engineLine(n)));
        shownCount_ = count;
        list_->scrollToBottom();
    }
    const int32_t length = GETLOGFORMCAPTIONLENGTH();
    // A length of 0 or less leaves the present title as it is.
    if (length > 0) {
        std::string caption(static_cast<size_t>(length) + 1, '\0');
        caption.resize(static_cast<size_t>(std::max(GETLOGFORMCAPTION(caption.data(), length + 1), 0)));
        if (windowTitle() != shown(caption)) setWindowTitle(shown(caption));
    }
}

void LogWindow::onButton(int32_t i) {
    switch (i) {
    case 0:
        // Start is ignored once the log holds more lines than its limit: at a limit of 100 it
        // still works with 100 lines, but not with 101.
        if (GETLOGLINECOUNT() - 1 < GETLOGMAXLINES()) SETLOGENABLED(-1);
        break;
    case 1: SETLOGENABLED(0); break;
    default:
        CLEARLOGLINES();
        // Loading a long file may have raised the engine's limit without changing the setting, so
        // clearing the log brings the user's own limit back.
        SETLOGMAXLINES(app_.settings.LogMaxLines);
        break;
    }
    SETLOGFORMCAPTION();
    SyncWithEngine();
}

void LogWindow::AskLogMaxLines() {
    const int32_t entered = askLogSize(GETLOGMAXLINES());
    // Catches the -1 of a cancelled dialog, so that neither the setting nor the engine changes.
    if (entered < kMinLogLines) return;
    app_.settings.LogMaxLines = entered;
    SETLOGMAXLINES(entered);
}

FileDialogResult LogWindow::chooseAndRemember(int32_t kind) {
    // A reference into the settings: the assignments at the end are what the next open or save
    // starts from. Opening and saving share this one slot, and a cancelled dialog leaves it as it
    // was.
    FileDialogState& last = app_.settings.RecentFileUse[kSlotLog];
    FileDialogRequest request;
    request.Kind = kind;
    request.StartFolder = last.Folder;
    request.FileName = last.FileName;
    request.Description = last.Description;
    request.ProgramFolder = app_.shell.WorkFolder.string();
    const FileDialogResult chosen = chooseFile(request);
    if (chosen.Cancel != 0) return chosen;
    last.Folder = chosen.RetPath;
    last.FileName = chosen.RetName;
    last.Description = chosen.RetDescription;
    return chosen;
}

void LogWindow::SaveLogAs() {
    const FileDialogResult chosen = ChooseFileToSave([this] { return chooseAndRemember(21); });
    if (chosen.Cancel != 0) return;
    const std::string path = CombinePath(chosen.RetPath, chosen.RetName);
    std::vector<std::string> lines;
    for (int32_t n = 1; n <= GETLOGLINECOUNT(); ++n) lines.push_back(engineLine(n));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int32_t error = SaveLogFile(path, lines);
    // Restored before any message is shown, so that the message box does not appear under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // No room, a read-only file system, a refused or broken link, or the
    // rights, told as every save tells them.
    if (error != 0 && !TellWriteProblem(path, error) && !TellSavePlaceProblem(path))
        ShowMessage("The error '" + RunTimeErrorText(error) + "' has occured while trying to save the log file.",
                    mb::kIconExclamation, kProgramErrorCaption);
}

void LogWindow::OpenLogFile() {
    const FileDialogResult chosen = chooseAndRemember(22);
    if (chosen.Cancel != 0) return;
    const std::string path = CombinePath(chosen.RetPath, chosen.RetName);
    std::vector<std::string> lines;
    const int32_t error = LoadLogFile(path, lines);
    // The file is read in full before the engine's log is touched, so a failed load leaves the
    // present log in place.
    if (error != 0) {
        // A name that holds no file to read is told what stands there.
        std::string text = "The error '" + RunTimeErrorText(error) + "' has occured while trying to load the log file.";
        if (const std::string why = cannotReadMessage(path, error, "log file"); !why.empty()) text += "\r\r" + why;
        ShowMessage(text, mb::kIconExclamation, kProgramErrorCaption);
        return;
    }
    CLEARLOGLINES();
    for (const std::string& line : lines) APPENDLOGLINE(line.c_str());
    const int32_t count = static_cast<int32_t>(lines.size());
    // A file of 5000 lines at a limit of 1000 raises the engine's limit to 5000. The load keeps at
    // most kMaxLogLines lines, so the limit cannot go beyond that here.
    if (GETLOGMAXLINES() < count) SETLOGMAXLINES(count);
    SETLOGFORMCAPTION();
    rebuildList();
}

void LogWindow::closeEvent(QCloseEvent* event) {
    // Closing only hides: the window and its contents live on.
    event->ignore();
    // When the hook is set it takes over the closing altogether; otherwise the log is hidden
    // through the run interface and the main window, if there is one, is brought to the front.
    if (run_.hooks.closeToolWindow) {
        run_.hooks.closeToolWindow(kToolLog);
        return;
    }
    run_.ShowSimulationLog(false);
    if (app_.window()) app_.window()->activateWindow();
}

// Places the children by hand, as the window has no layout: the menu bar on top, the buttons at x
// 8, 86 and 164, and the list in the rest. The list's width and height are kept at 1 or more.
void LogWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int menuHeight = menu_->sizeHint().height();
    menu_->setGeometry(0, 0, width(), menuHeight);
    int x = 8;
    for (QPushButton* b : buttons_) {
        b->setGeometry(x, menuHeight + 6, 72, 26);
        x += 78;
    }
    const int top = menuHeight + 38;
    list_->setGeometry(8, top, std::max(width() - 285 / kTwips, 1), std::max(height() - top - 8, 1));
    storePlacement();
}

void LogWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    storePlacement();
}

void LogWindow::storePlacement() { StoreToolWindowPlacement(app_, kToolLog, *this); }

}  // namespace qv::app
