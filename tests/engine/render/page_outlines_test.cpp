#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

class PageOutlines : public RenderTest {};

TEST_F(PageOutlines, NothingForAPageWithoutSize) {
    TestBitmap canvas(300, 300);
    const RUNGCORE_RECT clip{0, 0, 300, 300};
    for (const PAGESIZERECORD page : {PAGESIZERECORD{0, 0, 0, 100}, PAGESIZERECORD{0, 0, 100, -5},
                                      PAGESIZERECORD{0, 0, -100, -100}}) {
        DISPLAYDRAWPAGEOUTLINES2(canvas.dc, &clip, 0, 0, &page);
        EXPECT_EQ(countColour(canvas.image(), colours::kPageOutline), 0);
    }
}

TEST_F(PageOutlines, PagesShareTheirEdges) {
    TestBitmap canvas(800, 800);
    const RUNGCORE_RECT clip{0, 0, 800, 800};
    const PAGESIZERECORD page{0, 0, 300, 200};
    DISPLAYDRAWPAGEOUTLINES2(canvas.dc, &clip, 0, 0, &page);
    saveImage(canvas.image(), "render_page_outlines");
    const int32_t outline = colours::kPageOutline;
    EXPECT_EQ(canvas.at(95, 95), outline);     // the first page from (95, 95)
    EXPECT_EQ(canvas.at(394, 150), outline);   // its right edge, shared with the second page
    EXPECT_EQ(canvas.at(694, 150), outline);   // the second page's right edge
    EXPECT_EQ(canvas.at(94, 394), outline);    // a later row starts one pixel earlier
    EXPECT_EQ(canvas.at(200, 294), outline);
    EXPECT_EQ(canvas.at(93, 394), 0xFFFFFF);
    EXPECT_EQ(canvas.at(200, 150), 0xFFFFFF);
    // Scrolled and clipped.
    TestBitmap clipped(800, 800);
    const RUNGCORE_RECT corner{0, 0, 100, 100};
    DISPLAYDRAWPAGEOUTLINES2(clipped.dc, &corner, 50, 50, &page);
    EXPECT_EQ(clipped.at(45, 45), outline);
    EXPECT_EQ(clipped.at(344, 150), outline);  // pages that meet the clip are drawn whole
    EXPECT_EQ(clipped.at(644, 150), 0xFFFFFF);
}

}  // namespace
