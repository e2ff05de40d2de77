/*
 * Tests the shared array of packed picture steps, from sizing and storing to reading back and
 * growing it, and the routine that counts the drawing objects of a given frame and view.
 */
#include <gtest/gtest.h>

#include "engine/rungcore.h"

namespace {

TEST(LibraryPictureData, StoresStepsPackedAndHandsOutElementZero) {
    SIZELIBPICDATAARRAY(2);
    EXPECT_EQ(GETUBLIBPICDATA(), 2);
    SYMBOLDRAW step{};
    step.Type = 2;
    step.X1 = 3;
    step.Y2 = 30;
    step.Color1 = 0x0000FF;
    SETLIBPICDATASTRUCTURE(2, &step);
    SETLIBPICDATASTRUCTURE(3, &step);  // past the end: nothing
    const SYMBOLDRAW_PACKED* steps = GETLIBPICDATAARRAYPTR();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps[2].Type, 2);
    EXPECT_EQ(steps[2].X1, 3);
    EXPECT_EQ(steps[2].Y2, 30);
    EXPECT_EQ(steps[1].Type, 0);
    SYMBOLDRAW back{};
    GETLIBPICDATASTRUCTURE(2, &back);
    EXPECT_EQ(back.Color1, 0x0000FF);
    RESIZELIBPICDATAARRAY(3);
    // The pointer is fetched again, since one taken before the resize need not still point at the
    // array; step 2 must survive the growth.
    EXPECT_EQ(GETLIBPICDATAARRAYPTR()[2].X1, 3);
    SIZELIBPICDATAARRAY(0);
    EXPECT_EQ(GETUBLIBPICDATA(), 0);
}

TEST(LibraryPictureData, CountsTheObjectsOfOneFrameAndView) {
    SYMBOLDRAWEDITARRAY objects;
    objects.size(5);
    const int16_t frames[] = {0, 1, 1, 2, 1, 1};
    const int16_t views[] = {0, 0, 1, 0, 0, 0};
    for (int i = 1; i <= 5; ++i) {
        objects.at(i)->Group = frames[i];
        objects.at(i)->Flags = views[i];
    }
    // Objects 1, 4 and 5 are in frame 1, view 0; a limit of 4 drops object 5.
    EXPECT_EQ(GETTOTALOBJECTSINFRAME(&objects, 5, 1, 0), 3);
    EXPECT_EQ(GETTOTALOBJECTSINFRAME(&objects, 4, 1, 0), 2);
    EXPECT_EQ(GETTOTALOBJECTSINFRAME(&objects, 5, 1, 1), 1);
    // A limit of 9 stops at the five objects present and finds object 3.
    EXPECT_EQ(GETTOTALOBJECTSINFRAME(&objects, 9, 2, 0), 1);
    EXPECT_EQ(GETTOTALOBJECTSINFRAME(nullptr, 5, 1, 0), 0);
}

}  // namespace
