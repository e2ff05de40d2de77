#pragma once

// The end the system asks for: SIGTERM (a log out, a shut down), SIGHUP
// (the terminal gone) and SIGINT (Ctrl+C in it) reach the event loop,
// whichever loop runs, a dialog's or a run's, through a pipe. The handler
// does nothing but write a byte to it; the rest happens in the loop. Only
// at the very start, before there is anything to keep, it ends the process
// itself.
//
// The handler stays for the rest of the process: a signal that comes before
// anybody watches waits in the pipe, and one that comes once nobody watches
// any more (the program is ending) is ignored. A signal that was ignored
// when the program started (nohup, a shell's `&`) stays ignored.

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace qv::app {

// A write past the file size limit (`ulimit -f`, a limit of a job or of
// the login) raises SIGXFSZ, whose default action would end the program
// with its work unsaved and its lock and temporary files left. Caught by a
// handler that does nothing, the write fails with EFBIG instead, which is
// told as the file size limit. A handler, not SIG_IGN: the programs this
// one starts get the default action back at their exec, as they would
// without us. One ignored when the program started stays ignored, as the
// system had it.
// Call it first of all in main().
void LetWritesPastTheSizeLimitFail();

// Takes the signals over; call it first of all in main(). Later calls do
// nothing. False when the pipe could not be made: the signals then end the
// program as they always do.
//
// With `endAtOnce` a signal ends the process at once with exit status 0,
// until LeaveEndSignalsToTheLoop(): before the start-up has read or made
// anything, a quit has nothing to write, and no loop runs yet to see the
// signal while the program waits on a display that does not answer.
bool TakeOverEndSignals(bool endAtOnce = false);
void LeaveEndSignalsToTheLoop();

class EndSignals : public QObject {
public:
    // `ended` runs in the event loop once a signal came, one that came
    // before too. Takes the signals over if main() did not.
    explicit EndSignals(std::function<void()> ended, QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    bool watching() const;
    // Later signals are ignored from now on (the program is ending). The
    // object stays: `ended` may be running, with a loop of its own, when
    // the program's end comes.
    void Stop();

private:
    void drain();

    std::function<void()> ended_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace qv::app
