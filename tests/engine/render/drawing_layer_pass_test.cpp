/*
 * Draws objects of the drawing layer and the legend into bitmaps and checks chosen pixels, and
 * also checks hit tests, visibility and restored legend texts. Layer objects are built as plain
 * structures, stored and anchored to the grid cells of window 0, then drawn or probed by
 * coordinates. Their numbers follow the order of adding, from 1, and the expected hit results rely
 * on that. Legend objects have their own object, text and font arrays, so the legend tests fill
 * those directly.
 */
#include <utility>
#include <vector>

#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

constexpr int32_t kTextFrame = 0x3060A0;  // slot 53
constexpr int32_t kHandleFill = 0x10C010, kHandleOutline = 0x101010;  // slots 49, 50

// The colour is an index into the standard table, not a colour value. The fill is set to entry 14
// whatever the type, but it shows only in types that fill: the type 6 ellipse shows it inside, the
// type 3 rectangle stays open.
SYMBOLDRAWEDIT shape(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    SYMBOLDRAWEDIT o{};
    o.Type = type;
    o.X1 = x1, o.Y1 = y1, o.X2 = x2, o.Y2 = y2;
    o.ForeColor = colours::kStandard[colour];
    o.FillColor = colours::kStandard[14];
    o.LineWidth = 1;
    return o;
}

// Gives each test a known colour scheme, empty object and text arrays and a single font, so object
// numbers and pixels do not depend on what ran before.
class DrawingLayerPass : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SCHEMEINFO scheme{};
        // Slots 13 to 28 take the sixteen palette colours, so entry 4 sits in slot 17. Objects
        // store a standard colour, and the tests expect the palette entry of the same index on the
        // bitmap.
        for (int32_t k = 0; k < 16; ++k) scheme.Slot[13 + k] = colours::palette(k);
        scheme.Slot[29] = colours::kBackground;
        scheme.Slot[48] = colours::kDisabledSymbol;
        scheme.Slot[49] = kHandleFill;
        scheme.Slot[50] = kHandleOutline;
        scheme.Slot[53] = kTextFrame;
        SETDLLSCHEMEINFO(0, &scheme);
        SETDLLSCHEMEINFO(1, &scheme);
        SIZEDRAWINGOBJECTARRAY(0, 0);
        SIZEDRAWINGTEXTARRAY(0, 0);
        // The font table is emptied first so that Arial becomes entry 1, the FontIndex the text
        // objects here use.
        SIZEFONTTABLEARRAY(0);
        ADDFONTNAMETOFONTTABLE("Arial");
    }
    // Places an object at window-0 pixels and anchors it to the cells.
    int32_t add(SYMBOLDRAWEDIT o) {
        const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, o.Type);
        // The structure has to be stored before the next call, which works out the anchors from
        // the object's number alone.
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(0, 0, n);
        return n;
    }
    int32_t textBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* text, int32_t status = 0) {
        SYMBOLDRAWEDIT o = shape(10, x1, y1, x2, y2, 1);
        o.FontIndex = 1, o.FontSize = 10, o.LineStyle = 14, o.FontFlags = 1 | 4 | 16, o.Status = status;
        // Index 0 adds a new text and returns its index. The tab test passes an existing index to
        // the same call to replace a text in place.
        o.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, text, 0);
        return add(o);
    }
    // Mode 0 draws for the screen and mode 2 for print. The result is the number of texts drawn,
    // page counts included. The clip ends at the last pixel of a 640 by 400 target.
    int32_t draw(TestBitmap& target, int32_t mode, int32_t outlines, float zoom = 1.0f) {
        const RUNGCORE_RECT clip{0, 0, 639, 399};
        return DISPLAYDRAWDRAWINGOBJECTS(target.dc, 0, &clip, 0, 0, mode, outlines, zoom);
    }
};

