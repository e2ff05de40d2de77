#pragma once

// The end the system asks for: SIGTERM (a log out, a shut down) and SIGHUP
// (the terminal gone) reach the event loop, whichever loop runs, a dialog's
// or a run's, through a pipe. The handler does nothing but write a byte to
// it; the rest happens in the loop.

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace qv::app {

class EndSignals : public QObject {
public:
    // `ended` runs in the event loop once either signal came. The handlers
    // that were there before come back with the destructor.
    explicit EndSignals(std::function<void()> ended, QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // False when the pipe or a handler could not be set up: the signals then
    // end the program as they always do.
    bool watching() const { return notifier_ != nullptr; }

private:
    void drain();

    std::function<void()> ended_;
    int readEnd_ = -1, writeEnd_ = -1;
    int previousWriteEnd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct Previous;
    std::unique_ptr<Previous> previous_;
};

}  // namespace qv::app
