/*
 * Passes message boxes to the host and composes texts for them.
 */
#include "app/core/util/messages.h"

#include "convert/rungcoreconvert.h"
#include "platform/host/host_callbacks.h"

namespace qv::app {

int32_t ShowMessage(const std::string& text, int32_t style, const char* caption) {
    return qvHostMessageBox(text.c_str(), caption, style);
}

std::string JoinedMessages(const std::string& first, const std::string& second) {
    return first + " \r\r" + second;
}

std::string RunTimeErrorText(int32_t number) {
    // Called without a buffer for the length, then with one byte more for the terminator, which
    // resize drops: 17 characters take 18 bytes.
    const int32_t length = GETERRMESSAGE(number, nullptr, 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GETERRMESSAGE(number, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace qv::app