TEST_F(DrawingLayerPass, ShapesTextsHandlesAndPlaceholders) {
    add(shape(3, 110, 110, 200, 170, 4));
    add(shape(6, 220, 110, 300, 170, 1));
    add(shape(2, 320, 170, 400, 110, 2));
    SYMBOLDRAWEDIT rounded = shape(9, 420, 110, 520, 170, 5);
    rounded.FontIndex = 12;
    add(rounded);
    SYMBOLDRAWEDIT arc = shape(7, 110, 200, 200, 280, 4);
    // The text fields hold no text settings for this type. Read in pairs they are points on the
    // arc's box: (200, 240) is the middle of its right edge and (155, 200) the middle of its top
    // edge.
    arc.FontIndex = 200, arc.FontSize = 240, arc.FontFlags = 155, arc.TextIndex = 200;
    add(arc);
    textBox(220, 200, 380, 250, "Motor starter panel");
    textBox(400, 200, 520, 250, "", 0);
    SYMBOLDRAWEDIT picture = shape(13, 110, 300, 190, 360, 0);
    add(picture);
    SYMBOLDRAWEDIT pageCount = shape(14, 220, 300, 360, 330, 0);
    pageCount.FontIndex = 1, pageCount.FontSize = 9, pageCount.FontFlags = 1 | 4, pageCount.LineStyle = 12;
    add(pageCount);
    SYMBOLDRAWEDIT selected = shape(16, 420, 280, 500, 360, 12);
    selected.Status = 1;
    add(selected);
    SETLASTWINDOWUSEDINDEX(0);

    TestBitmap picture0(640, 400);
    EXPECT_EQ(draw(picture0, 0, 1), 2);  // one text with text, one page count
    saveImage(picture0.image(), "drawing_layer_screen");
    EXPECT_EQ(picture0.at(150, 110), colours::palette(4));  // rectangle top edge
    EXPECT_EQ(picture0.at(150, 140), colours::kBackground);  // open inside
    EXPECT_EQ(picture0.at(260, 140), colours::palette(14));  // filled ellipse inside
    EXPECT_EQ(picture0.at(400, 225), kTextFrame);            // empty text box frame, outlines on
    // The handle is centred on the object's corner (420, 280), so its outline lies 3 pixels out at
    // (417, 277) and its fill covers the corner itself.
    EXPECT_EQ(picture0.at(417, 277), kHandleOutline);         // handle at the top-left corner
    EXPECT_EQ(picture0.at(420, 280), kHandleFill);

    TestBitmap printed(640, 400);
    // Outlines are still asked for here, so the missing frame and handle below are due to the
    // print mode alone.
    EXPECT_EQ(draw(printed, 2, 1), 2);
    saveImage(printed.image(), "drawing_layer_printed");
    EXPECT_EQ(printed.at(400, 225), colours::kBackground);  // no frame in print
    EXPECT_EQ(printed.at(420, 280), colours::palette(12));   // no handle in print
}

// A tab in a text box's text is drawn as a blank, the words after it in
// their place on the line or the next.
TEST_F(DrawingLayerPass, ATabInATextBoxIsDrawnAsABlank) {
    const struct {
        const char* tabbed;
        const char* blanked;
    } texts[] = {{"PB1Z\tWV", "PB1Z WV"}, {"Motor\tstarter\tpanel 4", "Motor starter panel 4"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.blanked);
        // Emptying both arrays keeps the first pair's box out of the second pair's pictures.
        SIZEDRAWINGOBJECTARRAY(0, 0);
        SIZEDRAWINGTEXTARRAY(0, 0);
        const int32_t n = textBox(220, 200, 330, 250, t.blanked);
        TestBitmap blanked(640, 400);
        draw(blanked, 2, 0);
        SYMBOLDRAWEDIT o{};
        // The object is read back for its TextIndex, since textBox returns only the object number.
        GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, t.tabbed, o.TextIndex);
        TestBitmap tabbed(640, 400);
        draw(tabbed, 2, 0);
        saveImage(tabbed.image(), "drawing_layer_tab");
        // Two empty pictures would also match, so the text must first be shown to have left
        // pixels.
        EXPECT_NE(countColour(blanked.image(), colours::kStandard[1]), 0);
        EXPECT_EQ(differingPixels(tabbed.image(), blanked.image()), 0);
    }
}

TEST_F(DrawingLayerPass, ObjectsFollowTheirCellsWhenZoomed) {
    const int32_t n = add(shape(3, 110, 110, 200, 170, 4));
    SETSCREENZOOMVALUE(0, 0.5f);
    TestBitmap half(640, 400);
    draw(half, 0, 0, 0.5f);
    // Drawing at half zoom has rewritten the stored corners from the anchors. The right edge was
    // 200, and a bound of 160 shows that it shrank without fixing the exact rounding.
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    EXPECT_LT(o.X2, 160);
    EXPECT_EQ(half.at(o.X1, o.Y1), colours::palette(4));
    SETSCREENZOOMVALUE(0, 1.0f);
    // Nothing is drawn after the zoom goes back, so this call is what recomputes the corners. They
    // come from the anchors and not from the halved corners, which is why 110 and 170 return
    // exactly.
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(0);
    GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    EXPECT_EQ(o.X1, 110);
    EXPECT_EQ(o.Y2, 170);
}

TEST_F(DrawingLayerPass, HitTestTellsOutlineFromInside) {
    add(shape(3, 110, 110, 200, 170, 4));
    add(shape(4, 220, 110, 300, 170, 4));
    textBox(320, 110, 400, 170, "A");
    // The hit test needs a device context but not a picture: the points probed lie far outside
    // this single pixel.
    TestBitmap probe(1, 1);
    EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, 150, 110, 0, 0, 1.0f), 1);
    EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, 150, 140, 0, 0, 1.0f), 0);
    // A hit on the outline gives the object's number, a hit inside a filled shape or a text box
    // gives it negated, and 0 means nothing was hit.
    EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, 260, 140, 0, 0, 1.0f), -2);
    EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, 360, 140, 0, 0, 1.0f), -3);
}

