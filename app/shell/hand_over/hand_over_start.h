#pragma once

// A start's side of the hand-over: it hands its file to the user's program
// that listens, and waits until that program took it. Where nobody listens
// it becomes the program that listens, unless another program of the user
// is about to listen or is ending: it waits for that one. A program whose
// end gives the name back leaves this start to wait until it has gone.

#include <QString>
#include <functional>
#include <string>

#include "app/shell/hand_over/listener_lock.h"

namespace qv::app {

struct StartRole {
    enum Kind {
        Handed,              // the running program took the file: this start ends
        Listen,              // this start is the program: it listens, with `lock`
        AnotherUserListens,  // runs as a program of its own, listening to nobody
        Alone,               // no lock can be had there: the same
        NameTooLong,         // no program could take the name
        Ended,               // the system asked this start to end while it waited
    };
    Kind kind = Alone;
    ListenerLock lock;
};

// Hands `fileName` (its bytes as they are) to the program listening at
// `socketName`, or finds this start should listen there. `ended` tells
// whether the system asked this start to end; events are taken while it
// waits.
StartRole HandOverOrListen(const QString& socketName, const std::string& fileName,
                           const std::function<bool()>& ended);

}  // namespace qv::app
