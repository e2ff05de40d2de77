#include <gtest/gtest.h>

#include "engine/rungcore.h"

namespace {

struct TwoPointCase {
    int32_t x, y, result;
};

TEST(PowerArithmetic, TwoPointPower) {
    const TwoPointCase cases[] = {
        {2, 4, 1},   // points 1 and 2 of set 1
        {2, 2, 0},   // the same point on both ends
        {2, 16, 0},  // point 1 of set 1 against point 4 of set 2
        {6, 2, 0},   // one end sees two points of set 1
        {0, 4, 0},   {2, 0, 0}, {0, 0, 0},
        {4, 8, 1},   // points 2 and 3
        {16, 32, 1}, // points 4 and 5 of set 2
        {2 | 16, 4 | 16, 1},
        {1 << 28, 1 << 30, 1},  // set 10
        {1, 4, 0},              // bit 0 is no power point
    };
    for (const TwoPointCase& k : cases)
        EXPECT_EQ(GET2PTPOWERSOURCERESULT(k.x, k.y), k.result) << k.x << " " << k.y;
}

class ThreePoint : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        SIZEPOWERPOINTARRAY(6);
        setType(1, 3);  // set 1 three phase
        setType(4, 1);  // set 2 single phase
    }
    static void setType(int32_t first, int32_t type) {
        for (int32_t i = first; i < first + 3; ++i) {
            POWERPOINT point{};
            point.PowerType = type;
            point.PointIndex = i;
            SETPOWERPOINTSTRUCTURE(i, &point);
        }
    }
};

TEST_F(ThreePoint, ModesAndPowerTypes) {
    EXPECT_EQ(GET3PTPOWERSOURCERESULT(2, 4, 8, 1), 3);
    EXPECT_EQ(GET3PTPOWERSOURCERESULT(2, 4, 0, 1), 2);
    EXPECT_EQ(GET3PTPOWERSOURCERESULT(2, 0, 0, 1), 0);
    // Set 2 is single phase: not counted with a mode other than 0.
    EXPECT_EQ(GET3PTPOWERSOURCERESULT(16, 32, 64, 1), 0);
    EXPECT_EQ(GET3PTPOWERSOURCERESULT(16, 32, 64, 0), 1);
    EXPECT_EQ(GET3PTPOWERSOURCERESULT(2, 4, 0, 0), 0);
    setType(4, 6);
    EXPECT_EQ(GET3PTPOWERSOURCERESULT(16, 32, 64, 1), 3);
    EXPECT_EQ(GET3PTPOWERSOURCERESULT(2 | 16, 32, 4, 1), 2);
}

}  // namespace
