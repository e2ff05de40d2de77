// Rows of a printed report: a text wider than its box wraps within it, at
// blanks and, for a word wider than the box, where the box is full; the
// next line comes below the row's last line. Printed into a PDF file and
// read back.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <set>

#include "app/printing/print_targets.h"
#include "app/reports/report_canvas.h"
#include "tests/app/reports/report_support.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ReportCanvasRows, ATextWiderThanItsBoxWrapsWithinItNeverCut) {
    if (!qv::test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    qv::test::TempFolder folder;
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    const std::string pdf = folder.file("rows.pdf").string();
    const auto target = qv::app::MakePdfFileTarget(printer, pdf);
    const int32_t dpi = printer.resolution();
    qv::app::ReportCanvas canvas(*target, dpi, nullptr, "not written");
    canvas.Begin();
    // Boxes one inch wide.
    const std::vector<int32_t> edges{dpi, 2 * dpi, 3 * dpi};
    canvas.Row(edges, {"Standard Relay With Dry Contact Trigger", "K1"});
    canvas.Row(edges, {"ThreePositionSelectorSwitchLongName", "K2"});
    canvas.Line(dpi, "after");
    canvas.Finish();

    const qv::test::PdfWords read(pdf);
    const double left = printer.pageLayout().paintRect(QPageLayout::Point).left();
    const double boxLeft = left + 72.0, boxRight = left + 144.0;
    std::set<double> lines;
    std::string joined;
    double lowest = 0;
    for (const char* word : {"Standard", "Relay", "With", "Dry", "Contact", "Trigger"}) {
        const qv::test::PdfWord* found = read.find(word);
        ASSERT_NE(found, nullptr) << word;
        EXPECT_GE(found->XMin, boxLeft - 0.5) << word;
        EXPECT_LE(found->XMax, boxRight + 0.5) << word;
        lines.insert(found->YMin);
        lowest = std::max(lowest, found->YMax);
    }
    EXPECT_GE(lines.size(), 2u) << "the text stayed on one line";
    const qv::test::PdfWord* k1 = read.find("K1");
    ASSERT_NE(k1, nullptr);
    EXPECT_NEAR(k1->YMin, *lines.begin(), 1.0) << "a short box starts on the row's first line";
    // The long word in pieces, each inside the box, the whole word kept.
    for (const qv::test::PdfWord& w : read.words)
        if (w.XMin >= boxLeft - 0.5 && w.XMax <= boxRight + 0.5 && w.YMin > lowest) joined += w.Text;
    EXPECT_EQ(joined.substr(0, 35), "ThreePositionSelectorSwitchLongName");
    const qv::test::PdfWord* after = read.find("after");
    ASSERT_NE(after, nullptr);
    for (const qv::test::PdfWord& w : read.words) {
        if (w.Text == "after") continue;
        EXPECT_LT(w.YMax, after->YMin + 0.5) << w.Text << " lies over the next line";
    }
}

}  // namespace
