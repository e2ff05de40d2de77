#pragma once

// The picture the conduction tests look at, reduced to what matters: which
// pixels carry drawing. Pixels x 0..32, y 0..31; the symbol's 31 x 31 grid
// covers pixels 1..31 and the six connection points lie on the edge columns
// 0 and 32. Power follows drawn pixels that share a side. Along one drawn
// item it also passes from corner to corner, so a slanted or round
// one-pixel line conducts; a connection point, and another item, join only
// drawing that touches them by a side or lies on them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::app {

struct MaskPixel {
    int32_t x;
    int32_t y;
};

// Connection points 1..6 (element 0 unused): 1 lower left, 2 upper left,
// 3 lower right, 4 upper right, 5 left middle, 6 right middle.
inline constexpr std::array<MaskPixel, 7> kConnectionPixels{
    {{0, 0}, {0, 31}, {0, 1}, {32, 31}, {32, 1}, {0, 16}, {32, 16}}};

class ConductionMask {
public:
    static constexpr int32_t kWidth = 33;
    static constexpr int32_t kHeight = 32;

    bool ink(int32_t x, int32_t y) const { return inside(x, y) && pixels_[indexOf(x, y)]; }
    // A single drawn pixel, joined to others by its sides only; false cuts
    // the pixel out, with the corner joins through it (light-grey drawing).
    void setInk(int32_t x, int32_t y, bool value = true);
    // The pixels one item draws: they also join each other at their corners.
    void drawItem(const std::vector<MaskPixel>& pixels);
    // Whether the diagonal neighbours a and b are joined at their corner.
    bool cornerJoined(MaskPixel a, MaskPixel b) const;
    static bool inside(int32_t x, int32_t y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
    static size_t indexOf(int32_t x, int32_t y) { return static_cast<size_t>(y * kWidth + x); }

private:
    // Where the join of two diagonal neighbours is kept: two slots for each
    // pixel, its corner with the pixel below right and below left; -1 for a
    // pair that are not diagonal neighbours.
    static int32_t cornerSlot(MaskPixel a, MaskPixel b);

    std::array<bool, kWidth * kHeight> pixels_{};
    std::array<bool, 2 * kWidth * kHeight> cornerJoins_{};
};

// The pixels reached from `seed` over drawn pixels, by their sides and by
// the corner joins of their items; the seed itself counts as drawn.
// Indexed by ConductionMask::indexOf.
std::vector<bool> FloodFromPixel(const ConductionMask& mask, MaskPixel seed);

// 1 when the left middle point reaches the right middle point.
int32_t MaskConnectsLeftToRight(ConductionMask mask);

// The connection groups (bit k = point k) of the points marked present,
// found in the order of the points: each present point not yet in a group
// seeds one, joined by every point it reaches (present or drawn through).
std::array<int16_t, 3> MaskConnectionGroups(ConductionMask mask, const std::array<bool, 7>& present);

}  // namespace qv::app
