#pragma once

// Small text and list helpers every window of the program uses.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::app {

// Replaces the first occurrence of `find` (case ignored); 1 when one was
// replaced, else 0.
int32_t ReplaceFirst(std::string& text, const std::string& find, const std::string& replacement);
// Replaces until none is left; the count. The replacement must not contain
// `find`, or this would not end: such a call replaces nothing and gives 0.
int32_t ReplaceAll(std::string& text, const std::string& find, const std::string& replacement);

// Lists keep element 0 unused: these look at 1..size-1.
int32_t TextInArray(const std::vector<std::string>& items, const std::string& text);
int32_t IndexInArray(const std::vector<int32_t>& items, int32_t value);

// Every run of white space (blanks, tabs, CR, LF) becomes one blank; the
// ends are trimmed. A text typed over several lines reads as one line.
std::string CollapseWhiteSpace(const std::string& text);

int32_t LogicalNot(int32_t value);
// Non-zero for keys a number box lets through (digits, backspace, enter,
// the left and right arrows, delete).
int32_t IsNumericKey(int32_t keyCode);

}  // namespace qv::app
