/*
 * Pins down how ink on a pixel mask becomes power paths: whether the left middle point reaches the
 * right middle one, and which of the six connection points share a path. The tests ink single
 * pixels with setInk or a whole stroke with drawItem, then read the result from the two mask
 * queries or a flood. Pixels join by their sides, and by a corner when one drawItem stroke holds
 * both. A group is a sum of 2 to the power of each point's number, so points 5 and 6 give 32 + 64
 * = 96.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/symbols/library/conduction_mask.h"

using namespace qv::app;

namespace {

// Both ends are included. The pixels go in one by one through setInk, so the line joins its
// surroundings by sides and brings no corner joins.
void hline(ConductionMask& mask, int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x) mask.setInk(x, y);
}

// The array is indexed by point number, 1 to 6, and slot 0 stays false. Numbers are not
// range-checked, so a value above 6 would write past the array.
std::array<bool, 7> presentPoints(std::initializer_list<int> points) {
    std::array<bool, 7> present{};
    for (int p : points) present[static_cast<size_t>(p)] = true;
    return present;
}

TEST(ConductionMask, AStraightLineJoinsLeftAndRight) {
    ConductionMask mask;
    hline(mask, 1, 31, 16);
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 1);
    mask.setInk(16, 16, false);
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 0);
}

TEST(ConductionMask, ASlantedOnePixelBladeConducts) {
    ConductionMask mask;
    hline(mask, 1, 9, 16);
    std::vector<MaskPixel> blade;
    for (int i = 0; i <= 5; ++i) blade.push_back({10 + i, 16 - i});  // up to (15, 11)
    for (int i = 1; i <= 5; ++i) blade.push_back({15 + i, 11 + i});  // down to (20, 16)
    // Both flanks go in with one call, which is what lets their diagonal steps join. The blade's
    // ends, (10, 16) and (20, 16), lie side by side with the wires' ends at columns 9 and 21.
    mask.drawItem(blade);
    hline(mask, 21, 31, 16);
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 1);
    // Cut anywhere by light-grey drawing, it no longer does.
    mask.setInk(13, 13, false);
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 0);
    mask.setInk(13, 13);
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 0) << "a pixel drawn again joins its neighbours by its sides only";
}

TEST(ConductionMask, PixelsOfDifferentItemsJoinOnlyBySide) {
    ConductionMask mask;
    mask.drawItem({{1, 16}, {2, 15}});
    mask.drawItem({{3, 16}, {4, 16}});
    EXPECT_TRUE(mask.cornerJoined({1, 16}, {2, 15}));
    EXPECT_TRUE(mask.cornerJoined({2, 15}, {1, 16}));
    EXPECT_FALSE(mask.cornerJoined({2, 15}, {3, 16})) << "two items meeting at a corner";
    EXPECT_FALSE(mask.cornerJoined({1, 16}, {3, 16})) << "not neighbours";
    const std::vector<bool> reached = FloodFromPixel(mask, {1, 16});
    EXPECT_TRUE(reached[ConductionMask::indexOf(2, 15)]);
    EXPECT_FALSE(reached[ConductionMask::indexOf(3, 16)]);
}

TEST(ConductionMask, AConnectionPointJoinsOnlyAWireAlongItsSide) {
    // A slanted stroke that passes the left middle point at its corner.
    ConductionMask mask;
    std::vector<MaskPixel> stroke;
    for (int i = 0; i <= 14; ++i) stroke.push_back({1 + i, 15 - i});
    mask.drawItem(stroke);
    hline(mask, 16, 32, 1);
    EXPECT_EQ(MaskConnectionGroups(mask, presentPoints({4, 5})), (std::array<int16_t, 3>{0, 0, 0}));
    // This pixel has the left middle point (0, 16) on one side and the stroke's first pixel (1,
    // 15) above it, so side joins complete the path: 16 for point 4 plus 32 for point 5 is 48.
    mask.setInk(1, 16);
    EXPECT_EQ(MaskConnectionGroups(mask, presentPoints({4, 5})), (std::array<int16_t, 3>{48, 0, 0}));
}

TEST(ConductionMask, AnOpenContactDoesNotConduct) {
    ConductionMask mask;
    hline(mask, 1, 10, 16);
    hline(mask, 20, 31, 16);
    for (int y = 9; y <= 23; ++y) {
        mask.setInk(10, y);
        mask.setInk(20, y);
    }
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 0);
    // Plates one pixel apart still do not touch, nor does a bar that meets
    // them only at their corners; one that touches their sides does.
    mask.setInk(12, 5);
    mask.setInk(18, 5);
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 0);
    // The bar's ends, (11, 8) and (19, 8), meet the plate tops (10, 9) and (20, 9) at corners.
    // Inking (10, 8) and (20, 8) then gives each end a side to join by.
    for (int x = 11; x <= 19; ++x) mask.setInk(x, 8);
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 0);
    mask.setInk(10, 8);
    mask.setInk(20, 8);
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 1);
}

TEST(ConductionMask, TheEdgePointsThemselvesNeedNoDrawing) {
    ConductionMask mask;
    hline(mask, 1, 31, 16);
    EXPECT_FALSE(mask.ink(0, 16));
    EXPECT_EQ(MaskConnectsLeftToRight(mask), 1);
}

TEST(ConductionMask, GroupsOfTheLeftAndRightMiddle) {
    ConductionMask mask;
    hline(mask, 1, 31, 16);
    const auto groups = MaskConnectionGroups(mask, presentPoints({5, 6}));
    EXPECT_EQ(groups, (std::array<int16_t, 3>{96, 0, 0}));
}

TEST(ConductionMask, TwoSeparatePathsMakeTwoGroups) {
    ConductionMask mask;
    hline(mask, 1, 31, 31);  // point 1 to point 3
    hline(mask, 1, 31, 1);   // point 2 to point 4
    const auto groups = MaskConnectionGroups(mask, presentPoints({1, 2, 3, 4, 5, 6}));
    // The first path holds points 1 and 3, 2 + 8 = 10, and the second points 2 and 4, 4 + 16 = 20.
    // The unused third slot is 0.
    EXPECT_EQ(groups, (std::array<int16_t, 3>{10, 20, 0}));
    hline(mask, 1, 31, 16);
    EXPECT_EQ(MaskConnectionGroups(mask, presentPoints({1, 2, 3, 4, 5, 6})),
              (std::array<int16_t, 3>{10, 20, 96}));
}

TEST(ConductionMask, APointTheLineStyleLacksJoinsWhenDrawnThrough) {
    ConductionMask mask;
    hline(mask, 0, 32, 31);  // drawn through point 3, which is not present
    EXPECT_EQ(MaskConnectionGroups(mask, presentPoints({1})), (std::array<int16_t, 3>{10, 0, 0}));
    // A missing point that the scan passes before the seed is not joined
    // afterwards.
    EXPECT_EQ(MaskConnectionGroups(mask, presentPoints({3})), (std::array<int16_t, 3>{0, 0, 0}));
}

TEST(ConductionMask, ASeedReachingNothingMakesNoGroup) {
    ConductionMask mask;
    hline(mask, 1, 31, 1);
    // Point 1 comes first but finds no ink, and it uses up no slot: the group of points 2 and 4
    // still lands in the first one.
    EXPECT_EQ(MaskConnectionGroups(mask, presentPoints({1, 2, 4})), (std::array<int16_t, 3>{20, 0, 0}));
}

TEST(ConductionMask, ThreeGroupsAtMost) {
    ConductionMask mask;
    // All six points touch one filled area, so they share a single group, 2 + 4 + 8 + 16 + 32 + 64
    // = 126.
    for (int y = 0; y < 32; ++y) hline(mask, 0, 32, y);
    EXPECT_EQ(MaskConnectionGroups(mask, presentPoints({1, 2, 3, 4, 5, 6})),
              (std::array<int16_t, 3>{126, 0, 0}));
}

}  // namespace
