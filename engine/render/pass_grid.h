#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/render_access.h"

namespace rungcore::render {

// The cells of one drawing pass with their boxes and clip tests. A box's
// left and right depend on its column and layer only, its top and bottom on
// its rung and layer only, and each clip test splits the same way: they are
// worked out once per column and once per rung instead of once per cell.
class PassGrid {
public:
    PassGrid(const DISPLAY& d, const SYMBOLSIZE& s, const RUNGCORE_RECT& clip, int32_t firstRung,
             int32_t lastRung, int32_t firstCol, int32_t lastCol, int32_t xScroll, int32_t yScroll);

    // Every cell of the range that the grid holds: rungs, then columns,
    // layer 0 before 1.
    template <class Visit>
    void forEachCell(Visit visit) const {
        for (int32_t rung = firstRung_; rung <= lastRung_; ++rung) {
            const LADINDEX_PACKED* const rows[2] = {cellAt(rung, 0, 0), cellAt(rung, 1, 0)};
            for (int32_t col = firstCol_; col <= lastCol_; ++col) {
                // A cell is a cache line or so, read along two rows at once.
                if (col + kAhead <= lastCol_) {
                    __builtin_prefetch(rows[0] + col + kAhead);
                    __builtin_prefetch(rows[1] + col + kAhead);
                }
                for (int32_t layer = 0; layer <= 1; ++layer)
                    visit(rung, layer, col, rows[layer][col]);
            }
        }
    }

    // symbolBox() of the cell.
    RUNGCORE_RECT box(int32_t rung, int32_t layer, int32_t col) const {
        const Span& x = across(layer, col);
        const Span& y = down(layer, rung);
        return {x.low, y.low, x.high, y.high};
    }
    // meetsClip() of the cell's box.
    bool boxMeetsClip(int32_t rung, int32_t layer, int32_t col) const {
        return across(layer, col).meets && down(layer, rung).meets;
    }
    // boxesShareAPixel() of the cell's connecting-line box and the clip.
    bool lineMeetsClip(int32_t rung, int32_t layer, int32_t col, bool rightBottom) const {
        return across(layer, col).lineMeets[rightBottom] && down(layer, rung).lineMeets[rightBottom];
    }
    // Whether the cell's corner stubs can reach the clip: its box widened
    // by the line length along the cell (a stub may be as long as a line),
    // both boxes inclusive.
    bool stubsMeetClip(int32_t rung, int32_t layer, int32_t col) const {
        return across(layer, col).stubsMeet && down(layer, rung).stubsMeet;
    }
    int32_t firstRung() const { return firstRung_; }
    int32_t firstCol() const { return firstCol_; }

private:
    static constexpr int32_t kAhead = 8;

    // One column's (or rung's) side of the boxes and of the clip tests.
    struct Span {
        int32_t low = 0, high = 0;
        bool meets = false;
        bool lineMeets[2] = {false, false};
        bool stubsMeet = false;
    };
    const Span& across(int32_t layer, int32_t col) const {
        return cols_[layer != 0][static_cast<size_t>(col - firstCol_)];
    }
    const Span& down(int32_t layer, int32_t rung) const {
        return rungs_[layer != 0][static_cast<size_t>(rung - firstRung_)];
    }

    int32_t firstRung_, lastRung_, firstCol_, lastCol_;
    std::vector<Span> cols_[2];
    std::vector<Span> rungs_[2];
};

}  // namespace rungcore::render
