/*
 * Keeps a drawing as a grid of conducting pixels and finds what is connected by flood filling it.
 * The mask also remembers which diagonal neighbours were drawn by one and the same item, because
 * the flood crosses a corner only there, while pixels side by side connect whichever item drew
 * them. The two functions at the end ink the connection pixels on their own copy of the mask,
 * flood from them and read which other connection pixels were reached.
 */
#include "app/symbols/library/conduction_mask.h"

#include <cstdlib>

namespace qv::app {

void ConductionMask::setInk(int32_t x, int32_t y, bool value) {
    if (!inside(x, y)) return;
    pixels_[indexOf(x, y)] = value;
    // Inking adds no corner joins. Erasing must drop the pixel's four, or a pixel inked here again
    // later would get back the joins of the erased drawing.
    if (value) return;
    for (const int32_t dx : {-1, 1}) {
        for (const int32_t dy : {-1, 1}) {
            const int32_t slot = cornerSlot({x, y}, {x + dx, y + dy});
            if (slot >= 0) cornerJoins_[static_cast<size_t>(slot)] = false;
        }
    }
}

void ConductionMask::drawItem(const std::vector<MaskPixel>& pixels) {
    // Holds this item's pixels alone. Testing against pixels_ instead would join two separate
    // items that merely touch at a corner.
    std::array<bool, kWidth * kHeight> item{};
    for (const MaskPixel p : pixels) {
        if (!inside(p.x, p.y)) continue;
        pixels_[indexOf(p.x, p.y)] = true;
        item[indexOf(p.x, p.y)] = true;
    }
    // A second pass is needed because the lower pixel may come later in the list. Looking only
    // downwards still finds each diagonal pair, from its upper pixel.
    for (const MaskPixel p : pixels) {
        for (const MaskPixel below : {MaskPixel{p.x + 1, p.y + 1}, MaskPixel{p.x - 1, p.y + 1}}) {
            const int32_t slot = cornerSlot(p, below);
            if (slot >= 0 && item[indexOf(below.x, below.y)])
                cornerJoins_[static_cast<size_t>(slot)] = true;
        }
    }
}

bool ConductionMask::cornerJoined(MaskPixel a, MaskPixel b) const {
    const int32_t slot = cornerSlot(a, b);
    return slot >= 0 && cornerJoins_[static_cast<size_t>(slot)];
}

int32_t ConductionMask::cornerSlot(MaskPixel a, MaskPixel b) {
    if (!inside(a.x, a.y) || !inside(b.x, b.y) || std::abs(a.x - b.x) != 1 || std::abs(a.y - b.y) != 1) return -1;
    const MaskPixel upper = a.y < b.y ? a : b, lower = a.y < b.y ? b : a;
    // Each pixel owns two slots, for its lower right and lower left neighbours: index 10 gives 20
    // and 21. Ordering by height first makes the slot the same whichever way round the pair is
    // given.
    return static_cast<int32_t>(2 * indexOf(upper.x, upper.y)) + (lower.x > upper.x ? 0 : 1);
}

std::vector<bool> FloodFromPixel(const ConductionMask& mask, MaskPixel seed) {
    std::vector<bool> reached(ConductionMask::kWidth * ConductionMask::kHeight, false);
    if (!ConductionMask::inside(seed.x, seed.y)) return reached;
    std::vector<MaskPixel> pending{seed};
    // The seed is taken as reached without testing its ink. Pixels are marked when pushed, not
    // when popped, so each enters pending at most once.
    reached[ConductionMask::indexOf(seed.x, seed.y)] = true;
    while (!pending.empty()) {
        const MaskPixel p = pending.back();
        pending.pop_back();
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t x = p.x + dx, y = p.y + dy;
                if (!mask.ink(x, y) || reached[ConductionMask::indexOf(x, y)]) continue;
                // Corner to corner only along one item.
                if (dx != 0 && dy != 0 && !mask.cornerJoined(p, {x, y})) continue;
                reached[ConductionMask::indexOf(x, y)] = true;
                pending.push_back({x, y});
            }
        }
    }
    return reached;
}

int32_t MaskConnectsLeftToRight(ConductionMask mask) {
    const MaskPixel left = kConnectionPixels[5], right = kConnectionPixels[6];
    // Both ends are inked first, since the flood enters only inked pixels and could not otherwise
    // arrive at a right point the drawing leaves blank.
    mask.setInk(left.x, left.y);
    mask.setInk(right.x, right.y);
    return FloodFromPixel(mask, left)[ConductionMask::indexOf(right.x, right.y)] ? 1 : 0;
}

// With points 1, 2, 5 and 6 present, 1 touching 5 and 2 touching 6, the first seed gives 2 + 32 =
// 34 and the second 4 + 64 = 68, so the result is 34, 68, 0.
std::array<int16_t, 3> MaskConnectionGroups(ConductionMask mask, const std::array<bool, 7>& present) {
    for (int32_t p = 1; p <= 6; ++p) {
        if (present[static_cast<size_t>(p)])
            mask.setInk(kConnectionPixels[static_cast<size_t>(p)].x, kConnectionPixels[static_cast<size_t>(p)].y);
    }
    std::array<int16_t, 3> groups{};
    std::array<bool, 7> visited{};
    size_t group = 0;
    while (group < groups.size()) {
        // The seed: the first present point not yet visited; the points the
        // scan passes on its way count as visited.
        int32_t seed = 0;
        for (int32_t p = 1; p <= 6 && seed == 0; ++p) {
            if (visited[static_cast<size_t>(p)]) continue;
            visited[static_cast<size_t>(p)] = true;
            if (present[static_cast<size_t>(p)]) seed = p;
        }
        if (seed == 0) break;
        const std::vector<bool> reached = FloodFromPixel(mask, kConnectionPixels[static_cast<size_t>(seed)]);
        bool joined = false;
        for (int32_t d = 1; d <= 6; ++d) {
            const MaskPixel at = kConnectionPixels[static_cast<size_t>(d)];
            // The seed is already visited, so a point that reaches no other sets no bits.
            if (visited[static_cast<size_t>(d)] || !reached[ConductionMask::indexOf(at.x, at.y)]) continue;
            groups[group] = static_cast<int16_t>(groups[group] | (1 << seed) | (1 << d));
            visited[static_cast<size_t>(d)] = true;
            joined = true;
        }
        // A lone point leaves its slot free for the next seed. The loop still ends, because each
        // scan marks at least one more point as visited or finds no seed.
        if (joined) ++group;
    }
    return groups;
}

}  // namespace qv::app
