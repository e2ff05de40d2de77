#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rungcore.h"

namespace {

class CellTexts : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{4, 4};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(4, 4);
        for (auto size3 : {SIZEDESCRIPTIONTEXTARRAY, SIZEWIREIDTEXTARRAY, SIZETERMINALIDTEXTARRAY}) size3(3);
        for (int32_t i = 1; i <= 3; ++i) {
            SETWIREIDTEXT(i, ("W" + std::to_string(i)).c_str());
            SETTERMINALIDTEXT(i, ("T" + std::to_string(i)).c_str());
            SETDESCRIPTIONTEXT(i, ("D" + std::to_string(i)).c_str());
        }
    }
};

// Left and right labels share their array, so both sides are renumbered
// whichever side's text goes.
TEST_F(CellTexts, DeletingALabelLowersBothSidesAbove) {
    struct Kind {
        int32_t kind;
        int32_t (*lt)(int32_t, int32_t, int32_t);
        void (*setLt)(int32_t, int32_t, int32_t, int32_t);
        int32_t (*rb)(int32_t, int32_t, int32_t);
        void (*setRb)(int32_t, int32_t, int32_t, int32_t);
        int32_t (*upper)(void);
    };
    const Kind kinds[] = {
        {PART_LT_WIRE_ID, GETLADINDEXLTWIREPTR, SETLADINDEXLTWIREPTR, GETLADINDEXRBWIREPTR,
         SETLADINDEXRBWIREPTR, GETUBWIREIDTEXT},
        {PART_RB_WIRE_ID, GETLADINDEXLTWIREPTR, SETLADINDEXLTWIREPTR, GETLADINDEXRBWIREPTR,
         SETLADINDEXRBWIREPTR, GETUBWIREIDTEXT},
        {PART_LT_TERMINAL_ID, GETLADINDEXLTTERMINALPTR, SETLADINDEXLTTERMINALPTR,
         GETLADINDEXRBTERMINALPTR, SETLADINDEXRBTERMINALPTR, GETUBTERMINALIDTEXT},
        {PART_RB_TERMINAL_ID, GETLADINDEXLTTERMINALPTR, SETLADINDEXLTTERMINALPTR,
         GETLADINDEXRBTERMINALPTR, SETLADINDEXRBTERMINALPTR, GETUBTERMINALIDTEXT},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        SetUp();
        const bool left = k.kind == PART_LT_WIRE_ID || k.kind == PART_LT_TERMINAL_ID;
        (left ? k.setLt : k.setRb)(1, 1, 1, 2);  // the text to delete
        k.setLt(2, 1, 2, 3);
        k.setRb(3, 0, 3, 3);
        k.setRb(4, 1, 4, 1);
        DELETESYMBOLTEXTINARRAY(1, 1, 1, k.kind);
        EXPECT_EQ((left ? k.lt : k.rb)(1, 1, 1), 0);
        EXPECT_EQ(k.lt(2, 1, 2), 2);
        EXPECT_EQ(k.rb(3, 0, 3), 2);
        EXPECT_EQ(k.rb(4, 1, 4), 1);
        EXPECT_EQ(k.upper(), 2);
    }
}

TEST_F(CellTexts, DeletingADescriptionLowersTheDescriptionsAbove) {
    SETLADINDEXDESCRIPTIONPTR(1, 0, 1, 1);
    SETLADINDEXDESCRIPTIONPTR(2, 0, 1, 3);
    SETLADINDEXLTWIREPTR(2, 0, 1, 3);
    DELETESYMBOLTEXTINARRAY(1, 0, 1, PART_DESCRIPTION);
    EXPECT_EQ(GETLADINDEXDESCRIPTIONPTR(2, 0, 1), 2);
    EXPECT_EQ(GETLADINDEXLTWIREPTR(2, 0, 1), 3);
    EXPECT_EQ(GETUBDESCRIPTIONTEXT(), 2);
}

TEST_F(CellTexts, ACellWithoutTextOrAnotherKindChangesNothing) {
    SETLADINDEXDESCRIPTIONPTR(2, 0, 1, 3);
    DELETESYMBOLTEXTINARRAY(1, 0, 1, PART_DESCRIPTION);
    DELETESYMBOLTEXTINARRAY(2, 0, 1, PART_SYMBOL_BODY);
    DELETESYMBOLTEXTINARRAY(9, 0, 1, PART_DESCRIPTION);
    EXPECT_EQ(GETLADINDEXDESCRIPTIONPTR(2, 0, 1), 3);
    EXPECT_EQ(GETUBDESCRIPTIONTEXT(), 3);
}

}  // namespace

namespace {

// Cells under a multi-cell symbol keep flow references in their pointers:
// deleting texts neither deletes nor renumbers them.
TEST_F(CellTexts, CellsUnderAMultiCellSymbolAreSkipped) {
    SETLADINDEXSYMBOLPTR(1, 1, 1, -4);
    SETLADINDEXLTWIREPTR(1, 1, 1, 3);
    SETLADINDEXRBWIREPTR(2, 1, 1, 1);
    SETLADINDEXLTWIREPTR(2, 1, 2, 3);
    SETLADINDEXSYMBOLPTR(3, 1, 1, -4);
    SETLADINDEXLTWIREPTR(3, 1, 1, 3);
    DELETESYMBOLTEXTINARRAY(1, 1, 1, PART_LT_WIRE_ID);
    EXPECT_EQ(GETLADINDEXLTWIREPTR(1, 1, 1), 3);
    EXPECT_EQ(GETUBWIREIDTEXT(), 3);
    DELETEALLCELLTEXT(2, 1, 1);
    EXPECT_EQ(GETUBWIREIDTEXT(), 2);
    EXPECT_EQ(GETLADINDEXLTWIREPTR(2, 1, 2), 2);
    EXPECT_EQ(GETLADINDEXLTWIREPTR(3, 1, 1), 3);
}

}  // namespace
