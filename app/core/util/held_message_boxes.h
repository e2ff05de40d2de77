#pragma once

// The boxes that the engine (or any part that asks through the host) shows
// while one of these lives are held back: each text is kept and each box
// answered as an unattended one is (Cancel, No, OK), for the caller to tell
// them once, in one box of its own that says what they mean for it (an undo
// snapshot that could not be written: the change cannot be undone, and
// why). The host's boxes come back when it goes.
//
// Where the caller lets the writer ask to try again, its Retry/Cancel
// question reaches the user (who may make room and retry); only the text
// of one answered Cancel is held, as the reason the writer gave up. While
// that question is up the rest of the program runs on: the boxes it shows
// meanwhile are its own and reach the user as they would without the
// holder; one that holds boxes of its own meanwhile (an undo snapshot)
// holds them until it goes, and the holder before holds again after.

#include <string>
#include <vector>

#include "platform/host/host_callbacks.h"

namespace qv::app {

enum class RetryQuestions { Held, Asked };

class HeldMessageBoxes {
public:
    explicit HeldMessageBoxes(RetryQuestions retry = RetryQuestions::Held);
    ~HeldMessageBoxes();
    HeldMessageBoxes(const HeldMessageBoxes&) = delete;
    HeldMessageBoxes& operator=(const HeldMessageBoxes&) = delete;

    // The texts held, in the order they came.
    const std::vector<std::string>& texts() const { return texts_; }
    // They, one after the other, joined as messages are (messages.h).
    std::string joined() const;

private:
    static int32_t hold(void* context, const char* text, const char* caption, int32_t style);
    // A box as `holder` (the one that lives, or one before it) takes it.
    static int32_t route(HeldMessageBoxes* holder, const char* text, const char* caption, int32_t style);
    // A box that reaches this holder: held, or (a question to try again
    // where it is asked) put to the user.
    int32_t take(const char* text, const char* caption, int32_t style);
    // A box shown as it would be without this holder.
    int32_t passOn(const char* text, const char* caption, int32_t style);

    QvHostCallbacks outer_{};
    RetryQuestions retry_;
    HeldMessageBoxes* before_ = nullptr;  // the holder that lived when this one began
    bool asking_ = false;                 // its writer's question is up
    std::vector<std::string> texts_;
};

}  // namespace qv::app
