// Combined pages cut a range of rungs into page rows: every rung lands on a
// page, neighbouring rows share their edge rung, and a split comes out the
// same whatever layout came before it.

#include <vector>

#include "app/printing/page_layout.h"
#include "tests/app/printing/print_fixture.h"

namespace qv::test {
namespace {

struct RowRungs {
    int32_t first = 0, last = 0;
};

class CombinedSplitTest : public PrintPreviewTest {
protected:
    // Thirty rungs of two columns on square pages of 600 page pixels, with
    // the legend (`legendHeight` high) on the last page or on every page.
    void SetUp() override {
        PrintPreviewTest::SetUp();
        openForPrinting();
        SETSCREENZOOMVALUE(0, 1.0f);
        app->settings.PageUsage = 1;
        app->settings.BorderMode = 0;
        SETLEGENDHEIGHT(150);
    }

    static void pageRange(app::PageLayout& layout) {
        layout.PageWidth = layout.PageHeight = 600;
        layout.RangeRungStart = 1;
        layout.RangeRungEnd = 30;
        layout.RangeColStart = 1;
        layout.RangeColEnd = 2;
        layout.CurrentPageRow = layout.CurrentPageCol = 1;
    }

    // The rungs of each page row (column 1) of the layout's split at `scale`.
    std::vector<RowRungs> split(app::PageLayout& layout, float scale) {
        app->print.PrintScale = scale;
        layout.LayoutPages();
        std::vector<RowRungs> rows;
        for (int32_t r = 1; r <= layout.TotalRows; ++r) {
            const PAGECELLRANGE& cells = layout.CellRanges.at(r, 1).Layer[0];
            rows.push_back({cells.RungStart, cells.RungEnd});
        }
        return rows;
    }

    static std::string describe(const std::vector<RowRungs>& rows) {
        std::string text;
        for (const RowRungs& r : rows) text += std::to_string(r.first) + "-" + std::to_string(r.last) + " ";
        return text;
    }
};

// One page first, then a scale that needs four page rows: the rows hold
// every rung, one after another, as a split made afresh does.
TEST_F(CombinedSplitTest, ASplitHoldsEveryRungWhateverCameBefore) {
    for (const int32_t legendMode : {1, 2}) {
        SCOPED_TRACE(legendMode);
        app->settings.PrintLegendMode = legendMode;
        app::PageLayout layout(*app);
        pageRange(layout);
        ASSERT_EQ(split(layout, 0.2f).size(), 1u) << "the whole range on one page";
        const std::vector<RowRungs> raised = split(layout, 1.2f);
        ASSERT_EQ(raised.size(), legendMode == 1 ? 4u : 5u);
        SCOPED_TRACE(describe(raised));
        // Rows that hold cells come first; each starts on the rung where the
        // one above it ends; together they reach the last rung.
        EXPECT_EQ(raised.front().first, 1);
        int32_t reached = 0;
        for (size_t k = 0; k < raised.size(); ++k) {
            if (raised[k].first == 0) {
                // A row of the legend alone: only at the bottom.
                EXPECT_EQ(k + 1, raised.size());
                continue;
            }
            if (k > 0) {
                EXPECT_EQ(raised[k].first, raised[k - 1].last);
            }
            EXPECT_GE(raised[k].last, raised[k].first);
            reached = raised[k].last;
        }
        EXPECT_EQ(reached, 30);

        // The same split again, and one made without a layout before it.
        const std::vector<RowRungs> again = split(layout, 1.2f);
        app::PageLayout fresh(*app);
        pageRange(fresh);
        const std::vector<RowRungs> afresh = split(fresh, 1.2f);
        EXPECT_EQ(describe(again), describe(raised));
        EXPECT_EQ(describe(afresh), describe(raised));
    }
}

}  // namespace
}  // namespace qv::test
