#pragma once

// Changes a window makes while it is open, which its Cancel or its close
// puts back: to the document (the diagram options' legend), or to the
// program's options alone (the print options a preview takes for itself).
// Until the user answers, the window holds a LiveChanges; an end that
// cannot wait for the answer (the system's) puts them back first, as the
// Cancel the end answers with: the copy and the settings it keeps hold no
// change that the user did not confirm.

#include <functional>

namespace qv::app {

// What a window changes live: the document, which is then not at rest, or
// only options that the settings file keeps.
enum class LiveChangesOf { Document, Options };

class LiveChanges {
public:
    explicit LiveChanges(std::function<void()> putBack, LiveChangesOf of = LiveChangesOf::Document);
    ~LiveChanges();
    LiveChanges(const LiveChanges&) = delete;
    LiveChanges& operator=(const LiveChanges&) = delete;

    // Answered, Ok or Cancel: nothing waits to be put back any more.
    void Answered();

private:
    friend void PutBackLiveChanges();
    friend bool LiveChangesWaiting();
    std::function<void()> putBack_;
    LiveChangesOf of_;
};

// True while a window's changes to the document wait for the user's
// answer: the document is not at rest, and no copy of it is kept meanwhile.
bool LiveChangesWaiting();

// Puts back the changes of every window still waiting for an answer, the
// latest first.
void PutBackLiveChanges();

}  // namespace qv::app
