#include "app/core/util/held_message_boxes.h"

#include "app/core/util/messages.h"
#include "platform/host/message_box.h"

namespace qv::app {

namespace {

// The one that lives last begun; the others before it, each in its
// `before_`.
HeldMessageBoxes* living = nullptr;

}  // namespace

HeldMessageBoxes::HeldMessageBoxes(RetryQuestions retry) : retry_(retry), before_(living) {
    qvGetHostCallbacks(&outer_);
    // Every other entry, and the context they take, as installed.
    QvHostCallbacks held = outer_;
    held.messageBox = &HeldMessageBoxes::hold;
    living = this;
    qvSetHostCallbacks(&held);
}

HeldMessageBoxes::~HeldMessageBoxes() {
    qvSetHostCallbacks(&outer_);
    living = before_;
}

int32_t HeldMessageBoxes::hold(void*, const char* text, const char* caption, int32_t style) {
    return route(living, text, caption, style);
}

int32_t HeldMessageBoxes::route(HeldMessageBoxes* holder, const char* text, const char* caption, int32_t style) {
    if (!holder) return mb::unattendedAnswer(style);
    // While the writer's question is up, whatever else shows a box is the
    // rest of the program, not the writer.
    if (holder->asking_) return holder->passOn(text, caption, style);
    return holder->take(text, caption, style);
}

int32_t HeldMessageBoxes::take(const char* text, const char* caption, int32_t style) {
    const std::string said = text ? text : "";
    if (retry_ == RetryQuestions::Asked && (style & mb::kButtonsMask) == mb::kRetryCancel) {
        asking_ = true;
        const int32_t answer = passOn(text, caption, style);
        asking_ = false;
        if (answer != mb::kIdRetry) texts_.push_back(said);
        return answer;
    }
    texts_.push_back(said);
    return mb::unattendedAnswer(style);
}

int32_t HeldMessageBoxes::passOn(const char* text, const char* caption, int32_t style) {
    // To the holder before this one, as its table would take it; the
    // first one's table is the host's.
    if (before_) return route(before_, text, caption, style);
    return outer_.messageBox ? outer_.messageBox(outer_.context, text, caption, style)
                             : mb::unattendedAnswer(style);
}

std::string HeldMessageBoxes::joined() const {
    std::string text;
    for (const std::string& held : texts_) text = text.empty() ? held : JoinedMessages(text, held);
    return text;
}

}  // namespace qv::app
