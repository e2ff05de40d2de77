#pragma once

// A button that steps while it is held: one step on the press, another
// after 0.35 s, then one every interval until the left button is let go,
// timed with the engine's clock.

#include <QObject>
#include <QTimer>
#include <functional>

namespace qv::app {

class RepeatStepper : public QObject {
public:
    explicit RepeatStepper(QObject* parent = nullptr);

    // Steps at once and goes on while the left button is down; `done` runs
    // after the release.
    void Start(std::function<void()> step, float interval, std::function<void()> done);
    // One look at the clock and the button (the timer calls it).
    void Poll();
    bool Running() const { return running_; }

    static constexpr float kFirstDelay = 0.35f;

private:
    QTimer timer_;
    std::function<void()> step_, done_;
    float interval_ = 0, since_ = 0, delay_ = 0;
    bool running_ = false;
};

}  // namespace qv::app
