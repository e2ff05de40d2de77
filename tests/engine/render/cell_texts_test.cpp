/*
 * Checks how descriptions, wire ids and terminal ids are drawn into their boxes: wrapping, cutting
 * at the box, alignment, tabs, and when texts and outlines appear. The fixture places two symbol
 * cells; a test then calls formats() to set the boxes, attaches texts to cells and draws into the
 * shared buffer. Results are judged by counting pixels of the text colour, or by comparing with a
 * picture drawn separately. Text and outlines have different colours, so each can be counted
 * alone. The buffer keeps earlier drawing, so it must be painted white before each picture that is
 * counted.
 */
#include <functional>
#include <string>

#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

// SetUp asserts that the palette agrees, since a different colour would let the checks for absent
// text pass without testing anything.
constexpr int32_t kText = 0x200040;  // palette colour 1
constexpr int32_t kLineHeight = 14;

class CellTexts : public RenderTest {
protected:
    // The base SetUp has to run first. The font table gets its one entry here, which formats()
    // selects by FontIndex 1.
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_EQ(colours::palette(1), kText);
        registerWindow(0, 500, 400);
        loadSymbol(8, 10, 24, {step(3, 5, 5, 25, 25)});
        SIZEFONTTABLEARRAY(1);
        SETFONTNAME(1, " Arial ");
        placeCell(2, 1, 2, 8);
        placeCell(2, 0, 3, 8);
    }

    // Text boxes of the three kinds at zoom 1.0: descriptions below the
    // symbol, labels above each line end.
    void formats(int32_t descriptionWidth, int32_t descriptionHeight) {
        // The same structure is reused for all three kinds of text, so fields set for one carry
        // over to the next unless they are overwritten. Each kind is stored twice, as the format
        // at zoom 1.0 and as the current format of window 0.
        FONTOPTIONS f{};
        f.FontIndex = 1;
        f.FontSize = 9.0f;  // 12 pixels
        f.FontColor = 1;
        f.CharHeight = kLineHeight;
        for (int i = 0; i < 4; ++i) {
            f.BoxLCofs[i] = 0;
            f.BoxURofs[i] = 33;
            f.BoxWidth[i] = descriptionWidth;
            f.BoxHeight[i] = descriptionHeight;
        }
        SETDLLDESCRIPTIONZOOM100STRUCTURE(&f);
        SETDLLDESCRIPTIONSTRUCTURE(0, &f);
        // Even slots belong to the left or top end and move 20 left, odd ones move 20 right. Rows
        // -16 to -2 keep wire ids clear of the symbol.
        for (int i = 0; i < 4; ++i) {
            f.BoxLCofs[i] = i % 2 == 0 ? -20 : 20;
            f.BoxURofs[i] = -16;
            f.BoxWidth[i] = 30;
            f.BoxHeight[i] = 15;
        }
        SETDLLWIREIDZOOM100STRUCTURE(&f);
        SETDLLWIREIDSTRUCTURE(0, &f);
        // Terminal ids keep the wire ids' columns but go below the symbol, whose 31 rows end at
        // offset 30.
        for (int i = 0; i < 4; ++i) f.BoxURofs[i] = 33;
        SETDLLTERMINALIDZOOM100STRUCTURE(&f);
        SETDLLTERMINALIDSTRUCTURE(0, &f);
        SETSCREENZOOMVALUE(0, 1.0f);
    }

    void describe(int32_t rung, int32_t layer, int32_t col, const char* text) {
        // Every call adds a new text after the last one and points the cell at it, so a test may
        // describe the same cell repeatedly.
        const int32_t n = GETUBDESCRIPTIONTEXT() + 1;
        RESIZEDESCRIPTIONTEXTARRAY(n);
        SETDESCRIPTIONTEXT(n, text);
        SETLADINDEXDESCRIPTIONPTR(rung, layer, col, n);
    }

    // Outlines are off at 0 and on at -1. The engine takes the flag by address, hence the pointer
    // to the parameter.
    void drawDescriptions(float zoom, int32_t outlines = 0) {
        buffer().image().fill(Qt::white);
        const RUNGCORE_RECT all{0, 0, 500, 400};
        DISPLAYDRAWDESCRIPTIONTEXT(buffer().dc, 0, &all, &outlines, 1, 5, 1, 5, 0, 0, 0, zoom);
    }

    // Reads the window's current format, so call it after formats() and after any change of zoom.
    RUNGCORE_RECT descriptionBox(int32_t rung, int32_t layer, int32_t col) {
        FONTOPTIONS f{};
        GETDLLDESCRIPTIONSTRUCTURE(0, &f);
        const RUNGCORE_RECT symbol = box(rung, layer, col);
        RUNGCORE_RECT b{};
        GETDESCBOXXYFROMSYMXY(&f, layer, &symbol, &b);
        return b;
    }

    // Takes an inclusive box; countColour stops before its right and bottom limits, hence the + 1.
    int32_t ink(const RUNGCORE_RECT& r) {
        return countColour(buffer().image(), kText, r.Left, r.Top, r.Right + 1, r.Bottom + 1);
    }

    // The width of a text in the description font.
    int32_t width(const char* text) {
        // The face and height must match what formats() asks for, and what expected() uses, or the
        // measured widths say nothing about where a line breaks.
        qv::gfx::DeviceContext& dc = *qv::gfx::deviceContext(screen().dc);
        qv::gfx::Font font;
        font.face = "Arial";
        font.height = -12;
        dc.setFont(font);
        return dc.textExtent(text).width;
    }

    // The lines drawn one by one where a wrapped description puts them.
    QImage expected(const RUNGCORE_RECT& b, const std::vector<const char*>& lines) {
        TestBitmap picture(500, 400);
        qv::gfx::DeviceContext& dc = *qv::gfx::deviceContext(picture.dc);
        qv::gfx::Font font;
        font.face = "Arial";
        font.height = -12;
        dc.setFont(font);
        dc.setTextColour(kText);
        // Text starts one pixel inside the box and moves down 14 pixels a line. Each line may run
        // up to 5 pixels past the right edge but is cut at the bottom of the box.
        int32_t y = b.Top + 1;
        for (const char* line : lines) {
            qv::gfx::Rect r{b.Left + 1, y, b.Right + 5, std::min(b.Bottom, y + kLineHeight + 1)};
            dc.drawText(line, r, qv::gfx::TextSingleLine | qv::gfx::TextNoPrefix);
            y += kLineHeight;
        }
        // The bitmap ends with this function, so the caller gets a copy of its pixels.
        return picture.image().copy();
    }
};