// A press a pixel or two off a one-pixel outline, on any side, still picks
// the object: the hand cannot hit one pixel every time. The middle of an
// open shape picks nothing, and of two objects the one on top wins.
TEST_F(DrawingLayerPass, AnOutlineIsPickedWithinTwoPixelsOnEverySide) {
    SYMBOLDRAWEDIT dashed = shape(5, 300, 100, 420, 180, 4);  // an ellipse in a dashed pen
    dashed.LineStyle = 2;
    const struct {
        SYMBOLDRAWEDIT object;
        const char* name;
    } objects[] = {{shape(5, 100, 100, 220, 180, 4), "ellipse"},
                   {dashed, "dashed ellipse"},
                   {shape(8, 100, 220, 220, 300, 4), "rounded rectangle"},
                   {shape(2, 300, 220, 420, 300, 4), "line"}};
    for (const auto& o : objects) add(o.object);
    // Steps off the outline across it: sideways on the sides, up and down
    // elsewhere.
    const struct {
        int32_t dx, dy;
    } offsets[] = {{0, 0}, {1, 1}, {-1, -1}, {2, 2}, {-2, -2}, {2, -2}};
    TestBitmap probe(1, 1);
    for (int32_t n = 1; n <= 4; ++n) {
        const SYMBOLDRAWEDIT& o = objects[n - 1].object;
        SCOPED_TRACE(objects[n - 1].name);
        const int32_t midX = (o.X1 + o.X2) / 2, midY = (o.Y1 + o.Y2) / 2;
        std::vector<std::pair<int32_t, int32_t>> onOutline;
        if (o.Type == 2) {
            // The line falls 80 pixels over 120, so 30 across is 20 down and (330, 240) lies
            // exactly on it, as do the middle and (390, 280).
            onOutline = {{o.X1 + 30, o.Y1 + 20}, {midX, midY}, {o.X2 - 30, o.Y2 - 20}};
        } else {
            // These are the four points where an ellipse or rounded rectangle touches its box, so
            // they are known without computing the curve.
            onOutline = {{midX, o.Y1}, {o.X2, midY}, {midX, o.Y2}, {o.X1, midY}};
        }
        for (const auto& [x, y] : onOutline)
            for (const auto& d : offsets) {
                // Along the outline's normal: x for the sides, y for top and bottom.
                const bool side = x == o.X1 || x == o.X2;
                // Only one of the two offsets is used at a point. The line's points are never at
                // its ends, so they move up and down, where 2 pixels are about 1.7 measured across
                // the line.
                const int32_t px = side ? x + d.dx : x;
                const int32_t py = side ? y : y + d.dy;
                EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, px, py, 0, 0, 1.0f), n) << "at " << px << ", " << py;
            }
        // The line is left out because its middle is on the outline.
        if (o.Type != 2) {
            EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, midX, midY, 0, 0, 1.0f), 0) << "the open middle";
            EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, midX, o.Y1 - 6, 0, 0, 1.0f), 0) << "well off the top";
        }
    }
    // The same press scrolled: the pick follows the scroll.
    EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, 160 - 40, 101 - 30, 40, 30, 1.0f), 1);
    // A rectangle laid over the ellipse's right edge is on top there.
    add(shape(3, 219, 120, 260, 160, 4));
    // The point is within reach of both the ellipse's edge at 220 and the rectangle's at 219, so
    // the object added last, number 5, wins. The next press is far from the rectangle and still
    // finds the ellipse.
    EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, 220, 140, 0, 0, 1.0f), 5);
    EXPECT_EQ(GETDRAWINGOBJECTID(0, probe.dc, 160, 101, 0, 0, 1.0f), 1);
}

TEST_F(DrawingLayerPass, AColourOutsideTheStandardSixteenIsDrawnAsItsValue) {
    SYMBOLDRAWEDIT odd = shape(3, 110, 110, 200, 170, 4);
    // A standard colour would be swapped for its palette entry, while this value has to reach the
    // bitmap unchanged.
    odd.ForeColor = 0x123456;
    add(odd);
    TestBitmap target(640, 400);
    draw(target, 0, 0);
    EXPECT_EQ(target.at(150, 110), 0x123456);
}

