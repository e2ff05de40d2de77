#include "app/shell/window/end_signals.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace qv::app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int readEnd = -1;
// The pipe's write end for the handler.
volatile sig_atomic_t writeEnd = -1;
// 0 once the last watcher went: the program is ending, and a signal then
// must not end it half way.
volatile sig_atomic_t keepSignals = 1;
int watchers = 0;
// 1 while nothing of the start-up would be lost: the signal ends the process.
std::atomic<int> endAtOnceNow{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void onEndSignal(int number) {
    // Nothing but _exit(2) and write(2), which a handler may call.
    if (endAtOnceNow.load() != 0) ::_exit(0);
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    if (keepSignals && writeEnd >= 0 && ::write(writeEnd, &byte, 1) < 0) {
        // A full pipe already holds a byte for the loop.
    }
    errno = savedErrno;
}

// Reads what the pipe holds; true when a signal had come.
bool emptyPipe() {
    char bytes[16];
    bool came = false;
    while (::read(readEnd, bytes, sizeof bytes) > 0) came = true;
    return came;
}

bool ignoredSinceTheStart(int number) {
    struct sigaction current {};
    if (::sigaction(number, nullptr, &current) != 0) return false;
    return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

// Does nothing: the write that raised the signal fails with EFBIG.
void onWritePastTheSizeLimit(int) {}

}  // namespace

void LetWritesPastTheSizeLimitFail() {
    if (ignoredSinceTheStart(SIGXFSZ)) return;
    struct sigaction action {};
    action.sa_handler = onWritePastTheSizeLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

bool TakeOverEndSignals(bool endAtOnce) {
    static const bool takenOver = [endAtOnce] {
        endAtOnceNow.store(endAtOnce ? 1 : 0);
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
        readEnd = ends[0];
        writeEnd = ends[1];
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int number : kSignals)
            if (!ignoredSinceTheStart(number)) ::sigaction(number, &action, nullptr);
        return true;
    }();
    return takenOver;
}

void LeaveEndSignalsToTheLoop() { endAtOnceNow.store(0); }

EndSignals::EndSignals(std::function<void()> ended, QObject* parent) : QObject(parent), ended_(std::move(ended)) {
    setObjectName(QStringLiteral("EndSignals"));
    if (!TakeOverEndSignals()) return;
    ++watchers;
    keepSignals = 1;
    notifier_ = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drain(); });
}

EndSignals::~EndSignals() { Stop(); }

void EndSignals::Stop() {
    if (!watching()) return;
    notifier_->setEnabled(false);
    if (--watchers > 0) return;
    keepSignals = 0;
    // What came while it was watched is answered by its end already.
    emptyPipe();
}

bool EndSignals::watching() const { return notifier_ && notifier_->isEnabled(); }

void EndSignals::drain() {
    if (emptyPipe() && ended_) ended_();
}

}  // namespace qv::app
