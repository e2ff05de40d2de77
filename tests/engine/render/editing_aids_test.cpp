/*
 * Checks the drawing aids used while editing: snapping to a grid, the dotted grid kept in a
 * bitmap, display flags, rubber bands, half-made objects and outlines. The functions under test
 * are global and remember settings between calls, so a test stores spacings, sizes or flags first
 * and then reads them back or draws with them. Drawing lands in a small bitmap in memory whose
 * pixels are probed or counted. Expected values come from arithmetic on the inputs or from a plain
 * search over the cells.
 */
#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

class EditingAids : public RenderTest {};

// The results fit a grid whose origin is 95, with the offset added to it. 104 lies 9 past the
// origin, rounds to 10 and gives 105; 100 lies 5 past, and that half step goes down to 95. With
// offset 3 the grid points are 98 and 108, so 104 gives 108. The limits count from the origin too:
// a maximum of 200 stops at 295 and a minimum of 20 at 115.
TEST_F(EditingAids, SnappingToTheGrid) {
    const struct {
        int32_t value, minimum, maximum, spacing, offset, result;
    } cases[] = {
        {104, 0, 10000, 10, 0, 105}, {99, 0, 10000, 10, 0, 95},  {100, 0, 10000, 10, 0, 95},
        {104, 0, 10000, 10, 3, 108}, {500, 0, 200, 10, 0, 295},  {50, 20, 10000, 10, 0, 115},
        {104, 0, 10000, 0, 0, 95},  // a spacing of 0 does not stop the program
    };
    for (const auto& c : cases)
        EXPECT_EQ(GETSNAPGRIDVALUE(0, c.minimum, c.maximum, c.spacing, c.value, c.offset), c.result)
            << c.value << " " << c.spacing;
}

TEST_F(EditingAids, SpacingsVisibilityAndColour) {
    SETSNAPGRIDVALUEX(5);
    SETSNAPGRIDVALUEY(7);
    // Scaled spacings that end in a half go to the even neighbour, so 2.5 becomes 2 while 3.5
    // becomes 4. Plain rounding up would give 3 for the first.
    EXPECT_EQ(GETSNAPGRIDVALUEX(0.5f), 2);  // 2.5
    EXPECT_EQ(GETSNAPGRIDVALUEY(0.5f), 4);  // 3.5
    const SNAPGRIDVALUE spacing{12, 14};
    SETSNAPGRIDVALUESTRUCTURE(&spacing);
    SNAPGRIDVALUE out{};
    GETSNAPGRIDVALUESTRUCTURE(&out, 1.0f);
    EXPECT_EQ(out.X, 12);
    EXPECT_EQ(out.Y, 14);
    SETSNAPGRIDENABLED(1);
    SETSNAPGRIDVISIBLE(1);
    // Disabling the grid also clears its visible flag, and enabling it again does not bring the
    // flag back; a caller has to set visibility anew.
    SETSNAPGRIDENABLED(0);
    EXPECT_EQ(GETSNAPGRIDVISIBLE(), 0);
    SETSNAPGRIDENABLED(1);
    EXPECT_EQ(GETSNAPGRIDVISIBLE(), 0);
    EXPECT_EQ(GETSNAPGRIDENABLED(), 1);
    SETSNAPGRIDCOLOR(0x123456);
    EXPECT_EQ(GETSNAPGRIDCOLOR(), 0x123456);
}

TEST_F(EditingAids, GridBitmapsAreKeptAndReleased) {
    const int32_t bitmap = qv::gfx::createBitmap(30, 20);
    const int32_t dc = qv::gfx::createDc();
    const int32_t old = qv::gfx::selectBitmap(dc, bitmap);
    // Only the dots bitmap is handed over for window 1, which is why the mask's device context
    // reads 0 below.
    const BITMAPOBJECT record{bitmap, dc, old};
    SETSNAPGRIDBITMAPSTRUCTURE(1, &record);
    SETSNAPGRIDBITMAPSIZESTRUCTURE(1, 30, 20);
    EXPECT_EQ(GETSNAPGRIDBITMAPHDC(1), dc);
    EXPECT_EQ(GETSNAPGRIDBITMAPMASKHDC(1), 0);
    EXPECT_EQ(GETSNAPGRIDBITMAPWIDTH(1), 30);
    EXPECT_EQ(GETSNAPGRIDBITMAPHEIGHT(1), 20);
    // Size and spacing are not arguments of the drawing call, so both must be stored for the
    // window before it runs.
    SETSNAPGRIDVALUEX(4);
    SETSNAPGRIDVALUEY(5);
    DRAWSNAPGRIDONBITMAP(dc, 1, 0x0000FF, 0);
    QImage& image = *qv::gfx::bitmapImage(bitmap);
    saveImage(image, "render_snap_bitmap");
    EXPECT_EQ(colourAt(image, 0, 0), 0x0000FF);
    EXPECT_EQ(colourAt(image, 8, 15), 0x0000FF);
    EXPECT_EQ(colourAt(image, 8, 14), 0);
    // Spacing 4 across 30 pixels puts dots at x 0, 4 ... 28, which is 8; spacing 5 down 20 pixels
    // puts them at y 0, 5, 10, 15, which is 4.
    EXPECT_EQ(countColour(image, 0x0000FF), 8 * 4);
    // Deleting does two things: it zeroes the stored record and releases the device context and
    // bitmap behind it, so the handles are dead afterwards.
    DELETESNAPGRIDBITMAP(1);
    // Filled with ones so that the zeros read below must have been written by the call.
    BITMAPOBJECT cleared{1, 1, 1};
    GETSNAPGRIDBITMAPSTRUCTURE(1, &cleared);
    EXPECT_EQ(cleared.hDC, 0);
    EXPECT_EQ(cleared.hBitmap, 0);
    EXPECT_EQ(qv::gfx::deviceContext(dc), nullptr);
    EXPECT_EQ(qv::gfx::surface(bitmap), nullptr);
}

