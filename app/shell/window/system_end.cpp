// The end the system asks for (SIGTERM, SIGHUP): a quit that asks nothing.

#include <QCoreApplication>
#include <QLocalServer>
#include <QTimer>
#include <filesystem>

#include "app/shell/window/application.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/toolbar_commands.h"
#include "engine/rungcore.h"

namespace qv::app {

void Application::EndBySystem() {
    if (endedBySystem_ || unloaded_) return;
    endedBySystem_ = true;
    // First of all every event loop ends, a dialog's too, and one that
    // starts later ends at once: no question waits for an answer, and a
    // message box takes its safe answer.
    QCoreApplication::exit(0);
    // As a close does: the clip ends and the power goes off, the run with
    // it. A power-on still switching (asking about a short) finishes first;
    // the end goes on once the power is off.
    if (interaction.BitmapClipMode != 0) EndBitmapClipMode(*this);
    if (GETGLBPOWERSWITCH() != 0 && run.SwitchPowerOff)
        run.SwitchPowerOff([this] { keepWorkAtSystemEnd(); });
    else
        keepWorkAtSystemEnd();
}

void Application::keepWorkAtSystemEnd() {
    if (mainWindow_) mainWindow_->pollTimer()->stop();
    // Unsaved work goes into the auto save file, which stays; when the
    // write fails, an earlier auto save stays instead.
    const bool unsaved = ACCESSDIAGRAMMODIFIEDFLAG(2) != 0;
    std::error_code ignored;
    const bool kept = unsaved && WriteAutoSave(*this) == 0 && std::filesystem::exists(AutoSaveFilePath(*this), ignored);
    writeEndOfRun(unsaved);
    if (kept) NoteAutoSaveKeptAtSystemEnd(*this);
    if (instanceServer_) instanceServer_->close();
}

}  // namespace qv::app
