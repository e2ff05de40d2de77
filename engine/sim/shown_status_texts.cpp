/*
 * Holds the shown texts in one list searched by cell position. Remembering a text overwrites the
 * entry of that cell if there is one, so a cell never has two.
 */
#include "engine/sim/shown_status_texts.h"

#include <algorithm>

namespace rungcore::sim {

namespace {

// A run has a handful of timers and counters: a list is enough.
std::vector<ShownStatusText>& texts() {
    static std::vector<ShownStatusText> shown;
    return shown;
}

// Gives end() when the cell has no entry; callers must check before using it.
auto find(int32_t rung, int32_t layer, int32_t col) {
    return std::find_if(texts().begin(), texts().end(), [&](const ShownStatusText& t) {
        return t.rung == rung && t.layer == layer && t.col == col;
    });
}

}  // namespace

void rememberStatusText(int32_t rung, int32_t layer, int32_t col, const std::string& text, int32_t colour) {
    const auto it = find(rung, layer, col);
    if (it != texts().end()) {
        it->text = text;
        it->colour = colour;
        return;
    }
    texts().push_back({rung, layer, col, text, colour});
}

void forgetStatusText(int32_t rung, int32_t layer, int32_t col) {
    const auto it = find(rung, layer, col);
    if (it != texts().end()) texts().erase(it);
}

void forgetAllStatusTexts() { texts().clear(); }

// Refers to the live list, so remembering or forgetting a text while walking it can invalidate the
// iterators.
const std::vector<ShownStatusText>& shownStatusTexts() { return texts(); }

}  // namespace rungcore::sim