// One narrow direction is enough to suppress the dots: x is 2 while y is a usable 10, yet all 20 x
// 20 = 400 pixels stay white.
TEST_F(EditingAids, NarrowSpacingsLeaveTheBitmapAlone) {
    TestBitmap canvas(20, 20);
    SETSNAPGRIDBITMAPSIZESTRUCTURE(0, 20, 20);
    SETSNAPGRIDVALUEX(2);
    SETSNAPGRIDVALUEY(10);
    DRAWSNAPGRIDONBITMAP(canvas.dc, 0, 0x0000FF, 0);
    EXPECT_EQ(countColour(canvas.image(), 0xFFFFFF), 400);
}

TEST_F(EditingAids, FlagsAndHighlightSlots) {
    EXPECT_EQ(GETGLBDISPLAYOUTLINES(), 0);
    SETGLBDISPLAYOUTLINES();
    EXPECT_EQ(GETGLBDISPLAYOUTLINES(), 1);
    RESETGLBDISPLAYOUTLINES();
    EXPECT_EQ(GETGLBDISPLAYOUTLINES(), 0);
    SETGLBDISPLAYGRIDLAYER(1);
    SETGLBDISPLAYDRAWINGLAYERLOCK(1);
    EXPECT_EQ(GETGLBDISPLAYGRIDLAYER(), 1);
    EXPECT_EQ(GETGLBDISPLAYDRAWINGLAYER(), 0);
    EXPECT_EQ(GETGLBDISPLAYDRAWINGLAYERLOCK(), 1);
    EXPECT_EQ(GETGLBDISPLAYGRIDLAYERLOCK(), 0);
    SETGLBHIGHLIGHTGROUPPTR(2, 70000);  // kept to 16 bits
    SETGLBHIGHLIGHTGROUPTYPES(2, 259);  // kept to 8 bits
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPPTR(2), 70000 - 65536);
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPTYPES(2), 3);
    // The 16 bits are signed: -5 comes back as -5, not as 65531.
    SETGLBHIGHLIGHTGROUPPTR(1, -5);
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPPTR(1), -5);
    // Slot 3 lies past the usable ones: the 9 is not kept and reading gives 0.
    SETGLBHIGHLIGHTGROUPPTR(3, 9);
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPPTR(3), 0);
}

// The end point is an in-out argument, cut back according to the object type. From (10, 10), type
// 13 stops 384 away in either direction, giving 394 and -374; type 14 allows 288 across and 96
// down, giving 298 and 106; type 2 stops 2000 across. Types 3 and 0 leave the point as it was.
TEST_F(EditingAids, RubberBandLimitsByObjectType) {
    TestBitmap canvas(60, 60);
    const RUNGCORE_POINT start{10, 10};
    const struct {
        int32_t type;
        RUNGCORE_POINT end, limited;
    } cases[] = {{13, {900, -900}, {394, -374}}, {14, {500, 500}, {298, 106}},
                 {3, {5000, 5000}, {5000, 5000}}, {2, {3000, 20}, {2010, 20}},
                 {0, {5000, 5000}, {5000, 5000}}};
    for (const auto& c : cases) {
        RUNGCORE_POINT end = c.end;
        DRAWRUBBERBAND(canvas.dc, c.type, 0, 1, &start, &end, 1.0f);
        EXPECT_EQ(end.X, c.limited.X) << c.type;
        EXPECT_EQ(end.Y, c.limited.Y) << c.type;
    }
    canvas.image().fill(Qt::white);
    RUNGCORE_POINT end{40, 30};
    // With inversion, drawing the same band twice restores every pixel, so the second call must
    // repeat the points of the first. The final count of 60 x 60 = 3600 white pixels proves it.
    qv::gfx::deviceContext(canvas.dc)->setRasterOp(qv::gfx::RasterOp::Invert);
    DRAWRUBBERBAND(canvas.dc, 0, 0, 1, &start, &end, 1.0f);
    saveImage(canvas.image(), "render_rubber_band");
    EXPECT_EQ(canvas.at(10, 10), 0);
    EXPECT_EQ(canvas.at(14, 10), 0xFFFFFF);  // dotted
    DRAWRUBBERBAND(canvas.dc, 0, 0, 1, &start, &end, 1.0f);
    EXPECT_EQ(countColour(canvas.image(), 0xFFFFFF), 3600);
}

