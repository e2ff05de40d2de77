/*
 * Plays one sample at a time and steers a dialog's status line, wait cursor and controls around
 * it. Play checks the record, starts the sound output if none runs, starts the preview and
 * returns; a 20 ms timer then calls poll, which ends the sample through finish. A bad record goes
 * to showError instead. Both endings restore the cursor, give the controls back and emit finished.
 */
#include "app/sound_setup/sample_preview.h"

#include <QApplication>
#include <QLabel>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "app/core/util/qb_colors.h"
#include "sound/rungcorese.h"

namespace qv::app {

namespace {

constexpr int kPollMilliseconds = 20;
// A device that stalls must not keep the dialog waiting for ever.
constexpr int kDeviceGraceMilliseconds = 2000;
constexpr int32_t kOutputDevice = 1;

}  // namespace

SamplePreview::SamplePreview(AppContext& app, QLabel& status, std::function<void(bool)> setControlsEnabled,
                             QObject* parent)
    : QObject(parent), app_(app), status_(status), setControlsEnabled_(std::move(setControlsEnabled)) {
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &SamplePreview::poll);
    errorShown_.setSingleShot(true);
    errorShown_.setInterval(kErrorMilliseconds);
    connect(&errorShown_, &QTimer::timeout, &status_, &QLabel::hide);
}

SamplePreview::~SamplePreview() {
    // When the object goes in mid-sample, poll will not run again, so the preview is stopped here.
    // The wait cursor is application-wide and would otherwise outlive the dialog.
    if (playing_) STOPSOUNDPREVIEW();
    if (busyCursor_) QApplication::restoreOverrideCursor();
}

void SamplePreview::showStatus(const char* text, bool error) {
    status_.setText(QString::fromLatin1(text));
    status_.setAutoFillBackground(error);
    // Starting from the parent's palette drops the colours of an earlier error, which the label's
    // own palette would still hold.
    QPalette palette = status_.parentWidget() ? status_.parentWidget()->palette() : status_.palette();
    if (error) {
        palette.setColor(QPalette::Window, QBQColor(4));
        palette.setColor(QPalette::WindowText, QBQColor(15));
    }
    status_.setPalette(palette);
    status_.show();
    // Paints at once, because Play goes on to library calls before the event loop can run again.
    status_.repaint();
}

void SamplePreview::Play(const std::string& libraryPath, int32_t record) {
    if (playing_) return;
    // An earlier error may still be counting down, and its timer would hide the new status text in
    // mid-sample.
    errorShown_.stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;
    setControlsEnabled_(false);
    showStatus(kPreviewExtractingText, false);

    // The count also serves as the number of the sound to play: with 3 sounds in the record, sound
    // 3 is started.
    const int32_t sounds = libraryPath.empty() || record < 1 ? 0 : GETTOTALWAVFILESINRECORD(libraryPath.c_str(), record);
    if (sounds <= 0) {
        showError();
        return;
    }
    // The sample plays on the program's own sound output, started for it
    // when the sound effects have not started it.
    if (GETSOUNDOUTPUTKIND() == 0) INITSOUNDEFFECTS(0);
    sayOnceWhenSilent();
    showStatus(kPreviewPlayingText, false);
    int32_t length = 0;
    if (STARTSOUNDPREVIEW(libraryPath.c_str(), 1, record, sounds, &length) != 1) {
        finish();
        return;
    }
    playing_ = true;
    lengthMs_ = length;
    onDevice_ = GETSOUNDOUTPUTKIND() == kOutputDevice;
    clock_.start();
    poll_.start();
}

void SamplePreview::sayOnceWhenSilent() {
    // The flag belongs to the session, so the message is not repeated when another dialog makes
    // its own preview.
    if (GETSOUNDOUTPUTKIND() == kOutputDevice || app_.soundSession.SilentOutputReported) return;
    app_.soundSession.SilentOutputReported = true;
    ShowMessage(kSilentOutputText, mb::kOk | mb::kIconInformation);
}

void SamplePreview::poll() {
    // Without a device nothing plays the sample out: it lasts its length.
    const qint64 limit = lengthMs_ + (onDevice_ ? kDeviceGraceMilliseconds : 0);
    // With a length of 1500 ms, polling gives up after 3500 ms on a device and after 1500 ms
    // without one. A status of 0 ends the sample sooner.
    if (GETSOUNDPREVIEWSTATUS() != 0 && clock_.elapsed() < limit) return;
    STOPSOUNDPREVIEW();
    finish();
}

void SamplePreview::finish() {
    poll_.stop();
    playing_ = false;
    if (busyCursor_) QApplication::restoreOverrideCursor();
    busyCursor_ = false;
    // Clicks still queued are delivered while the controls are disabled, so they start nothing
    // once the controls are back.
    QCoreApplication::processEvents();
    setControlsEnabled_(true);
    status_.hide();
    emit finished();
}

void SamplePreview::showError() {
    // The error stays a while; the window and its controls go on working.
    showStatus(kPreviewErrorText, true);
    if (busyCursor_) QApplication::restoreOverrideCursor();
    busyCursor_ = false;
    setControlsEnabled_(true);
    errorShown_.start();
    emit finished();
}

}  // namespace qv::app
