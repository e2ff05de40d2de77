// The numbers printing works with: border codes, page counts, the texts of
// the preview and the printer's page measures.

#include <gtest/gtest.h>

#include "app/printing/page_layout.h"
#include "app/printing/printer_services.h"

namespace qv::app {
namespace {

TEST(PrintBorders, CodesAndWidthsByStyle) {
    const int32_t widths[8] = {11, 12, 14, 14, 16, 18, 16, 19};
    const int32_t codes[8] = {1, 3, 15, 9, 51, 231, 39, 295};
    for (size_t style = 0; style < 8; ++style) {
        EXPECT_EQ(kBorderCodes[style], codes[style]) << style;
        EXPECT_EQ(GetBorderWidth(kBorderCodes[style]), widths[style]) << style;
    }
    EXPECT_EQ(GetBorderCodeDepth(0), 0);
    EXPECT_EQ(GetBorderWidth(0), 0);
    EXPECT_EQ(GetBorderCodeDepth(1 << 14), 15);
}

TEST(PrintPages, CombinedColumnsOfARange) {
    // 1200 pixels of columns on a 600 pixel page.
    EXPECT_EQ(PagesFor(RoundPixel(1200 * 0.5), 600), 1);
    EXPECT_EQ(PagesFor(RoundPixel(1200 * 0.51), 600), 2);
    EXPECT_EQ(PagesFor(0, 600), 0);
    EXPECT_EQ(PagesFor(10, 0), 0);
}

TEST(PrintPages, LegendOnTheLastPageNeedsItsRoom) {
    struct Case {
        int32_t v, a, mode, band, rows;
    } cases[] = {
        {500, 600, 0, 80, 1},   // no legend
        {500, 600, 1, 80, 1},   // 100 pixels left below: the legend fits
        {550, 600, 1, 80, 2},   // 50 left: one more row
        {1200, 600, 1, 80, 3},  // the last row full to its bottom: one more row
        {1200, 600, 2, 80, 3},  // every page gives up its band: 520 a page
        {1040, 600, 2, 80, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombinedRowsFor(c.v, c.a, c.mode, c.band), c.rows) << c.v << " " << c.mode;
}

TEST(PrintTexts, PageCountMaximumAndPageNumber) {
    EXPECT_EQ(PageCountText(1, 2), "1 Row x 2 Cols = 2 Total Pages");
    EXPECT_EQ(PageCountText(1, 1), "1 Row x 1 Col = 1 Total Pages");
    EXPECT_EQ(PageCountText(3, 2), "3 Rows x 2 Cols = 6 Total Pages");
    EXPECT_EQ(MaxScaleText(1.5f), "%   ( Max = 150% )");
    EXPECT_EQ(MaxScaleText(0.884f), "%   ( Max = 88% )");
    EXPECT_EQ(PageNumberText(2, 1, 3, 2), "Page 3 of 6");
}

TEST(PrinterNumbers, InchesRoundHalfToEven) {
    const PrinterPageMetrics letter = MeasurePrintableArea(4800, 6360, 600, 600);
    EXPECT_EQ(letter.Available, 1);
    EXPECT_EQ(letter.PageWidthInches, 8);
    EXPECT_EQ(letter.PageHeightInches, 11);
    EXPECT_EQ(MeasurePrintableArea(1500, 2100, 600, 600).PageWidthInches, 2);   // 2.5
    EXPECT_EQ(MeasurePrintableArea(1500, 2100, 600, 600).PageHeightInches, 4);  // 3.5
    // No resolution: nothing is read.
    EXPECT_EQ(MeasurePrintableArea(4800, 6360, 0, 600).Available, 0);
}

TEST(PrinterNumbers, PixelRatioToTheScreen) {
    EXPECT_FLOAT_EQ(PixelRatioFor(600, 96.0), 6.25f);
    EXPECT_FLOAT_EQ(PixelRatioFor(300, 96.0), 3.125f);
    EXPECT_FLOAT_EQ(PixelRatioFor(96, 96.0), 1.0f);
}

}  // namespace
}  // namespace qv::app
