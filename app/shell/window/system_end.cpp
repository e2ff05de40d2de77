// The end the system asks for (SIGTERM, SIGHUP, SIGINT): a quit that asks
// nothing, at any moment from the start-up on.

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>

#include "app/core/context/document_at_rest.h"
#include "app/core/context/live_changes.h"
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
    // message box takes its safe answer. A start-up under way stops.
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
    stopTakingHandOvers();
    // An end before the start-up knows its folders has nothing to write.
    if (shell.WorkFolder.empty()) return;
    // Unsaved work goes into the auto save file, which stays whatever the
    // write does: where it fails (a full disk, a legend's picture that
    // cannot be read), an earlier auto save of the work since the last save
    // is its only copy. One that the user's save (or a load) has overtaken
    // holds older work than the file: it goes, and the saved file stands.
    // One that the start-up has not offered yet stays as it is, with its
    // note.
    // The copy is the diagram as the end leaves what the user was doing,
    // never half of it: what a window changed live goes back, as by the
    // Cancel the end answers it with; then the document is brought to rest
    // as for every write, a drop made after the put-back marked as the
    // work it is (no message waits here).
    PutBackLiveChanges();
    BringDocumentToRest(*this);
    const bool unsaved = document.File.EditMode != kNoDocument && ACCESSDIAGRAMMODIFIEDFLAG(2) != 0;
    if (unsaved) WriteAutoSave(*this);
    std::error_code ignored;
    const bool kept = unsaved && document.AutoSaveHoldsUnsavedWork &&
                      std::filesystem::exists(AutoSaveFilePath(*this), ignored);
    writeEndOfRun(kept || !autoSaveOffered_);
    if (kept) NoteAutoSaveKeptAtSystemEnd(*this);
}

}  // namespace qv::app
