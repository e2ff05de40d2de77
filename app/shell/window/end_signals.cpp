#include "app/shell/window/end_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace qv::app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The pipe's write end for the handler; -1 while nobody watches.
volatile sig_atomic_t signalPipe = -1;

void onEndSignal(int number) {
    // Nothing but write(2), which a handler may call.
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    if (signalPipe >= 0 && ::write(signalPipe, &byte, 1) < 0) {
        // A full pipe already holds a byte for the loop.
    }
    errno = savedErrno;
}

}  // namespace

struct EndSignals::Previous {
    struct sigaction actions[std::size(kSignals)];
};

EndSignals::EndSignals(std::function<void()> ended, QObject* parent)
    : QObject(parent), ended_(std::move(ended)), previous_(std::make_unique<Previous>()) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    previousWriteEnd_ = signalPipe;
    signalPipe = writeEnd_;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &previous_->actions[i]);
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drain(); });
}

EndSignals::~EndSignals() {
    if (readEnd_ < 0) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous_->actions[i], nullptr);
    signalPipe = previousWriteEnd_;
    notifier_.reset();
    ::close(readEnd_);
    ::close(writeEnd_);
}

void EndSignals::drain() {
    char bytes[16];
    bool came = false;
    while (::read(readEnd_, bytes, sizeof bytes) > 0) came = true;
    if (came && ended_) ended_();
}

}  // namespace qv::app
