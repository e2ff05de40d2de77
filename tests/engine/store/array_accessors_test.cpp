/*
 * Checks the engine's numbered arrays through the calls that size, resize, read and write them.
 * The arrays live in the engine, not in the tests, so LIBMAIN runs ahead of each test, and a test
 * sizes an array before it stores into it. A size call takes the highest index, not a count: bound
 * 5 gives elements 0 to 5. Expected values are chosen so that a missed write, a wrapped index or a
 * cut-off number shows up as a different result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/rungcore.h"

namespace {

class ArrayAccessors : public ::testing::Test {
protected:
    // The first test reads the array bounds straight after this call, so they are the ones
    // attaching leaves, whatever an earlier test in the same process had sized.
    void SetUp() override { LIBMAIN(0, 1, 0); }
};

// Returns the whole buffer, terminator included, so a caller can compare the ending too. The
// buffer starts as 'x' and is one byte longer than the reported length: for a text of 14
// characters it has 15 bytes, and a terminator that was not written would stay an 'x'.
std::string descriptionText(int32_t n) {
    std::string buffer(static_cast<size_t>(GETDESCRIPTIONTEXTLENGTH(n)) + 1, 'x');
    GETDESCRIPTIONTEXT(n, buffer.data(), static_cast<int32_t>(buffer.size()));
    return buffer;
}

TEST_F(ArrayAccessors, AttachLeavesOnlyTheMultiCellArraysDimensioned) {
    EXPECT_EQ(GETUBLADSYMBOL(), 0);
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(1), 0);
    EXPECT_EQ(GETUBBITMAPOBJECTARRAY(), 9);
    // Nothing is there to read before an array is sized.
    LADSYMBOL symbol;
    // The 0x55 fill makes sure that the zero read below was stored by the call and was not there
    // before.
    std::memset(&symbol, 0x55, sizeof symbol);
    GETLADSYMBOLSTRUCTURE(1, &symbol);
    EXPECT_EQ(symbol.Class, 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 0, 1), 0);
}

TEST_F(ArrayAccessors, ResizeKeepsWhatFitsAndZeroesTheRest) {
    SIZELADSYMBOLARRAY(5);
    // Fills element 0 as well, so six elements hold 10 to 15.
    for (int32_t i = 0; i <= 5; ++i) SETLADSYMBOLCLASS(i, 10 + i);
    // Keeps elements 0 to 2 and drops the values 13 to 15.
    RESIZELADSYMBOLARRAY(2);
    EXPECT_EQ(GETUBLADSYMBOL(), 2);
    EXPECT_EQ(GETLADSYMBOLCLASS(2), 12);
    // Growing again must bring up zeroes at 3 and 4, not the 13 and 14 that stood there before the
    // cut.
    RESIZELADSYMBOLARRAY(4);
    EXPECT_EQ(GETLADSYMBOLCLASS(0), 10);
    EXPECT_EQ(GETLADSYMBOLCLASS(2), 12);
    EXPECT_EQ(GETLADSYMBOLCLASS(3), 0);
    EXPECT_EQ(GETLADSYMBOLCLASS(4), 0);
    // Sizing, unlike resizing, clears the elements even when the bound stays the same: the 12 in
    // element 2 is gone.
    SIZELADSYMBOLARRAY(4);
    EXPECT_EQ(GETLADSYMBOLCLASS(2), 0);
}

TEST_F(ArrayAccessors, OutOfRangeReadsGiveZeroAndWritesDoNothing) {
    SIZELADINDEXARRAY(3, 4);
    // Each of the four writes breaks one index: rung 4 of 3, layer 2 of 1, column 5 of 4, and a
    // negative rung.
    SETLADINDEXSYMBOLPTR(4, 0, 1, 9);
    SETLADINDEXSYMBOLPTR(1, 2, 1, 9);
    SETLADINDEXSYMBOLPTR(1, 0, 5, 9);
    SETLADINDEXSYMBOLPTR(-1, 0, 1, 9);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 0, 1), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 2, 1), 0);
    // Looks at the full array, because an index checked only after being folded into one flat
    // offset could land in a neighbouring cell: column 5 of one row would be column 0 of the next.
    for (int32_t r = 0; r <= 3; ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 0; c <= 4; ++c) EXPECT_EQ(GETLADINDEXSYMBOLPTR(r, l, c), 0);

    SIZEPOWERPOINTARRAY(3);
    POWERPOINT point{};
    // Set to 4 so that the zero expected after the read must come from the call clearing the
    // caller's record.
    point.ColorIndex = 4;
    SETPOWERPOINTSTRUCTURE(4, &point);
    GETPOWERPOINTSTRUCTURE(4, &point);
    EXPECT_EQ(point.ColorIndex, 0);
    EXPECT_EQ(GETPOWERPOINTCOLORINDEX(-1), 0);
}

TEST_F(ArrayAccessors, CellMapBoundsAndFields) {
    SIZELADINDEXARRAY(10, 8);
    // Dimensions are numbered from 1. The second is the layer, whose bound is 1 without being
    // asked for, and a number that names no dimension gives 0.
    EXPECT_EQ(GETUBLADINDEX(1), 10);
    EXPECT_EQ(GETUBLADINDEX(2), 1);
    EXPECT_EQ(GETUBLADINDEX(3), 8);
    EXPECT_EQ(GETUBLADINDEX(4), 0);

    // The field is one unsigned byte: 300 - 256 = 44, and -1 below reads back as 255.
    SETLADINDEXLTLINE(2, 1, 3, 300);
    EXPECT_EQ(GETLADINDEXLTLINE(2, 1, 3), 44);
    SETLADINDEXENABLED(2, 1, 3, -1);
    EXPECT_EQ(GETLADINDEXENABLED(2, 1, 3), 255);
    // Kept as a signed 16-bit number: 40000 - 65536 = -25536.
    SETLADINDEXDESCRIPTIONPTR(2, 1, 3, 40000);
    EXPECT_EQ(GETLADINDEXDESCRIPTIONPTR(2, 1, 3), -25536);
    SETLADINDEXPROPERTY1(2, 1, 3, 12.75f);
    float value = 0;
    GETLADINDEXPROPERTY1(2, 1, 3, &value);
    EXPECT_EQ(value, 12.75f);

    LADINDEX cell{};
    GETLADINDEX(2, 1, 3, &cell);
    EXPECT_EQ(cell.LtLine, 44);
    EXPECT_EQ(cell.Property1, 12.75f);
    // The record read from layer 1 is changed and stored in layer 0, so a setter that ignored the
    // layer would alter the cell checked last.
    cell.Frame = 2;
    cell.SoundEffectIndex = 7;
    SETLADINDEX(2, 0, 3, &cell);
    EXPECT_EQ(GETLADINDEXFRAME(2, 0, 3), 2);
    EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(2, 0, 3), 7);
    // The other layer of the same position is a cell of its own.
    EXPECT_EQ(GETLADINDEXFRAME(2, 1, 3), 0);
}

TEST_F(ArrayAccessors, SwitchGroupsTakeANegativeBoundAsZero) {
    SIZELADSWITCHGROUPARRAY(-1);
    // A bound of 0 still leaves element 0, which the calls below store into and read back.
    EXPECT_EQ(GETUBSWITCHGROUP(), 0);
    LADSWITCHGROUP member{2, 3, 1, 4};
    SETLADSWITCHGROUPSTRUCTURE(0, &member);
    LADSWITCHGROUP back{};
    GETLADSWITCHGROUPSTRUCTURE(0, &back);
    EXPECT_EQ(back.Col, 4);
    SIZELADSWITCHGROUPPTRSARRAY(-5);
    EXPECT_EQ(GETUBSWITCHGROUPPTRS(), 0);
    // Written field by field and read back as one record, so both ways in must reach the same
    // element.
    SETLADSWITCHGROUPPTRSTART(0, 3);
    SETLADSWITCHGROUPPTREND(0, 7);
    LADSWITCHGROUPPTRS range{};
    GETLADSWITCHPTRSSTRUCTURE(0, &range);
    EXPECT_EQ(range.Start, 3);
    EXPECT_EQ(range.End, 7);
    EXPECT_EQ(GETLADSWITCHGROUPPTRSTART(0), 3);
}

TEST_F(ArrayAccessors, TextsComeBackWithOneTerminatingZero) {
    SIZEDESCRIPTIONTEXTARRAY(2);
    SETDESCRIPTIONTEXT(1, "Motor M1 start");
    EXPECT_EQ(GETDESCRIPTIONTEXTLENGTH(1), 14);
    EXPECT_EQ(descriptionText(1), std::string("Motor M1 start") + '\0');
    // Index 3 lies beyond the bound of 2: the length is 0 and the one-byte buffer receives just
    // the terminator.
    EXPECT_EQ(GETDESCRIPTIONTEXTLENGTH(3), 0);
    EXPECT_EQ(descriptionText(3), std::string(1, '\0'));

    // A buffer smaller than the text gets what fits, still terminated.
    char small[5];
    // The return value counts the characters copied without the terminator: 4 of 14, with the
    // fifth byte used for the zero.
    EXPECT_EQ(GETDESCRIPTIONTEXT(1, small, 5), 4);
    EXPECT_STREQ(small, "Moto");
}

TEST_F(ArrayAccessors, LegendTextModifiedIgnoresElementZero) {
    SIZELEGENDTEXTARRAY(2);
    SIZELEGENDPRETEXTARRAY(2);
    // Element 0 has no counterpart in the other array, yet the answer below is still 0.
    SETLEGENDTEXT(0, "title");
    SETLEGENDTEXT(1, "a");
    SETLEGENDPRETEXT(1, "a");
    EXPECT_EQ(ISLEGENDTEXTMODIFIED(), 0);
    SETLEGENDTEXT(2, "b");
    EXPECT_EQ(ISLEGENDTEXTMODIFIED(), 1);
    SETLEGENDPRETEXT(2, "b");
    // The texts agree again by now. The two bounds differ, 3 against 2, and that alone counts as
    // modified.
    RESIZELEGENDTEXTARRAY(3);
    EXPECT_EQ(ISLEGENDTEXTMODIFIED(), 1);
}

TEST_F(ArrayAccessors, DrawingObjectGrowthLimits) {
    SIZEDRAWINGOBJECTARRAY(0, 9999);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(2), 9999);
    // The return value is the new bound. At 10000 the set is full, and the next call gives 0 and
    // leaves the bound alone.
    EXPECT_EQ(INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, DOT_LINE), 10000);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(2), 10000);
    EXPECT_EQ(INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, DOT_LINE), 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 10000);

    // Nine pictures with slots 1 to 9 fill this set's allowance of pictures but not the set
    // itself: a tenth picture is refused, while a rectangle still gets element 10.
    SIZEDRAWINGOBJECTARRAY(1, 9);
    SYMBOLDRAWEDIT picture{};
    picture.Type = DOT_PICTURE;
    for (int32_t i = 1; i <= 9; ++i) {
        picture.TextIndex = i;
        SETDRAWINGOBJECTSTRUCTURE(1, i, &picture);
    }
    EXPECT_EQ(INCREASEDRAWINGOBJECTARRAYPROCEDURE(1, DOT_PICTURE), 0);
    EXPECT_EQ(INCREASEDRAWINGOBJECTARRAYPROCEDURE(1, DOT_RECTANGLE), 10);
    EXPECT_EQ(GETTOTALOFDRAWINGOBJECTTYPEPROCEDURE(1, DOT_PICTURE), 9);
    // Counts the pictures that name slot 4, which is one since the loop gave each its own slot.
    EXPECT_EQ(GETTOTALBITMAPOBJECTPTRPROCEDURE(1, 4), 1);
    EXPECT_EQ(GETTOTALBITMAPOBJECTSWITHPICTURES(1), 9);
}

TEST_F(ArrayAccessors, UnknownObjectSetsDoNothing) {
    SIZEDRAWINGOBJECTARRAY(0, 2);
    SETDRAWINGOBJECTSTATUS(0, 1, 16);
    // There is no set 5; the status 16 read below shows the call did not fall through to set 0.
    SETDRAWINGOBJECTSTATUS(5, 1, 1);
    EXPECT_EQ(GETDRAWINGOBJECTSTATUS(0, 1), 16);
    EXPECT_EQ(GETDRAWINGOBJECTTYPE(2, 1), 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(3), 0);
    EXPECT_EQ(INCREASEDRAWINGOBJECTARRAYPROCEDURE(2, DOT_LINE), 0);
    SIZEDRAWINGOBJECTARRAY(7, 5);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 2);
}

TEST_F(ArrayAccessors, ProgramArraysGoThroughTheSameOperations) {
    SYMBOLDRAWEDITARRAY own;
    // The array must have its element 0 before the calls below extend it; the first increase then
    // returns 1.
    own.size(0);
    SYMBOLDRAWEDITARRAY* handle = GETSYMBOLDRAWEDITARRAYPTR(&own);
    EXPECT_EQ(INCREASEDRAWINGOBJECTARRAY(handle, DOT_TEXT_BOX), 1);
    own.at(1)->Type = DOT_TEXT_BOX;
    EXPECT_EQ(GETTOTALOFDRAWINGOBJECTTYPE(handle, DOT_TEXT_BOX), 1);
    RESIZEDRAWINGOBJECTARRAY(handle, 5);
    EXPECT_EQ(own.upperBound(), 5);

    // The engine's own set 0 keeps its grid references at its bound.
    SIZEDRAWINGOBJECTARRAY(0, 1);
    RESIZEDRAWINGOBJECTARRAY(GETDRAWINGOBJECTARRAYPTR(0), 6);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(2), 6);
    // Number 3 leads to the same array as number 1.
    EXPECT_EQ(GETDRAWINGOBJECTARRAYPTR(3), GETDRAWINGOBJECTARRAYPTR(1));
}

TEST_F(ArrayAccessors, SymbolPropertiesBlockIsCopiedPacked) {
    SIZELADSYMBOLARRAY(1);
    SYMBOLPROPERTIES_PACKED props{};
    // Copies seven characters and no terminator, so the name is compared below by length.
    std::memcpy(props.OemPartNumber, "800T-A1", 7);
    props.Value2 = 1;
    // Too large for 16 bits, so a field cut short on the way would not read back as -70000.
    props.Value7 = -70000;
    SETLADSYMBOLPROPERTY(1, &props);
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(1, &symbol);
    EXPECT_EQ(std::string(symbol.Properties.OemPartNumber, 7), "800T-A1");
    EXPECT_EQ(symbol.Properties.Value2, 1);
    EXPECT_EQ(symbol.Properties.Value7, -70000);
    SYMBOLPROPERTIES_PACKED back{};
    GETLADSYMBOLPROPERTY(1, &back);
    EXPECT_EQ(std::memcmp(&back, &props, sizeof props), 0);
}

TEST_F(ArrayAccessors, RungUsageFollowsTheStoredDiagramSize) {
    const DIAGRAMSIZE size{40, 12};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    // Takes no bound of its own, so the diagram size is stored first; the size must read back
    // unchanged afterwards.
    SIZERUNGUSAGEARRAY();
    DIAGRAMSIZE back{};
    GETDLLDIAGRAMSIZESTRUCTURE(&back);
    EXPECT_EQ(back.MaxRungs, 40);
    EXPECT_EQ(back.MaxCols, 12);
}

}  // namespace