// Visibility is worked out for the window asked about, from the anchors,
// whichever window's corners the object holds.
TEST_F(DrawingLayerPass, VisibilityIsWorkedOutForTheWindowAskedAbout) {
    registerWindow(0, 300, 200);
    const int32_t n = add(shape(3, 250, 150, 280, 180, 4));
    EXPECT_EQ(ISDRAWINGOBJECTVISIBLE(0, n), 1);
    SETSCREENZOOMVALUE(0, 2.0f);
    // No call has refreshed the stored corners, which at 250 to 280 would still fit the 300 pixel
    // window. The answer 0 therefore has to come from the anchors at the new zoom.
    EXPECT_EQ(ISDRAWINGOBJECTVISIBLE(0, n), 0);  // now beyond the window's right edge
    SETSCREENZOOMVALUE(0, 1.0f);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
    EXPECT_EQ(ISDRAWINGOBJECTVISIBLE(0, n), 1);
    // A number past the last object counts as not visible.
    EXPECT_EQ(ISDRAWINGOBJECTVISIBLE(0, n + 1), 0);
}

TEST_F(DrawingLayerPass, RestoredLegendTextsKeepTheirIndexesWithinTheTexts) {
    SIZELEGENDOBJECTARRAY(1);
    SIZELEGENDTEXTARRAY(1);
    SETLEGENDTEXT(1, "Saved");
    SYMBOLDRAWEDIT title = shape(10, 0, 0, 50, 20, 0);
    title.TextIndex = 1;
    SETLEGENDOBJECTSTRUCTURE(1, &title);
    // The state to return to is taken here, with one text, so it must come before the arrays grow.
    SETUPLEGENDPRETEXTARRAYSPROCEDURE();
    RESIZELEGENDTEXTARRAY(3);
    SETLEGENDTEXT(3, "Added since");
    RESIZELEGENDOBJECTARRAY(2);
    SYMBOLDRAWEDIT added = title;
    added.TextIndex = 3;
    SETLEGENDOBJECTSTRUCTURE(2, &added);
    RESTORELEGENDTEXTPROCEDURE();
    EXPECT_EQ(GETUBLEGENDTEXT(), 1);
    SYMBOLDRAWEDIT back{};
    GETLEGENDOBJECTSTRUCTURE(1, &back);
    EXPECT_EQ(back.TextIndex, 1);
    GETLEGENDOBJECTSTRUCTURE(2, &back);
    // Text 3 went when the texts were cut back to one, so the object's index is cleared to 0
    // instead of pointing past the end. The object itself stays.
    EXPECT_EQ(back.TextIndex, 0);
}

TEST_F(DrawingLayerPass, LegendDrawsShapesTextsAndThePageText) {
    SIZELEGENDOBJECTARRAY(4);
    SIZELEGENDTEXTARRAY(1);
    SIZELEGENDFONTTABLEARRAY(1);
    SETLEGENDFONTNAME(1, "Arial");
    SETLEGENDTEXT(1, "Pump station 4 - control");
    const SYMBOLDRAWEDIT frame = shape(3, 10, 10, 300, 90, 0);
    SETLEGENDOBJECTSTRUCTURE(1, &frame);
    const SYMBOLDRAWEDIT rule = shape(2, 10, 50, 300, 50, 0);
    SETLEGENDOBJECTSTRUCTURE(2, &rule);
    SYMBOLDRAWEDIT title = shape(10, 14, 14, 296, 46, 1);
    title.FontIndex = 1, title.FontSize = 12, title.FontFlags = 1 | 4 | 16, title.TextIndex = 1, title.LineStyle = 18;
    SETLEGENDOBJECTSTRUCTURE(3, &title);
    // No TextIndex is set: the words of this type come from the page text passed to the drawing
    // call.
    SYMBOLDRAWEDIT page = shape(14, 14, 54, 296, 86, 0);
    page.FontIndex = 1, page.FontSize = 10, page.FontFlags = 1 | 4, page.LineStyle = 14;
    SETLEGENDOBJECTSTRUCTURE(4, &page);
    TestBitmap legend(320, 100);
    const RUNGCORE_RECT clip{0, 0, 319, 99};
    DISPLAYDRAWLEGENDOBJECTS(legend.dc, &clip, 0, 0, 1, 0, "Sheet 2 of 5", 1.0f);
    saveImage(legend.image(), "legend_printed");
    EXPECT_EQ(legend.at(100, 10), colours::palette(0));
    EXPECT_EQ(legend.at(100, 50), colours::palette(0));
    bool text = false;
    // The area searched lies inside the page object's box and clear of the frame, the rule and the
    // title, so only the page text can colour it. One differing pixel is enough, which keeps the
    // check independent of the exact glyphs.
    for (int32_t x = 14; x < 150 && !text; ++x)
        for (int32_t y = 56; y < 76 && !text; ++y) text = legend.at(x, y) != colours::kBackground;
    EXPECT_TRUE(text);  // the page text, left and top aligned
}

}  // namespace
