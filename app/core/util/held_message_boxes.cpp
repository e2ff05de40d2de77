#include "app/core/util/held_message_boxes.h"

#include "platform/host/message_box.h"

namespace qv::app {

namespace {

// The texts of the one that lives.
std::vector<std::string>* heldTexts = nullptr;

}  // namespace

HeldMessageBoxes::HeldMessageBoxes() {
    qvGetHostCallbacks(&outer_);
    // Every other entry, and the context they take, as installed.
    QvHostCallbacks held = outer_;
    held.messageBox = &HeldMessageBoxes::hold;
    heldTexts = &texts_;
    qvSetHostCallbacks(&held);
}

HeldMessageBoxes::~HeldMessageBoxes() {
    qvSetHostCallbacks(&outer_);
    heldTexts = nullptr;
}

int32_t HeldMessageBoxes::hold(void*, const char* text, const char*, int32_t style) {
    if (heldTexts) heldTexts->push_back(text ? text : "");
    return mb::unattendedAnswer(style);
}

std::string HeldMessageBoxes::joined() const {
    std::string text;
    for (const std::string& held : texts_) text += (text.empty() ? "" : "\r\r") + held;
    return text;
}

}  // namespace qv::app