// One wrapping example. The text in `fits` must be narrower than the one in `tooWide`, because the
// line width is set midway between them.
struct WrapCase {
    const char* name;
    const char* text;
    std::vector<const char*> lines;
    const char* fits;      // the widest text the line must hold
    const char* tooWide;   // a text it must not
};

class DescriptionWrapping : public CellTexts, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(DescriptionWrapping, LinesBreakAsAnEditBoxBreaksThem) {
    const WrapCase& c = GetParam();
    // A box two pixels wider than the line, as the edit box is sized.
    formats((width(c.fits) + width(c.tooWide)) / 2 + 2, 4 * kLineHeight);
    describe(2, 1, 2, c.text);
    drawDescriptions(1.0f);
    const RUNGCORE_RECT b = descriptionBox(2, 1, 2);
    const QImage want = expected(b, c.lines);
    saveImage(buffer().image(), std::string("render_description_") + c.name);
    // Without this, two blank pictures would compare as equal.
    EXPECT_GT(ink(b), 0);
    // The range covers the 5 pixels past the right edge that expected() allows. The assertion ends
    // the test at the first different pixel instead of reporting each one.
    for (int32_t y = b.Top; y <= b.Bottom; ++y)
        for (int32_t x = b.Left; x <= b.Right + 5; ++x)
            ASSERT_EQ(buffer().at(x, y), colourAt(want, x, y)) << c.name << " at " << x << "," << y;
}

