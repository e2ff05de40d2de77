#include <gtest/gtest.h>

#include <tuple>

#include "engine/rungcore.h"

namespace {

// Window 2 as in the grid-reference tests; a symbol of width 2 and height 1
// at column 2, rung 1.
class MultiCellLayout : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{8, 8};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(8, 8);
        const DISPLAY display{60, 50, 0, 0, 95, 95, 95, 95, 1};
        const SYMBOLSIZE symbol{31, 14, 9, 15};
        // Window 0 at zoom 1 with the same geometry, which the objects use.
        SETSCREENZOOMVALUE(0, 1.0f);
        for (int32_t w : {0, 2}) {
            SETDLLDISPLAYSTRUCTURE(&display, w);
            SETDLLSYMBOLSIZESTRUCTURE(&symbol, w);
        }
        SIZEMULTICELLSYMBOLARRAY(1);
        MULTICELLSYMBOL strip{};
        strip.ColStart = 2;
        strip.RungStart = 1;
        strip.Width = 2;
        strip.Height = 1;
        SETMULTICELLSYMBOLSTRUCTURE(1, &strip);
    }
    static MULTICELLSYMBOL symbol() {
        MULTICELLSYMBOL s{};
        GETMULTICELLSYMBOLSTRUCTURE(1, &s);
        return s;
    }
};

TEST_F(MultiCellLayout, BasePictureCoordinatesByMode) {
    struct Case {
        int32_t mode, cells, pixels, x, y;
    };
    for (const Case k : {Case{1, 1, 3, 157, 132}, Case{2, 0, 0, 184, 159}, Case{3, 1, 0, 198, 168},
                         Case{4, 0, 0, 228, 168}, Case{9, 0, 6, 6, 6}}) {
        SCOPED_TRACE(k.mode);
        EXPECT_EQ(GETMULTICELLSYMBOLX(2, 2, 2, k.pixels, k.cells, k.mode), k.x);
        EXPECT_EQ(GETMULTICELLSYMBOLY(2, 1, 1, k.pixels, k.cells, k.mode), k.y);
    }
}

TEST_F(MultiCellLayout, TheOutlineIsKeptInWindowTwo) {
    SETALLMULTICELLSYMBOLOUTLINERECTS();
    const MULTICELLSYMBOL s = symbol();
    EXPECT_EQ(std::make_tuple(s.Outline.Left, s.Outline.Top, s.Outline.Right, s.Outline.Bottom),
              std::make_tuple(154, 129, 302, 208));
    EXPECT_EQ(s.Outline2.Right, 302);
}

TEST_F(MultiCellLayout, ObjectsArePlacedAndOrdered) {
    MULTICELLSYMBOL strip = symbol();
    strip.Items[0] = {1, 2};
    strip.Items[1] = {3, 3};
    strip.Items[2] = {4, 9};  // beyond the objects: emptied
    SETMULTICELLSYMBOLSTRUCTURE(1, &strip);
    SIZEDRAWINGOBJECTARRAY(1, 3);
    SIZEMULTICELLSYMBOLOBJECTINFOARRAY(3);
    const int32_t types[] = {DOT_RECTANGLE, DOT_LINE, DOT_TEXT_BOX};
    for (int32_t i = 1; i <= 3; ++i) {
        SYMBOLDRAWEDIT o{};
        o.Type = types[i - 1];
        SETDRAWINGOBJECTSTRUCTURE(1, i, &o);
        MULTICELLSYMBOLOBJECTINFO info{};
        info.X1 = {0, 0, 2};  // right edge of column 2: 184
        info.Y1 = {0, 0, 2};  // bottom of rung 1: 159
        info.X2 = {3, 1, 1};  // left edge of column 2 + 3: 157
        info.Y2 = {0, 1, 1};  // top of the horizontal cell of rung 1: 129
        SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(i, &info);
    }
    SETALLMULTICELLSYMBOLOBJECTVALUES();
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(1, 1, &o);
    EXPECT_EQ(std::make_tuple(o.X1, o.Y1, o.X2, o.Y2), std::make_tuple(157, 129, 184, 159));  // ordered
    GETDRAWINGOBJECTSTRUCTURE(1, 2, &o);
    EXPECT_EQ(std::make_tuple(o.X1, o.Y1, o.X2, o.Y2), std::make_tuple(184, 159, 157, 129));  // a line keeps its ends
    // Item-relative: 60 x cells + pixels + 14 x mode across, 50 x cells + pixels + 9 x mode down.
    GETDRAWINGOBJECTSTRUCTURE(1, 3, &o);
    EXPECT_EQ(std::make_tuple(o.X1, o.Y1, o.X2, o.Y2), std::make_tuple(28, 18, 77, 59));
    EXPECT_EQ(symbol().Items[2].Last, 0);
}

}  // namespace
