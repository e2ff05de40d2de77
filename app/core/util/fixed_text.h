#pragma once

// Fixed-width 8-bit texts as the program's files store them: left-aligned,
// padded with blanks, never terminated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::app {

// The `size` bytes as a text, blanks kept.
std::string FixedText(const void* bytes, size_t size);

// The text cut or padded with blanks to exactly `size` characters.
std::string PadText(std::string_view text, size_t size);
// Writes PadText(text, size) into a fixed field.
void StoreFixedText(char* field, size_t size, std::string_view text);

// Blanks removed at both ends / at the end only.
std::string TrimBlanks(std::string_view text);
std::string TrimRightBlanks(std::string_view text);

// A fixed-size name field of a record: up to its first zero byte, blanks
// trimmed.
std::string TrimmedField(const char* field, size_t size);

// Letters a-z in capitals; every other byte unchanged.
std::string UpperAscii(std::string_view text);

}  // namespace qv::app
