/*
 * Exercises the drawing layer through the engine's interface: record packing, array limits,
 * selection and grouping, stacking order, shared properties, and the geometry behind selecting,
 * resizing and dragging. Layer tests add records, mark them highlighted through Status and read
 * them back by one-based number, which shifts when objects are deleted or restacked. A selection
 * with several members also has a container object on top of the layer, with status 4. The
 * geometry tests need no diagram and pass points and records straight to the functions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/rungcore.h"
#include "tests/engine/edit/edit_fixture.h"
#include "tests/support/byte_builder.h"

namespace {

// Leaves the remaining fields zero, so a test sets just what it is about; the corners are stored
// as given, not sorted.
SYMBOLDRAWEDIT object(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t status = 0,
                      int32_t group = 0) {
    SYMBOLDRAWEDIT o{};
    o.Type = type;
    o.X1 = x1, o.Y1 = y1, o.X2 = x2, o.Y2 = y2;
    o.Status = status;
    o.Group = group;
    return o;
}

// The drawing layer of an 8 x 8 diagram, filled through the interface.
class DrawingObjects : public edittest::EmptyGrid {
protected:
    void SetUp() override {
        EmptyGrid::SetUp();
        SIZEDRAWINGOBJECTARRAY(0, 0);
        SIZEDRAWINGTEXTARRAY(0, 0);
    }
    // Returns 0 when the engine refuses the object; the record is then not written, since there is
    // no slot for it.
    int32_t add(const SYMBOLDRAWEDIT& o) {
        const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, o.Type);
        if (n) SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        return n;
    }
    static SYMBOLDRAWEDIT get(int32_t n) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        return o;
    }
    static SYMBOLDRAWEDITARRAY* layer() { return GETDRAWINGOBJECTARRAYPTR(0); }
    static int32_t count() { return GETUBDRAWINGOBJECTS(0); }
};

TEST(DrawingObjectRecord, PackedOffsetsAndTheRoundTrip) {
    SYMBOLDRAWEDIT o{};
    // The values sit at the edges of the packed fields: type 200 would read as -56 from a signed
    // byte, and 32767 and -32768 are the ends of a 16-bit field.
    o.Flags = 3, o.Group = -1, o.Status = 4, o.Type = 200, o.DisplayBits = 5;
    o.X1 = -2, o.Y1 = 300, o.X2 = 32767, o.Y2 = -32768;
    o.FontIndex = 1, o.FontSize = 2, o.FontFlags = 0x51, o.TextIndex = 9, o.LineStyle = 1, o.LineWidth = 3;
    o.ForeColor = 0x00FF8040, o.FillColor = -1;
    SYMBOLDRAWEDIT_PACKED packed{};
    LONGTOSHORTSYMBOLDRAWEDIT(&o, &packed);
    // Spells out the 36-byte layout field by field, so a moved or resized field fails here even if
    // packing and unpacking still agree with each other.
    const std::vector<uint8_t> expected = qv::test::ByteBuilder(36)
                                              .i16(0, 3).i16(2, -1).i16(4, 4).u8(6, 200).u8(7, 5)
                                              .i16(8, -2).i16(10, 300).i16(12, 32767).i16(14, -32768)
                                              .i16(16, 1).i16(18, 2).i16(20, 0x51).i16(22, 9).i16(24, 1)
                                              .i16(26, 3).i32(28, 0x00FF8040).i32(32, -1)
                                              .bytes();
    ASSERT_EQ(0, std::memcmp(&packed, expected.data(), 36));
    SYMBOLDRAWEDIT back{};
    SHORTTOLONGSYMBOLDRAWEDIT(&packed, &back);
    EXPECT_EQ(0, std::memcmp(&back, &o, sizeof o));
    SYMBOLDRAWEDIT_PACKED again{};
    LONGTOSHORTSYMBOLDRAWEDIT(&back, &again);
    EXPECT_EQ(0, std::memcmp(&again, &packed, 36));
}

TEST_F(DrawingObjects, TheTenThousandthObjectFitsAndTheNextOrATenthPictureDoesNot) {
    for (int32_t i = 1; i <= 9; ++i) ASSERT_EQ(add(object(13, 0, 0, 9, 9)), i);
    EXPECT_EQ(INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, 13), 0);
    EXPECT_EQ(count(), 9);
    // Resizing jumps to just below the limit instead of adding thousands of objects one at a time.
    RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 9999);
    EXPECT_EQ(add(object(3, 0, 0, 1, 1)), 10000);
    EXPECT_EQ(INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, 3), 0);
    EXPECT_EQ(count(), 10000);
    // The bound read with 2 has to keep pace with the layer's own, up to the limit.
    EXPECT_EQ(GETUBDRAWINGOBJECTS(2), 10000);
}

TEST_F(DrawingObjects, StatusSearchesPassOverTheStartsGroupAndTheContainer) {
    add(object(3, 0, 0, 5, 5, 1));
    add(object(3, 0, 0, 5, 5, 2, 7));
    add(object(3, 0, 0, 5, 5, 2, 7));
    add(object(3, 0, 0, 5, 5, 4, -1));
    // The search runs from the top down. From 0 it meets object 3 first; from 3 it passes object
    // 2, which shares group 7, and arrives at 1.
    EXPECT_EQ(FINDOBJECTWITHSTATUS(layer(), count(), 0, 1 | 2, 1), 3);
    EXPECT_EQ(FINDOBJECTWITHSTATUS(layer(), count(), 3, 1 | 2, 1), 1);
    EXPECT_EQ(FINDOBJECTWITHSTATUS(layer(), count(), 1, 1, 0), 1);
    EXPECT_EQ(FINDOBJECTWITHSTATUS(layer(), count(), 4, 5, 1), 0);
    // The list is one-based with entry 0 unused, so it excludes just object 3; object 2 is found
    // although it belongs to the same group.
    const int32_t moved[] = {0, 3};
    EXPECT_EQ(FINDOBJECTWITHSTATUSEXCLUDE(layer(), count(), 0, 2, moved, 1, 1), 2);
    // Objects 1 to 3 count as highlighted, the container does not, and the reset below leaves its
    // status alone.
    EXPECT_EQ(GETTOTALDORESIZEFLAGSSET(), 3);
    RESETALLRESIZEFLAGSTOOFF(layer(), count());
    EXPECT_EQ(GETTOTALDORESIZEFLAGSSET(), 0);
    EXPECT_EQ(get(4).Status, 4);
}

TEST(RubberBand, CodesByShape) {
    struct Case {
        const char* what;
        SYMBOLDRAWEDIT o;
        RUNGCORE_POINT a, b;
        int32_t code;
    };
    // Several bands and lines are given with their corners reversed, because the result must not
    // depend on the direction in which they were drawn.
    const Case cases[] = {
        {"rectangle inside", object(3, 20, 20, 40, 40), {60, 60}, {0, 0}, 17},
        {"band inside the rectangle", object(3, 0, 0, 100, 100), {20, 20}, {40, 40}, 0},
        {"line inside", object(2, 30, 30, 10, 10), {0, 0}, {50, 50}, 10},
        {"line crossing", object(2, 0, 25, 100, 25), {20, 20}, {40, 40}, 2},
        {"line apart", object(2, 0, 0, 5, 5), {20, 20}, {40, 40}, 0},
        {"left end inside", object(3, 30, 20, 90, 30), {0, 0}, {50, 50}, 2 + 16},
        {"point inside", object(1, 5, 5, 0, 0), {0, 0}, {5, 5}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SYMBOLDRAWEDIT_PACKED packed{};
        LONGTOSHORTSYMBOLDRAWEDIT(&k.o, &packed);
        RUNGCORE_POINT a = k.a, b = k.b;
        EXPECT_EQ(ISOBJECTINRUBBERBAND(&packed, &a, &b), k.code);
        // The call sorts the band's corners in place, so the second variant has to start again
        // from fresh copies.
        EXPECT_LE(a.X, b.X);
        EXPECT_LE(a.Y, b.Y);
        a = k.a, b = k.b;
        EXPECT_EQ(ISOBJECTINRUBBERBANDLONG(&k.o, &a, &b), k.code);
    }
}

// The longer side shrinks to the length of the shorter and keeps its sign: (-30, 10) becomes (-10,
// 10). With one side at 0 the point falls back onto the first one.
TEST(Squaring, MovesThePointAlongTheLongerSide) {
    struct Case {
        RUNGCORE_POINT p2, expected;
    };
    for (const Case k : {Case{{30, 10}, {10, 10}}, Case{{-30, 10}, {-10, 10}}, Case{{30, 0}, {0, 0}},
                         Case{{10, -30}, {10, -10}}, Case{{7, 7}, {7, 7}}}) {
        RUNGCORE_POINT p1{0, 0}, p2 = k.p2;
        MAKEXYSPROPORTIONAL(&p1, &p2);
        EXPECT_EQ(p2.X, k.expected.X);
        EXPECT_EQ(p2.Y, k.expected.Y);
    }
}

TEST(FontSizes, TheFirstOfTheNearestWins) {
    // Entry 0 is not a candidate; the sizes start at 1 and the count gives the last index. Size 11
    // is one away from both 10 and 12, and the earlier entry is taken.
    const int32_t sizes[] = {0, 8, 10, 12};
    EXPECT_EQ(GETCLOSESTFONTSIZEINARRAY(sizes, 3, 11), 10);
    EXPECT_EQ(GETCLOSESTFONTSIZEINARRAY(sizes, 3, 40), 12);
    // With no positive size to choose from the result is 0.
    const int32_t none[] = {0, 0, -4};
    EXPECT_EQ(GETCLOSESTFONTSIZEINARRAY(none, 2, 11), 0);
}

TEST_F(DrawingObjects, PictureSlotsTakeTheWishOrTheLowestFree) {
    SYMBOLDRAWEDIT picture = object(13, 0, 0, 9, 9);
    for (int32_t slot : {1, 3}) {
        picture.TextIndex = slot;
        add(picture);
    }
    // Slot 3 is taken, so the lowest free slot, 2, is given; a free wish such as 5 is granted, and
    // 0 means no wish. Once all nine slots are in use the result is 0.
    EXPECT_EQ(GETNEXTAVAILABLEBITMAPOBJECTPTR(3), 2);
    EXPECT_EQ(GETNEXTAVAILABLEBITMAPOBJECTPTR(5), 5);
    EXPECT_EQ(GETNEXTAVAILABLEBITMAPOBJECTPTR(0), 2);
    for (int32_t slot : {2, 4, 5, 6, 7, 8, 9}) {
        picture.TextIndex = slot;
        add(picture);
    }
    EXPECT_EQ(GETNEXTAVAILABLEBITMAPOBJECTPTR(3), 0);
}

TEST_F(DrawingObjects, ClicksSelectGroupsAndStartTextEditing) {
    add(object(3, 0, 0, 10, 10));
    add(object(10, 20, 0, 40, 10));
    add(object(3, 50, 0, 60, 10, 0, 5));
    add(object(3, 70, 0, 80, 10, 0, 5));
    // A negative number selects the text box and starts editing it, which shows as status 16. The
    // plain click on object 1 that follows gives that object handles, status 1.
    EXPECT_EQ(SETDORESIZEHANDLES(0, -2, 0, 1, 0), 0);
    EXPECT_EQ(get(2).Status, 16);
    EXPECT_EQ(SETDORESIZEHANDLES(0, 1, 0, 1, 0), 0);
    EXPECT_EQ(get(1).Status, 1);
    // Adding a grouped object takes its whole group and builds the container.
    EXPECT_EQ(SETDORESIZEHANDLES(0, 3, 1, 1, 0), 0);
    // With more than one object selected, the first changes from status 1 to 2: handles of its own
    // give way to the container appended as object 5.
    EXPECT_EQ(get(1).Status, 2);
    EXPECT_EQ(get(4).Status, 2);
    ASSERT_EQ(count(), 5);
    EXPECT_EQ(get(5).Status, 4);
    // One group is highlighted, but object 1 is selected beside it.
    EXPECT_EQ(ISONLYONEGROUPHIGHLIGHTED(), 0);
    // Taking the group off again leaves the first object alone with handles.
    EXPECT_EQ(SETDORESIZEHANDLES(0, 4, 1, 1, 0), 0);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(get(1).Status, 1);
    // Object 1 was the last one selected, so taking it off leaves no selection and returns -1.
    EXPECT_EQ(SETDORESIZEHANDLES(0, 1, 1, 1, 0), -1);
}

TEST_F(DrawingObjects, GroupNumbersSkipCellsAndStayWithinSixteenBits) {
    EXPECT_EQ(GETUNUSEDGROUPNUMBER(), 1);
    // Cells and drawing objects draw on the same numbers: the cell uses 1 and the object 2, so 3
    // is the next one free.
    editCell(2, 1, 2, [](LADINDEX& c) { c.GroupNumber = 1; });
    add(object(3, 0, 0, 5, 5, 0, 2));
    EXPECT_EQ(GETUNUSEDGROUPNUMBER(), 3);
    SETGROUPNUMBERS(40000);  // beyond the field: refused
    EXPECT_EQ(get(1).Group, 2);
}

TEST_F(DrawingObjects, BringingToTheTopKeepsTheSelectionsOrderBelowTheContainer) {
    for (int32_t i = 1; i <= 5; ++i) add(object(3, i, 0, i + 5, 5, i == 1 || i == 3 ? 2 : 0));
    // The container becomes object 6, and moving to the top has to stop below it. Objects 1 and 3
    // go to places 4 and 5 in their old order, and the rest close up.
    CREATEDOGROUPCONTAINER(0);
    MOVEHIGHLIGHTEDDRAWINGOBJECTTOTOP();
    const int32_t order[] = {2, 4, 5, 1, 3};
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(get(i).X1, order[i - 1]) << i;
    EXPECT_EQ(get(6).Status, 4);
    MOVEHIGHLIGHTEDDRAWINGOBJECTTOBOTTOM();
    EXPECT_EQ(get(1).X1, 1);
    EXPECT_EQ(get(2).X1, 3);
}

TEST_F(DrawingObjects, FillColourSkipsTextBoxesWhoseFillIsTheirMaximumLength) {
    SYMBOLDRAWEDIT box = object(4, 0, 0, 5, 5, 2);
    box.FillColor = 4;
    SYMBOLDRAWEDIT text = object(10, 0, 0, 5, 5, 2);
    text.FillColor = 30;
    add(box);
    add(text);
    // The result counts one changed object. The colour query also has to pass over the text box,
    // or 9 and 30 would count as differing values.
    EXPECT_EQ(SETHIGHLIGHTEDOBJECTSFILLCOLOR(layer(), count(), 9), 1);
    EXPECT_EQ(get(2).FillColor, 30);
    EXPECT_EQ(GETHIGHLIGHTEDOBJECTSFILLCOLOR(layer(), count()), 9);
}

TEST_F(DrawingObjects, TypeSummaryAndCommonValues) {
    SYMBOLDRAWEDIT a = object(10, 0, 0, 5, 5, 2), b = object(10, 0, 0, 5, 5, 2), r = object(3, 0, 0, 5, 5, 2);
    a.FontSize = 10, b.FontSize = 12, r.FontSize = 3, r.FontIndex = 0, a.FontIndex = 3;
    add(a), add(b), add(r);
    // The text boxes differ, 10 against 12, which gives -1. The rectangle's 3 plays no part,
    // neither here nor in the count of changed objects below.
    EXPECT_EQ(GETHIGHLIGHTEDOBJECTSFONTSIZE(layer(), count()), -1);
    EXPECT_EQ(SETHIGHLIGHTEDOBJECTSFONTSIZE(layer(), count(), 12), 2);
    EXPECT_EQ(GETHIGHLIGHTEDOBJECTSFONTSIZE(layer(), count()), 12);
    // A first argument of 1 reads the common font and 2 sets it; the boxes start with fonts 3 and
    // 0, hence -1 until both have 3.
    EXPECT_EQ(ACCESSDOHIGHLIGHTEDOBJECTSFONT(1, 0), -1);
    EXPECT_EQ(ACCESSDOHIGHLIGHTEDOBJECTSFONT(2, 3), 3);
    EXPECT_EQ(ACCESSDOHIGHLIGHTEDOBJECTSFONT(1, 0), 3);
    EXPECT_EQ(ACCESSDOHIGHLIGHTEDOBJECTSFONT(11, 0), 0);
    int32_t total = 0, texts = 0, pictures = 0, pages = 0, shapes = 0, mixed = 0;
    EXPECT_EQ(GETDOHIGHLIGHTEDOBJECTSTYPE(&total, &texts, &pictures, &pages, &shapes, &mixed), -1);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(shapes, 1);
}

TEST(ResizeHandles, MiddleHandlesNeedRoomAndTheMoveSpotWorksEitherWay) {
    RESIZEHANDLESET h{};
    // The box is 15 wide and 30 high with handles of 8, so a middle handle fits along the height
    // but not along the width. Handle 6 sits on the right side around Y 25, halfway between 10 and
    // 40.
    GETRESIZEHANDLEXYS(&h, 3, 10, 10, 25, 40, 8, 8, 0, 0);
    EXPECT_EQ(h.Present[5], 0);
    EXPECT_EQ(h.Present[6], 1);
    EXPECT_EQ(h.Rect[6].Left, 22);
    EXPECT_EQ(h.Rect[6].Bottom, 29);
    // The line runs from right to left, so its middle (60, 30) has to be found without relying on
    // sorted ends; it gives 9, and the first end gives 1.
    SYMBOLDRAWEDIT line = object(2, 100, 50, 20, 10, 1);
    GETRESIZEHANDLEXYS(&h, 2, line.X1, line.Y1, line.X2, line.Y2, 8, 8, 0, 0);
    const RUNGCORE_POINT middle{60, 30}, end{100, 50};
    EXPECT_EQ(GETRESIZEHANDLEHOTSPOT(&h, &middle, &line, 0, 0, 0, 0), 9);
    EXPECT_EQ(GETRESIZEHANDLEHOTSPOT(&h, &end, &line, 0, 0, 0, 0), 1);
    EXPECT_EQ(GETRESIZEHANDLEHOTSPOT(&h, &end, &line, 0, 0, 0, 1), 0);
}

TEST_F(DrawingObjects, DeletingSetOneObjectsShiftsTheirPlacementsAndRanges) {
    SIZEMULTICELLSYMBOLARRAY(1);
    SIZEMULTICELLSYMBOLOBJECTINFOARRAY(3);
    SIZEDRAWINGOBJECTARRAY(1, 3);
    MULTICELLSYMBOL s{};
    // Symbol 1 owns objects 1 to 3 of set 1. Deleting object 2 must shorten that range to end at 2
    // and remove the matching info record, or the symbol would reach past its objects.
    s.Items[0] = {1, 3};
    SETMULTICELLSYMBOLSTRUCTURE(1, &s);
    for (int32_t i = 1; i <= 3; ++i) {
        SYMBOLDRAWEDIT o = object(3, i, 0, 5, 5, i == 2 ? 1 : 0);
        SETDRAWINGOBJECTSTRUCTURE(1, i, &o);
        MULTICELLSYMBOLOBJECTINFO info{};
        // Serves as a mark for the record's origin: after the deletion, record 2 must carry the 3.
        info.FlowColored = i;
        SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(i, &info);
    }
    DELETEHIGHLIGHTEDDRAWOBJECTSPROCEDURE(1);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(1), 2);
    EXPECT_EQ(GETUBMULTICELLSYMBOLOBJECTINFO(), 2);
    MULTICELLSYMBOLOBJECTINFO info{};
    GETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(2, &info);
    EXPECT_EQ(info.FlowColored, 3);
    GETMULTICELLSYMBOLSTRUCTURE(1, &s);
    EXPECT_EQ(s.Items[0].Last, 2);
}

TEST_F(DrawingObjects, BlockShiftsMoveWholeObjectsAndWholeGroupsOnly) {
    // Adds an object and ties its two corners to cells; the reference can be written only once the
    // object has its number.
    auto anchored = [&](int32_t group, int32_t rung1, int32_t col1, int32_t rung2, int32_t col2) {
        const int32_t n = add(object(3, 0, 0, 5, 5, 0, group));
        DRAWINGOBJECTGRIDREFERENCE ref{};
        ref.Rung[0] = rung1, ref.Col[0] = col1, ref.Rung[1] = rung2, ref.Col[1] = col2;
        SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(n, &ref);
        return n;
    };
    const int32_t inside = anchored(0, 3, 2, 4, 3);
    const int32_t straddling = anchored(0, 3, 2, 8, 3);
    const int32_t memberIn = anchored(9, 3, 2, 3, 2);
    anchored(9, 8, 2, 8, 2);  // its partner lies outside the block
    // Corners at rung and column 0 are tied to no cell, which gives -1 instead of inside or
    // outside.
    const int32_t loose = anchored(0, 0, 0, 0, 0);
    EXPECT_EQ(ISENTIREDRAWINGOBJECTINCELLBLOCKAREA(inside, 3, 5, 1, 8), 1);
    EXPECT_EQ(ISENTIREDRAWINGOBJECTINCELLBLOCKAREA(straddling, 3, 5, 1, 8), 0);
    EXPECT_EQ(ISENTIREDRAWINGOBJECTINCELLBLOCKAREA(loose, 3, 5, 1, 8), -1);
    EXPECT_EQ(ISENTIREDOGROUPINCELLBLOCK(9, 3, 5, 1, 8), 0);
    EXPECT_EQ(ISENTIREDOGROUPINCELLBLOCK(0, 3, 5, 1, 8), -2);
    // Rungs 3 to 5 move on by one, and only one object qualifies: the straddling one reaches rung
    // 8, and the group member stays because its partner lies outside.
    EXPECT_EQ(MOVEDRAWINGOBJECTSINCELLBLOCKAREA(3, 5, 1, 1, 8, 0), 1);
    DRAWINGOBJECTGRIDREFERENCE ref{};
    GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(inside, &ref);
    EXPECT_EQ(ref.Rung[0], 4);
    EXPECT_EQ(ref.Rung[1], 5);
    GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(memberIn, &ref);
    EXPECT_EQ(ref.Rung[0], 3);
}

TEST(Dragging, ABoxStopsAtTheLimitsAndALineKeepsItsDirection) {
    const RUNGCORE_POINT pointer{5, 50};
    RUNGCORE_POINT p1{100, 40}, p2{160, 10};
    // The pointer grips the box 20 in and 10 down. X would be 5 - 20 = -15 and is held at 0, while
    // Y runs from 50 - 10 = 40 to 70.
    GETOBJECTSNEWPOSITION(&pointer, 2, &p1, &p2, 20, 60, 10, 30, 0, 0, 500, 500);
    EXPECT_EQ(p1.X, 0);   // the left limit; the width is kept
    EXPECT_EQ(p2.X, 60);
    EXPECT_EQ(p1.Y, 70);  // the first end was the lower one
    EXPECT_EQ(p2.Y, 40);
    RUNGCORE_POINT b1{}, b2{};
    const RUNGCORE_POINT far{990, 990};
    GETOBJECTSNEWPOSITION(&far, 3, &b1, &b2, 0, 60, 0, 30, 0, 0, 500, 500);
    // The limit less the width, 500 - 60, holds the left edge, so the box keeps its size at the
    // far side too.
    EXPECT_EQ(b1.X, 440);
    EXPECT_EQ(b2.Y, 500);
}

TEST(Dragging, AutoScrollStepsAndPointerCorrection) {
    struct Case {
        int32_t y, scroll, step, correctedY;
    };
    // The step grows as the pointer goes further out, up to 25 in these cases, and is cut to the
    // scroll range left: from 990 of 1000 it is 10, from 4 it is -4. A pointer far outside is
    // pulled back to 304 or 96.
    for (const Case k : {Case{304, 100, 3, 304}, Case{400, 100, 25, 304}, Case{400, 990, 10, 304},
                         Case{96, 100, -3, 96}, Case{150, 100, 0, 150}, Case{10, 100, -25, 96},
                         Case{10, 4, -4, 96}}) {
        RUNGCORE_POINT pointer{150, k.y};
        // Both steps start at 9 so that the expected zeros prove they were written.
        int32_t stepX = 9, stepY = 9;
        AUTOSCROLLINGVALUES(0, &pointer, 400, 400, 0, 0, k.scroll, 1000, 95, 0, &stepX, 1, &stepY);
        EXPECT_EQ(stepY, k.step) << k.y;
        EXPECT_EQ(pointer.Y, k.correctedY) << k.y;
        EXPECT_EQ(stepX, 0);
    }
}

TEST_F(DrawingObjects, TextOfHighlightedTextBoxesIsSetOrRemoved) {
    add(object(10, 0, 0, 50, 20, 2));
    EXPECT_EQ(SETHIGHLIGHTEDTEXTBOXESTEXT(layer(), count(), "   "), 0);
    EXPECT_EQ(SETHIGHLIGHTEDTEXTBOXESTEXT(layer(), count(), " Pump "), 1);
    EXPECT_EQ(get(1).TextIndex, 1);
    EXPECT_EQ(GETHIGHLIGHTEDTEXTBOXESTEXTARRAYINDEX(layer(), count()), 1);
    EXPECT_EQ(SETHIGHLIGHTEDTEXTBOXESTEXT(layer(), count(), ""), 1);
    // Removing the text has to clear the box's number as well as shrink the array, or the box
    // would name a text that is gone.
    EXPECT_EQ(get(1).TextIndex, 0);
    EXPECT_EQ(GETUBDRAWINGTEXT(0), 0);
}

}  // namespace
