/*
 * Reads rich text into UTF-8 text with one style byte for each text byte, and turns a range of
 * that into HTML. The parser walks the source once with a stack of group states: an opening brace
 * copies the current state, a closing brace drops it, and control words change the top one.
 * Characters are gathered as Windows-1252 with their styles and converted only at the end, so that
 * the two arrays stay matched.
 */
#include "app/core/util/rich_text.h"

#include <algorithm>
#include <cctype>

#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Needs a character that isHex accepted; both cases work, so 'e' and 'E' give 14.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (std::tolower(static_cast<unsigned char>(c)) - 'a') + 10;
}

// Groups whose text is not part of the document.
bool isDestination(const std::string& word) {
    static const char* const kSkipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                           "footer", "generator", "listtable", "listoverridetable"};
    for (const char* name : kSkipped)
        if (word == name) return true;
    return false;
}

// What a brace saves and restores: whether the text is dropped, and the style bits in force.
struct GroupState {
    bool skipping = false;
    uint8_t style = 0;
};

void setStyle(GroupState& state, uint8_t bit, bool on) {
    state.style = on ? static_cast<uint8_t>(state.style | bit) : static_cast<uint8_t>(state.style & ~bit);
}

// A control word's effect on the group.
void applyWord(GroupState& state, const std::string& word, bool hasParameter, int parameter) {
    // A bare \b or \b1 turns bold on and \b0 turns it off.
    const bool on = !hasParameter || parameter != 0;
    if (word == "b") setStyle(state, kRichBold, on);
    else if (word == "i") setStyle(state, kRichItalic, on);
    else if (word == "ul") setStyle(state, kRichUnderline, on);
    else if (word == "ulnone") setStyle(state, kRichUnderline, false);
    else if (word == "plain") state.style = 0;
}

}  // namespace

RichText ParseRichText(std::string_view rtf) {
    RichText document;
    // Plain text gets style 0 for each byte, so Style is as long as Text here too.
    if (rtf.substr(0, 5) != "{\\rtf") {
        document.Text = std::string(rtf);
        document.Style.assign(document.Text.size(), 0);
        return document;
    }
    std::string bytes;  // Windows-1252, converted at the end
    std::vector<uint8_t> styles;
    // The first state stands for the level outside all braces. It is never popped, so
    // groups.back() stays valid even with more closing braces than opening ones.
    std::vector<GroupState> groups{GroupState{}};
    const auto put = [&](char c) {
        if (groups.back().skipping) return;
        bytes += c;
        styles.push_back(groups.back().style);
    };
    size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            // The copy hands style and skipping down to the inner group, so a group nested in a
            // dropped one is dropped as well.
            groups.push_back(groups.back());
            ++i;
        } else if (c == '}') {
            if (groups.size() > 1) groups.pop_back();
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= rtf.size()) break;
            const char n = rtf[i];
            if (n == '\\' || n == '{' || n == '}') {
                put(n);
                ++i;
            } else if (n == '\'') {
                // \'e9 gives 14 * 16 + 9 = 233, and i moves past the quote and both digits.
                // Without two hex digits only the quote is passed over, and what follows is read
                // as ordinary text.
                if (i + 2 < rtf.size() && isHex(rtf[i + 1]) && isHex(rtf[i + 2])) {
                    put(static_cast<char>(hexValue(rtf[i + 1]) * 16 + hexValue(rtf[i + 2])));
                    i += 3;
                } else {
                    ++i;
                }
            } else if (n == '*') {
                // Drops the rest of this group, whatever word follows; the closing brace brings
                // back the outer state.
                groups.back().skipping = true;
                ++i;
            } else if (std::isalpha(static_cast<unsigned char>(n))) {
                std::string word;
                while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) word += rtf[i++];
                bool hasParameter = false;
                int parameter = 0, sign = 1;
                if (i < rtf.size() && rtf[i] == '-') {
                    sign = -1;
                    ++i;
                }
                while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) {
                    hasParameter = true;
                    // The cap keeps the next step within int however many digits come: at most
                    // 1048576 * 10 + 9 = 10485769.
                    parameter = std::min(parameter * 10 + (rtf[i++] - '0'), 1 << 20);
                }
                parameter *= sign;
                if (i < rtf.size() && rtf[i] == ' ') ++i;  // the delimiter belongs to the word
                if (isDestination(word)) groups.back().skipping = true;
                applyWord(groups.back(), word, hasParameter, parameter);
                // These go through put, so a paragraph mark inside a dropped group adds nothing.
                if (word == "par" || word == "line") {
                    put('\r');
                    put('\n');
                } else if (word == "tab") {
                    put('\t');
                }
            } else {
                ++i;  // a control symbol such as \~ or \-
            }
        } else if (c == '\r' || c == '\n') {
            ++i;  // line breaks of the source are not text
        } else {
            put(c);
            ++i;
        }
    }
    // Each character keeps its style through the conversion to UTF-8.
    for (size_t k = 0; k < bytes.size(); ++k) {
        // One byte may become several: 0xE9 becomes two bytes of UTF-8, and its style is then
        // entered twice.
        const std::string utf8 = cp1252ToUtf8(std::string_view(&bytes[k], 1));
        document.Text += utf8;
        document.Style.insert(document.Style.end(), utf8.size(), styles[k]);
    }
    return document;
}

std::string RichTextToPlain(std::string_view rtf) { return ParseRichText(rtf).Text; }

std::string RichTextRangeToHtml(const RichText& document, size_t begin, size_t end) {
    // Only the end is clamped; a begin at or past it gives an empty text, since the loop does not
    // run.
    end = std::min(end, document.Text.size());
    std::string html;
    uint8_t open = 0;
    const auto closeAll = [&] {
        if (open & kRichUnderline) html += "</u>";
        if (open & kRichItalic) html += "</i>";
        if (open & kRichBold) html += "</b>";
        open = 0;
    };
    for (size_t k = begin; k < end; ++k) {
        const uint8_t style = k < document.Style.size() ? document.Style[k] : 0;
        // All open tags are closed and the new set opened at each change, so that tags nest
        // properly: bold to bold italic writes "</b><b><i>".
        if (style != open) {
            closeAll();
            if (style & kRichBold) html += "<b>";
            if (style & kRichItalic) html += "<i>";
            if (style & kRichUnderline) html += "<u>";
            open = style;
        }
        const char c = document.Text[k];
        // The carriage return is left out because the line feed after it already makes the <br>.
        if (c == '<') html += "&lt;";
        else if (c == '>') html += "&gt;";
        else if (c == '&') html += "&amp;";
        else if (c == '\n') html += "<br>";
        else if (c != '\r') html += c;
    }
    closeAll();
    return html;
}

}  // namespace qv::app
