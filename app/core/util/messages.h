#pragma once

#include <cstdint>
#include <string>

#include "platform/host/message_box.h"

namespace qv::app {

// Captions of the program's own message boxes.
inline constexpr const char* kProgramCaption = "The Quellorvane 8.0";
inline constexpr const char* kProgramErrorCaption = "The Quellorvane 8.0 [Error]";

// Shows a message box through the host; the answer uses the window system's
// numbering (message_box.h).
int32_t ShowMessage(const std::string& text, int32_t style,
                    const char* caption = kProgramCaption);

// Two messages told in one box, the second a paragraph of its own. A blank
// ends the first: where the text loses its line ends (copied as one line,
// written to a log) the sentences still stand apart.
std::string JoinedMessages(const std::string& first, const std::string& second);

// The description of a run-time error number ("Permission denied").
std::string RunTimeErrorText(int32_t number);

}  // namespace qv::app
