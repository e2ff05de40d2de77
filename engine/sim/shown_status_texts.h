#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rungcore::sim {

// The texts the status boxes of a run show (remaining delays, counts), so
// that a full redraw - after a zoom, a scroll, a repaint - shows them again
// as the run holds them, not only once the next value comes.
struct ShownStatusText {
    int32_t rung = 0, layer = 0, col = 0;
    std::string text;
    int32_t colour = 0;
};

void rememberStatusText(int32_t rung, int32_t layer, int32_t col, const std::string& text, int32_t colour);
void forgetStatusText(int32_t rung, int32_t layer, int32_t col);
// A run starts or ends with no box shown.
void forgetAllStatusTexts();
const std::vector<ShownStatusText>& shownStatusTexts();

}  // namespace rungcore::sim