TEST_F(EditingAids, ObjectsBeingCreated) {
    TestBitmap canvas(80, 80);
    const RUNGCORE_POINT a{20, 20}, b{60, 40};
    // Points are given unscaled: at zoom 0.5 the point (20, 20) lands on (10, 10), and 4 pixels to
    // each side make 9 x 9, with a corner at (6, 6).
    DRAWCURRENTOBJECT(canvas.dc, 1, 0, 1, 0, 0x0000FF, &a, &b, 0.5f);
    EXPECT_EQ(countColour(canvas.image(), 0x0000FF), 81);  // 9 x 9 around (10, 10)
    EXPECT_EQ(canvas.at(6, 6), 0x0000FF);
    canvas.image().fill(Qt::white);
    DRAWCURRENTOBJECT(canvas.dc, 15, 0, 1, 0, 0x0000FF, &a, &b, 1.0f);
    EXPECT_EQ(canvas.at(60, 40), 0x0000FF);
    // The midpoint between both points stays white, so neither a filled shape nor a straight line
    // from one to the other is drawn.
    EXPECT_EQ(canvas.at(40, 30), 0xFFFFFF);
    canvas.image().fill(Qt::white);
    DRAWCURRENTOBJECT(canvas.dc, 11, 0, 1, 0, 0x0000FF, &a, &b, 1.0f);
    EXPECT_EQ(countColour(canvas.image(), 0x0000FF), 0);
}

TEST_F(EditingAids, CellsInABandAndTheirBounds) {
    setDiagram(5, 5);
    // The x values run backwards on purpose: the band must be put in order before cells are
    // compared with it.
    const RUNGCORE_POINT p1{300, 100}, p2{100, 140};
    // Symbol boxes meeting x 100..299, y 100..139 (right and bottom left out).
    int32_t expected = 0;
    for (int32_t r = 1; r <= 5; ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 1; c <= 5; ++c) {
                const RUNGCORE_RECT b = box(r, l, c);
                // Strict comparison: a box that only touches the band's edge has an empty overlap
                // and is not counted.
                if (std::max(b.Left, 100) < std::min(b.Right, 300) && std::max(b.Top, 100) < std::min(b.Bottom, 140))
                    ++expected;
            }
    EXPECT_EQ(GETTOTALCELLSINRUBBERBAND(0, &p1, &p2), expected);
    // Keeps the comparison above from passing on a band that meets hardly any cell.
    EXPECT_GT(expected, 3);
    // Each outer edge comes from a different cell than the one before it might suggest: left and
    // top from (1, 1, 1), right from (3, 0, 5), bottom from (4, 1, 2). The first cell, (2, 0, 3),
    // supplies none.
    const RUNGCORE_CELL cells[] = {{2, 0, 3}, {1, 1, 1}, {4, 1, 2}, {3, 0, 5}};
    RUNGCORE_POINT topLeft{}, bottomRight{};
    GETCELLSBOUNDINGRECT(&cells[0], &cells[1], &cells[2], &cells[3], &topLeft, &bottomRight);
    EXPECT_EQ(topLeft.X, box(1, 1, 1).Left);
    EXPECT_EQ(topLeft.Y, box(1, 1, 1).Top);
    EXPECT_EQ(bottomRight.X, box(3, 0, 5).Right);
    EXPECT_EQ(bottomRight.Y, box(4, 1, 2).Bottom);
}

TEST_F(EditingAids, OutlinesDrawnInRunsUpToTheClip) {
    TestBitmap canvas(100, 100);
    const RUNGCORE_RECT clip{0, 0, 30, 100};
    RECTANGLEABSWITHLINES(canvas.dc, 10, 10, 80, 60, 10, 0x0000FF, 0, 1, &clip);
    saveImage(canvas.image(), "render_outline_in_runs");
    // The top edge runs [10,20) [20,30) [30,40)...: [20,30) is the last whose
    // strip meets the clip, and its last pixel is left out.
    EXPECT_EQ(canvas.at(10, 10), 0x0000FF);
    EXPECT_EQ(canvas.at(28, 10), 0x0000FF);
    EXPECT_EQ(canvas.at(29, 10), 0xFFFFFF);
    // The left edge lies inside: it runs to one pixel before y 60.
    EXPECT_EQ(canvas.at(10, 58), 0x0000FF);
    EXPECT_EQ(canvas.at(10, 59), 0xFFFFFF);
    // The right edge at x 80 never meets the clip.
    EXPECT_EQ(canvas.at(80, 30), 0xFFFFFF);
}

}  // namespace
