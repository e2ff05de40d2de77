/*
 * Repeats a callback while the left button is held; the 1 ms timer merely polls, and the engine's
 * clock decides when a step is due.
 */
#include "app/editing/drawing/repeat_stepper.h"

#include "engine/rungcore.h"

namespace qv::app {

RepeatStepper::RepeatStepper(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("RepeatStepper"));
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &RepeatStepper::Poll);
}

void RepeatStepper::Start(std::function<void()> step, float interval, std::function<void()> done) {
    step_ = std::move(step);
    done_ = std::move(done);
    interval_ = interval;
    running_ = true;
    if (step_) step_();
    TIMERDLL(&since_);
    delay_ = kFirstDelay;
    timer_.start();
}

void RepeatStepper::Poll() {
    if (!running_) return;
    float remaining = 0;
    if (ELAPSED(since_, delay_, &remaining) != 0) {
        if (step_) step_();
        // The wait restarts after the step has run, so a slow step lengthens the gap instead of
        // causing a burst.
        TIMERDLL(&since_);
        delay_ = interval_;
    }
    if (GETMOUSEBUTTON() == 1) return;
    running_ = false;
    timer_.stop();
    if (done_) done_();
}

}  // namespace qv::app
