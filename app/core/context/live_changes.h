#pragma once

// Changes a window makes to the document while it is open, which its Cancel
// puts back (the diagram options' legend). Until the user answers, the
// window holds a LiveChanges; an end that cannot wait for the answer (the
// system's) puts them back first, as the Cancel the end answers with: the
// copy it keeps holds no change that the user did not confirm.

#include <functional>

namespace qv::app {

class LiveChanges {
public:
    explicit LiveChanges(std::function<void()> putBack);
    ~LiveChanges();
    LiveChanges(const LiveChanges&) = delete;
    LiveChanges& operator=(const LiveChanges&) = delete;

    // Answered, Ok or Cancel: nothing waits to be put back any more.
    void Answered();

private:
    friend void PutBackLiveChanges();
    std::function<void()> putBack_;
};

// True while a window's changes wait for the user's answer: the document
// is not at rest, and no copy of it is kept meanwhile.
bool LiveChangesWaiting();

// Puts back the changes of every window still waiting for an answer, the
// latest first.
void PutBackLiveChanges();

}  // namespace qv::app
