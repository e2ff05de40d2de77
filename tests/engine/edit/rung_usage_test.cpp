/*
 * Checks the record of which columns are in use on each rung and layer, and the searches for the
 * first and last used rung and column. SETRUNGUSAGEARRAY has to run after cells change, for the
 * whole grid with (0, 0) or for one rung and layer. Rung 0 of the record describes the whole area.
 */
#include <gtest/gtest.h>

#include "engine/rungcore.h"

namespace {

class RungUsage : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{6, 5};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(6, 5);
        SIZERUNGUSAGEARRAY();
    }
};

TEST_F(RungUsage, EmptyGrid) {
    SETRUNGUSAGEARRAY(0, 0);
    EXPECT_EQ(GETRUNGUSAGESTART(0, 0), 0);
    EXPECT_EQ(GETRUNGUSAGESTART(0, 1), 0);
    // An unused span is 0 to -1, so its end lies before its start.
    EXPECT_EQ(GETRUNGUSAGEEND(0, 0), -1);
    EXPECT_EQ(GETRUNGUSAGEEND(0, 1), -1);
    int32_t a = 9, b = 9;
    EXPECT_EQ(GETFIRSTUSEDRUNG(&a, &b), 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(GETLASTUSEDCOL(&a, &b), 0);
}

TEST_F(RungUsage, UsedColumnsPerRungAndTheWholeArea) {
    SETLADINDEXSYMBOLPTR(2, 1, 2, 7);
    SETLADINDEXSYMBOLPTR(2, 0, 4, -1);
    SETLADINDEXRBLINE(5, 1, 3, 0x10);  // a saved nibble alone makes a cell used
    SETRUNGUSAGEARRAY(0, 0);
    EXPECT_EQ(GETRUNGUSAGESTART(2, 1), 2);
    EXPECT_EQ(GETRUNGUSAGEEND(2, 1), 2);
    EXPECT_EQ(GETRUNGUSAGESTART(2, 0), 4);
    EXPECT_EQ(GETRUNGUSAGEMIN(2), 2);
    EXPECT_EQ(GETRUNGUSAGEMAX(2), 4);
    EXPECT_EQ(GETRUNGUSAGESTART(3, 0), 0);
    EXPECT_EQ(GETRUNGUSAGEEND(3, 0), -1);
    // For rung 0, layer 0 holds the used rungs, 2 to 5, and layer 1 the used columns, 2 to 4.
    EXPECT_EQ(GETRUNGUSAGESTART(0, 0), 2);
    EXPECT_EQ(GETRUNGUSAGESTART(0, 1), 2);
    EXPECT_EQ(GETRUNGUSAGEEND(0, 0), 5);
    EXPECT_EQ(GETRUNGUSAGEEND(0, 1), 4);

    int32_t layer = 0, col = 0, rung = 0;
    EXPECT_EQ(GETFIRSTUSEDRUNG(&layer, &col), 2);
    EXPECT_EQ(layer, 0);
    // Layer 0 is reported first, hence column 4 although layer 1 uses column 2.
    EXPECT_EQ(col, 4);
    EXPECT_EQ(GETLASTUSEDRUNG(&layer, &col), 5);
    EXPECT_EQ(layer, 1);
    EXPECT_EQ(GETFIRSTUSEDCOL(&rung, &layer), 2);
    EXPECT_EQ(rung, 2);
    EXPECT_EQ(GETLASTUSEDCOL(&rung, &layer), 4);
    EXPECT_EQ(layer, 0);

    // One rung and layer at a time; Min and Max still see both layers.
    SETLADINDEXSYMBOLPTR(2, 1, 2, 0);
    SETRUNGUSAGEARRAY(2, 1);
    EXPECT_EQ(GETRUNGUSAGEEND(2, 1), -1);
    EXPECT_EQ(GETRUNGUSAGEMIN(2), 4);
    // Updating one rung also renews the area: columns 4 and 3 remain, so the start moves from 2 to
    // 3.
    EXPECT_EQ(GETRUNGUSAGESTART(0, 1), 3);
}

}  // namespace
