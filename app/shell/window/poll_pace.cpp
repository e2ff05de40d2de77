/*
 * Speeds the polling timer up on user input. The filter adds one to a count that the tick compares
 * with the count it saw last, then restores the quick interval; slowing down is left to the tick.
 */
#include "app/shell/window/poll_pace.h"

#include <QEvent>
#include <QTimer>

#include "app/core/context/interaction_state.h"

namespace qv::app {

void SetPollPace(QTimer& timer, int intervalMs) {
    // A new interval restarts a running timer: only a change is made.
    if (timer.interval() != intervalMs) timer.setInterval(intervalMs);
}

PollPace::PollPace(PollState& poll, QTimer& timer, QObject* parent) : QObject(parent), poll_(poll), timer_(timer) {}

bool PollPace::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        ++poll_.InputEvents;
        SetPollPace(timer_, kPollIntervalMs);
        break;
    default:
        break;
    }
    // Input is counted but not consumed, so the watched object still gets it.
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::app
