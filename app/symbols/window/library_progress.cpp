#include "app/symbols/window/library_progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "app/core/util/qb_colors.h"
#include "app/core/widgets/progress_window.h"

namespace qv::app {

namespace {

constexpr qint64 kLongestWaitToBeShownMs = 250;
constexpr int kLookEveryMs = 2;

}  // namespace

LibraryProgress::LibraryProgress(const QString& caption, int32_t textColour, int32_t barColour, QWidget* over)
    : caption_(caption), window_(new ProgressWindow(over)) {
    window_->caption()->setText(caption);
    window_->SetTextColor(QBQColor(textColour));
    window_->SetColor(QBQColor(barColour));
    window_->ResetDisplay();
    if (over) window_->Center(*over);
    // On top of the main window, but the focus stays where it was: the
    // window the user works in keeps its choice.
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

LibraryProgress::~LibraryProgress() {
    QApplication::instance()->removeEventFilter(this);
    // A window system that activated it all the same gets the activation
    // back where it was.
    const bool tookActivation = window_ && window_->isActiveWindow();
    // Gone with its form, it has nothing left to unload.
    delete window_.data();
    if (tookActivation && activeBefore_) activeBefore_->activateWindow();
}

void LibraryProgress::Show() {
    QApplication::instance()->installEventFilter(this);
    activeBefore_ = QApplication::activeWindow();
    window_->show();
    window_->raise();
    // The operation runs without returning to the event loop, and a window
    // is drawn only once the window system has put it up: that is waited
    // for here, in a loop of its own (a hand-over waits for it to end),
    // without the user's input and for a moment at most, so that each step
    // finds the window up and its bar painted.
    const auto up = [this] { return !window_ || !window_->isVisible() || window_->barPainted(); };
    if (up()) return;
    QEventLoop wait;
    // Ended by the painting itself, not at the next look.
    connect(window_, &ProgressWindow::painted, &wait, &QEventLoop::quit);
    QTimer look;
    QElapsedTimer waited;
    waited.start();
    connect(&look, &QTimer::timeout, &wait, [&] {
        if (up() || waited.elapsed() >= kLongestWaitToBeShownMs) wait.quit();
    });
    look.start(kLookEveryMs);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void LibraryProgress::Report(const QString& caption, int percent) {
    if (caption != caption_ || !window_ || percent < 0) return;
    window_->SetPercent(percent);
}

bool LibraryProgress::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || widget == window_) return false;
    if (type == QEvent::Show && widget->isModal()) {
        if (std::find(inFront_.begin(), inFront_.end(), widget) == inFront_.end()) {
            inFront_.emplace_back(widget);
            // A box deleted while up says so only by going.
            connect(widget, &QObject::destroyed, this, &LibraryProgress::comeBackWhenAnswered, Qt::UniqueConnection);
        }
        if (window_) window_->hide();
    } else if (type == QEvent::Hide) {
        const auto was = std::find(inFront_.begin(), inFront_.end(), widget);
        if (was == inFront_.end()) return false;
        inFront_.erase(was);
        comeBackWhenAnswered();
    }
    return false;
}

void LibraryProgress::comeBackWhenAnswered() {
    std::erase_if(inFront_, [](const QPointer<QWidget>& box) { return !box || !box->isVisible(); });
    if (inFront_.empty() && window_ && !window_->isVisible()) window_->show();
}

}  // namespace qv::app
