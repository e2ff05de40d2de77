#include "app/symbols/library/conduction_mask.h"

namespace qv::app {

namespace {

size_t indexOf(int32_t x, int32_t y) { return static_cast<size_t>(y * ConductionMask::kWidth + x); }

}  // namespace

std::vector<bool> FloodFromPixel(const ConductionMask& mask, MaskPixel seed) {
    std::vector<bool> reached(ConductionMask::kWidth * ConductionMask::kHeight, false);
    if (!ConductionMask::inside(seed.x, seed.y)) return reached;
    std::vector<MaskPixel> pending{seed};
    reached[indexOf(seed.x, seed.y)] = true;
    while (!pending.empty()) {
        const MaskPixel p = pending.back();
        pending.pop_back();
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t x = p.x + dx, y = p.y + dy;
                if (!mask.ink(x, y) || reached[indexOf(x, y)]) continue;
                reached[indexOf(x, y)] = true;
                pending.push_back({x, y});
            }
        }
    }
    return reached;
}

int32_t MaskConnectsLeftToRight(ConductionMask mask) {
    const MaskPixel left = kConnectionPixels[5], right = kConnectionPixels[6];
    mask.setInk(left.x, left.y);
    mask.setInk(right.x, right.y);
    return FloodFromPixel(mask, left)[indexOf(right.x, right.y)] ? 1 : 0;
}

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
            if (visited[static_cast<size_t>(d)] || !reached[indexOf(at.x, at.y)]) continue;
            groups[group] = static_cast<int16_t>(groups[group] | (1 << seed) | (1 << d));
            visited[static_cast<size_t>(d)] = true;
            joined = true;
        }
        if (joined) ++group;
    }
    return groups;
}

}  // namespace qv::app
