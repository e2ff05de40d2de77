#pragma once

#include <string>
#include <string_view>

#include "platform/platform_api.h"

namespace qv {

// Windows-1252 is the 8-bit text of every stored file and of the engine's
// interface; the user interface speaks UTF-8. Bytes 0x81, 0x8D, 0x8F, 0x90
// and 0x9D map to the C1 controls of the same value, so any byte string
// survives the round trip. On the way to 8 bits letters are composed first
// (a base and its combining mark, as pasted text often brings them, are one
// letter); characters with no 8-bit form then become '?'.
QV_PLATFORM_API std::string cp1252ToUtf8(std::string_view text);
QV_PLATFORM_API std::string utf8ToCp1252(std::string_view text);

// The characters of a UTF-8 text that utf8ToCp1252 cannot keep, each once,
// in the order they first appear; code points, so a caller can name them.
// A malformed sequence counts as U+FFFD.
QV_PLATFORM_API std::u32string charactersWithoutCp1252(std::string_view text);

}  // namespace qv