// The first case keeps the blank at the end of the broken line. The second has no blank, so it
// breaks after the last letter that fits. In the third both words would fit on one line, so only
// the hard break can part them. Names also become test names, so they hold just letters and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionWrapping,
    ::testing::Values(
        WrapCase{"at_the_blank", "Motor starter", {"Motor ", "starter"}, "Motor", "Motor starter"},
        WrapCase{"inside_a_long_word", "ABCDEFGHIJKLMNOP", {"ABCDEFGH", "IJKLMNOP"}, "ABCDEFGH", "ABCDEFGHI"},
        WrapCase{"hard_break", "On\r\nOff", {"On", "Off"}, "On Off", "On Off On"}),
    [](const ::testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

TEST_F(CellTexts, TextsOnlyAboveZoomPointFourOutlinesAlways) {
    formats(60, 30);
    describe(2, 1, 2, "Pump");
    const int32_t outlines = -1;
    // The limit itself, 0.4, draws no text; just above it text appears. The frame is expected at
    // both.
    for (const float zoom : {0.4f, 0.41f}) {
        SETSCREENZOOMVALUE(0, zoom);
        drawDescriptions(zoom, outlines);
        const RUNGCORE_RECT b = descriptionBox(2, 1, 2);
        EXPECT_EQ(buffer().at(b.Left, b.Top), 0) << zoom;  // the frame, slot 40
        if (zoom == 0.4f) {
            EXPECT_EQ(ink(b), 0);
        } else {
            EXPECT_GT(ink(b), 0);
        }
    }
}

TEST_F(CellTexts, FiveLinesInThreeLineHeights) {
    // The box has room for 42 rows, so lines four and five would start below it.
    formats(80, 3 * kLineHeight);
    describe(2, 1, 2, "1\r\n2\r\n3\r\n4\r\n5");
    drawDescriptions(1.0f);
    const RUNGCORE_RECT b = descriptionBox(2, 1, 2);
    // Band 0 covers rows Top + 1 to Top + 14. Band 2 starts at Top + 29 and ends at Top + 40, one
    // row before the box's last, instead of Top + 42.
    const auto band = [&](int32_t i) {
        const int32_t top = b.Top + 1 + i * kLineHeight;
        return RUNGCORE_RECT{b.Left, top, b.Right, std::min(b.Bottom - 1, top + kLineHeight - 1)};
    };
    EXPECT_GT(ink(band(0)), 0);
    EXPECT_GT(ink(band(1)), 0);
    EXPECT_GT(ink(band(2)), 0);  // the third, cut at the box's bottom
    // Looks across the whole width from the box's last row down, so text spilling out below is
    // found wherever it lands.
    EXPECT_EQ(countColour(buffer().image(), kText, 0, b.Bottom, 500, 400), 0);
}

TEST_F(CellTexts, BlankDescriptionGetsAnOutlineButNoText) {
    formats(60, 30);
    describe(2, 1, 2, "   \r\n ");
    drawDescriptions(1.0f, -1);
    // Blanks and line breaks leave no ink, yet the cell still has a description and so keeps its
    // frame.
    EXPECT_EQ(countColour(buffer().image(), kText), 0);
    EXPECT_GT(countColour(buffer().image(), 0), 0);
    SETLADINDEXDESCRIPTIONPTR(2, 1, 2, 99);  // beyond the texts: nothing
    drawDescriptions(1.0f);
    EXPECT_EQ(countColour(buffer().image(), kText), 0);
}

TEST_F(CellTexts, LabelsSkipEmptyCellsAndOutlinesSkipTheRun) {
    formats(60, 30);
    RESIZEWIREIDTEXTARRAY(1);
    SETWIREIDTEXT(1, "W1");
    SETLADINDEXLTWIREPTR(2, 1, 2, 1);
    SETLADINDEXLTWIREPTR(4, 1, 2, 1);  // an empty cell: no label
    const RUNGCORE_RECT all{0, 0, 500, 400};
    buffer().image().fill(Qt::white);
    DISPLAYDRAWWIREIDTEXT(buffer().dc, 0, &all, -1, 1, 5, 1, 5, 0, 0, 0, 1.0f);
    const RUNGCORE_RECT b = box(2, 1, 2);
    // This is the box of the left wire id: x from Left - 20 for 30 pixels, in the 16 rows above
    // the symbol.
    EXPECT_GT(countColour(buffer().image(), kText, b.Left - 20, b.Top - 16, b.Left + 10, b.Top), 0);
    const RUNGCORE_RECT empty = box(4, 1, 2);
    EXPECT_EQ(countColour(buffer().image(), kText, empty.Left - 20, empty.Top - 16, empty.Left + 10, empty.Top), 0);
    const int32_t framed = countColour(buffer().image(), 0);
    EXPECT_GT(framed, 0);
    // While running, the outlines go even though the flag still asks for them, and the label
    // stays.
    SETGLBPOWERSWITCH(1);
    buffer().image().fill(Qt::white);
    DISPLAYDRAWWIREIDTEXT(buffer().dc, 0, &all, -1, 1, 5, 1, 5, 0, 0, 0, 1.0f);
    EXPECT_EQ(countColour(buffer().image(), 0), 0);
    EXPECT_GT(countColour(buffer().image(), kText), 0);
}

// A tab that a text holds (an old file's) is drawn as a blank: what follows
// it shows where it would after a blank, not beyond the box.
TEST_F(CellTexts, ATabIsDrawnAsABlankAndWhatFollowsItShows) {
    // The width holds the blanked text with a little to spare, so text pushed right by a real tab
    // stop would differ from it.
    formats(width("PB1Z WV") + 8, 2 * kLineHeight);
    RESIZEWIREIDTEXTARRAY(1);
    RESIZETERMINALIDTEXTARRAY(1);
    SETLADINDEXLTWIREPTR(2, 1, 2, 1);
    SETLADINDEXRBTERMINALPTR(2, 1, 2, 1);
    const RUNGCORE_RECT all{0, 0, 500, 400};
    // Each entry draws the same text with a tab and with a blank. Its draw function must repaint
    // the buffer white, since both pictures share it.
    const struct {
        const char* kind;
        const char* tabbed;
        const char* blanked;
        std::function<void(const char*)> draw;
    } kinds[] = {
        {"description", "PB1Z\tWV", "PB1Z WV",
         [&](const char* text) {
             describe(2, 1, 2, text);
             drawDescriptions(1.0f);
         }},
        {"description broken at the tab", "PB1Z PB1Z\tWV", "PB1Z PB1Z WV",
         [&](const char* text) {
             describe(2, 1, 2, text);
             drawDescriptions(1.0f);
         }},
        {"wire id", "W\t1", "W 1",
         [&](const char* text) {
             SETWIREIDTEXT(1, text);
             buffer().image().fill(Qt::white);
             DISPLAYDRAWWIREIDTEXT(buffer().dc, 0, &all, 0, 1, 5, 1, 5, 0, 0, 0, 1.0f);
         }},
        {"terminal id", "T\t1", "T 1",
         [&](const char* text) {
             SETTERMINALIDTEXT(1, text);
             buffer().image().fill(Qt::white);
             DISPLAYDRAWTERMINALIDTEXT(buffer().dc, 0, &all, 0, 1, 5, 1, 5, 0, 0, 0, 1.0f);
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        k.draw(k.blanked);
        // Copied because the next draw overwrites the buffer.
        const QImage blanked = buffer().image().copy();
        k.draw(k.tabbed);
        saveImage(buffer().image(), std::string("render_tab_") + k.kind);
        EXPECT_GT(countColour(blanked, kText), 0);
        EXPECT_EQ(differingPixels(buffer().image(), blanked), 0);
    }
}

// The draw functions are called directly with a box 100 pixels wide, and the columns that hold ink
// show the alignment. Left terminal ids align right. Right ones align left in layer 1 and right in
// layer 0. Wire ids align left in layer 0 and are centred in layer 1.
TEST_F(CellTexts, LabelAlignmentByKindAndLayer) {
    formats(60, 30);
    TestBitmap bitmap(200, 60);
    qv::gfx::DeviceContext& dc = *qv::gfx::deviceContext(bitmap.dc);
    qv::gfx::Font font;
    font.face = "Arial";
    font.height = -12;
    dc.setFont(font);
    dc.setTextColour(kText);
    RESIZETERMINALIDTEXTARRAY(1);
    SETTERMINALIDTEXT(1, "T");
    RESIZEWIREIDTEXTARRAY(1);
    SETWIREIDTEXT(1, "W");
    const RUNGCORE_RECT b{0, 0, 99, 19};
    const auto inkColumns = [&](int32_t from, int32_t to) {
        return countColour(bitmap.image(), kText, from, 0, to, 20);
    };
    // Clears the bitmap before each call, so ink from the previous label is not counted.
    const auto draw = [&](auto call) {
        bitmap.image().fill(Qt::white);
        call();
    };
    draw([&] { DRAWLTTERMINALIDTEXT(bitmap.dc, 1, &b); });
    EXPECT_GT(inkColumns(80, 100), 0);
    draw([&] { DRAWRBTERMINALIDTEXT(bitmap.dc, 1, 1, &b); });
    EXPECT_GT(inkColumns(0, 20), 0);
    draw([&] { DRAWRBTERMINALIDTEXT(bitmap.dc, 1, 0, &b); });
    EXPECT_GT(inkColumns(80, 100), 0);
    draw([&] { DRAWWIREIDTEXT(bitmap.dc, 1, 0, &b); });
    EXPECT_GT(inkColumns(0, 20), 0);
    draw([&] { DRAWWIREIDTEXT(bitmap.dc, 1, 1, &b); });
    EXPECT_GT(inkColumns(40, 60), 0);
    // Ink in the middle alone would also fit a long text, so the outer columns must be empty.
    EXPECT_EQ(inkColumns(0, 30) + inkColumns(70, 100), 0);
}

}  // namespace
