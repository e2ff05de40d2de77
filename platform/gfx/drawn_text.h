#pragma once

#include <QString>
#include <string_view>

namespace qv::gfx::detail {

// A text of the engine (Windows-1252) as it is drawn and measured. A tab is
// drawn as a blank and a line breaks after it as after a blank: a text's box
// has no tab stops, and Qt's own, 80 pixels apart, lie beyond most boxes, so
// that whatever follows a tab was cut off. The text itself keeps its tabs
// (an old file may hold them); only its drawing shows them so.
bool drawnAsBlank(char c);
QString drawnText(std::string_view text);

}  // namespace qv::gfx::detail
