/*
 * Reads the rich text once from left to right, gathering the document's text as Windows-1252 bytes
 * and converting them to UTF-8 at the end. A stack with one flag per open group says whether text
 * is being dropped at the moment.
 */
#include "app/shell/rich_text.h"

#include <cctype>
#include <vector>

#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Expects a digit that isHex has accepted; anything else gives a meaningless value.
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

}  // namespace

std::string RichTextToPlain(std::string_view rtf) {
    if (rtf.substr(0, 5) != "{\\rtf") return std::string(rtf);
    std::string bytes;  // Windows-1252, converted at the end
    // The bottom entry stands for the text outside all groups and is never popped, so back() stays
    // valid even with too many closing braces.
    std::vector<bool> skipping{false};
    size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            // A group inside a dropped one is dropped too; the closing brace brings back the outer
            // group's state.
            skipping.push_back(skipping.back());
            ++i;
        } else if (c == '}') {
            if (skipping.size() > 1) skipping.pop_back();
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= rtf.size()) break;
            const char n = rtf[i];
            if (n == '\\' || n == '{' || n == '}') {
                if (!skipping.back()) bytes += n;
                ++i;
            } else if (n == '\'') {
                if (i + 2 < rtf.size() && isHex(rtf[i + 1]) && isHex(rtf[i + 2])) {
                    // \'e9 gives 14 * 16 + 9 = 233, one Windows-1252 byte.
                    if (!skipping.back()) bytes += static_cast<char>(hexValue(rtf[i + 1]) * 16 + hexValue(rtf[i + 2]));
                    i += 3;
                } else {
                    ++i;
                }
            } else if (n == '*') {
                // Marks a destination that a reader may ignore, so the rest of the group is
                // dropped whatever word follows.
                skipping.back() = true;
                ++i;
            } else if (std::isalpha(static_cast<unsigned char>(n))) {
                std::string word;
                while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) word += rtf[i++];
                if (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
                    // Takes the minus sign or the first digit; the loop takes the rest, so the
                    // -720 of \li-720 does not end up in the text.
                    ++i;
                    while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
                }
                if (i < rtf.size() && rtf[i] == ' ') ++i;  // the delimiter belongs to the word
                if (isDestination(word)) skipping.back() = true;
                // Comes after the destination test, so that a \par or \tab in a dropped group adds
                // nothing.
                if (skipping.back()) continue;
                if (word == "par" || word == "line") bytes += "\r\n";
                else if (word == "tab") bytes += '\t';
            } else {
                ++i;  // a control symbol such as \~ or \-
            }
        } else if (c == '\r' || c == '\n') {
            ++i;  // line breaks of the source are not text
        } else {
            if (!skipping.back()) bytes += c;
            ++i;
        }
    }
    // Converting earlier would mix UTF-8 with bytes still in Windows-1252.
    return cp1252ToUtf8(bytes);
}

}  // namespace qv::app
