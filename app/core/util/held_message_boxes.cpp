#include "app/core/util/held_message_boxes.h"

#include "platform/host/message_box.h"

namespace qv::app {

namespace {

// The one that lives.
HeldMessageBoxes* living = nullptr;

}  // namespace

HeldMessageBoxes::HeldMessageBoxes(RetryQuestions retry) : retry_(retry) {
    qvGetHostCallbacks(&outer_);
    // Every other entry, and the context they take, as installed.
    QvHostCallbacks held = outer_;
    held.messageBox = &HeldMessageBoxes::hold;
    living = this;
    qvSetHostCallbacks(&held);
}

HeldMessageBoxes::~HeldMessageBoxes() {
    qvSetHostCallbacks(&outer_);
    living = nullptr;
}

int32_t HeldMessageBoxes::hold(void*, const char* text, const char* caption, int32_t style) {
    if (!living) return mb::unattendedAnswer(style);
    const std::string said = text ? text : "";
    if (living->retry_ == RetryQuestions::Asked && (style & mb::kButtonsMask) == mb::kRetryCancel &&
        living->outer_.messageBox) {
        const int32_t answer = living->outer_.messageBox(living->outer_.context, text, caption, style);
        if (answer != mb::kIdRetry) living->texts_.push_back(said);
        return answer;
    }
    living->texts_.push_back(said);
    return mb::unattendedAnswer(style);
}

std::string HeldMessageBoxes::joined() const {
    std::string text;
    for (const std::string& held : texts_) text += (text.empty() ? "" : "\r\r") + held;
    return text;
}

}  // namespace qv::app
