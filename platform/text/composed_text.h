#pragma once

#include <string>
#include <string_view>

namespace qv {

// The code points in Unicode's composed form (NFC): a base letter followed
// by combining marks becomes the one character that has them where Unicode
// has it, so "e" + U+0301 is "é" and the Ångström sign is "Å".
std::u32string composed(std::u32string_view codePoints);

}  // namespace qv
