#pragma once

// The plain text of a rich-text document, for the viewers that show it.

#include <string>
#include <string_view>

namespace qv::app {

// Paragraph marks become line breaks, escaped characters their character
// (Windows-1252 as UTF-8); control words and destinations are dropped. A
// text that does not start as rich text is returned as it is.
std::string RichTextToPlain(std::string_view rtf);

}  // namespace qv::app
