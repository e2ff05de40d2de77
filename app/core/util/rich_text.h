#pragma once

// Rich-text documents as the viewers show them: the text, and for the tip
// window the bold, italic and underlined runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::app {

enum RichTextStyle : uint8_t { kRichBold = 1, kRichItalic = 2, kRichUnderline = 4 };

struct RichText {
    std::string Text;            // UTF-8
    std::vector<uint8_t> Style;  // per byte of Text
};

// Paragraph marks become line breaks, escaped characters their character
// (Windows-1252 as UTF-8); control words and destinations are dropped. A
// text that does not start as rich text is taken as it is, unstyled.
RichText ParseRichText(std::string_view rtf);
std::string RichTextToPlain(std::string_view rtf);

// Bytes begin..end of the document as HTML, runs in <b>, <i>, <u>.
std::string RichTextRangeToHtml(const RichText& document, size_t begin, size_t end);

}  // namespace qv::app
