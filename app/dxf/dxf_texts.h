#pragma once

// The texts of the cell grid (descriptions, wire ids, terminal ids) and the
// wrapped texts of text boxes, one TEXT entity per wrapped line.

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/dxf/dxf_grid.h"
#include "app/dxf/dxf_writer.h"
#include "platform/gfx/gfx_types.h"

namespace qv::app {

// A text of the engine as it is stored (8-bit, line breaks kept): `length()`
// gives its size, `get(buffer, size)` copies it.
template <class Length, class Get>
std::string DxfEngineText(Length length, Get get) {
    const int32_t size = length();
    if (size <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    get(buffer.data(), size + 1);
    return std::string(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(size)));
}

// A text wrapped as the screen wraps it in a box of `font` and `wrapWidth`
// pixels: one TEXT of `height` per line while its top lies inside the box.
struct DxfWrappedText {
    gfx::Font font;
    int32_t wrapWidth = 1;
    double height = 0;
    int32_t linePitch = 0;
};
void WriteDxfWrappedText(DxfWriter& out, std::string_view text, const DxfWrappedText& how, const RUNGCORE_RECT& box,
                         std::string_view layer);

// The font of a text kind or a text box: face, size in points, style bits
// 4..6 bold, italic, underline.
gfx::Font DxfFont(const std::string& face, double points, int32_t styleBits);

void ExportDxfDescriptions(DxfWriter& out, const DxfGrid& grid);
void ExportDxfWireIds(DxfWriter& out, const DxfGrid& grid);
void ExportDxfTerminalIds(DxfWriter& out, const DxfGrid& grid);

}  // namespace qv::app
