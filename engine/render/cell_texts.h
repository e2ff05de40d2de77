#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/render_access.h"

namespace rungcore::render {

// One of the cell-text passes over a range of cells: optional box
// outlines, then the texts (only above zoom 0.4).
struct TextPassArgs {
    int32_t window = 0;
    RUNGCORE_RECT clip{};
    bool outlines = false;
    int32_t firstRung = 0, lastRung = 0, firstCol = 0, lastCol = 0;
    int32_t xScroll = 0, yScroll = 0;
    int32_t scheme = 0;
    float zoom = 0.0f;
};
void drawDescriptions(DeviceContext& dc, const TextPassArgs& pass);
void drawWireIds(DeviceContext& dc, const TextPassArgs& pass);
void drawTerminalIds(DeviceContext& dc, const TextPassArgs& pass);

// A text wrapped into a box (inclusive corners) in the selected font, as
// a multi-line edit box two pixels narrower than the box wraps it.
void drawWrappedText(DeviceContext& dc, std::string_view text, int32_t lineHeight,
                     const RUNGCORE_RECT& box, int32_t alignment);

// Which of the single-line labels.
enum class LabelKind : uint8_t { Wire, LeftTopTerminal, RightBottomTerminal };
void drawCellLabel(DeviceContext& dc, LabelKind kind, int32_t textIndex, int32_t layer,
                   const RUNGCORE_RECT& box);

}  // namespace rungcore::render
