#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gfx/gfx_types.h"

namespace qv::gfx {

// The lines of a text (Windows-1252) as a multi-line edit box `width`
// pixels wide wraps it in the font: a carriage-return line-feed pair ends a
// line; a line breaks after the blanks that follow its last whole word, the
// blanks staying on it; a word wider than the line breaks where the line is
// full (one character at least); a tab is a blank there, as it is drawn
// (drawn_text.h). Gives the characters of each line, the line
// breaks not counted; none when no text can be measured.
// The lines stay valid until the next call.
QV_GFX_API const std::vector<int32_t>& wrapLines(const Font& font, std::string_view text,
                                                 int32_t width);

}  // namespace qv::gfx
