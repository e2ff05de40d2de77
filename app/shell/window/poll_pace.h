#pragma once

// The pace of the design-mode timer: a tick about as often as a screen
// refreshes while the pointer moves or a key or button is held, which a
// person cannot tell from faster polling; a tick now and then once the
// pointer rests (the tick slows the timer down itself), so that an idle
// program sleeps. The first input event brings the quick pace back at once;
// presses and keys on a pane (and a press on the zoom window over it) run a
// tick at once anyway.

#include <QObject>

class QTimer;

namespace qv::app {

struct PollState;

inline constexpr int kPollIntervalMs = 16;
inline constexpr int kRestingPollIntervalMs = 250;

// Gives the timer this interval, when it has another; a stopped timer stays
// stopped.
void SetPollPace(QTimer& timer, int intervalMs);

// An application event filter: counts the program's pointer, button, wheel
// and key events into the poll state and speeds the timer up on each.
class PollPace : public QObject {
public:
    PollPace(PollState& poll, QTimer& timer, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PollState& poll_;
    QTimer& timer_;
};

}  // namespace qv::app
