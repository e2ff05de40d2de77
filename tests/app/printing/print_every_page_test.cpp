// What the preview counts is what prints: a diagram over several pages goes
// whole into the PDF file, also after a larger scale has added pages, until
// the user leaves pages out in the overview.

#include <QByteArray>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <filesystem>

#include "app/printing/page_overview.h"
#include "app/printing/printer_services.h"
#include "tests/app/printing/print_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The pages of a PDF file: its page objects (not the page tree).
int pdfPageCount(const fs::path& pdf) {
    QFile file(QString::fromStdString(pdf.string()));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(file.readAll());
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

class PrintEveryPageTest : public PrintPreviewTest {
protected:
    // Prints into print_every_page_<name>.pdf; its page count.
    int printInto(app::PrintPreviewWindow& preview, const std::string& name) {
        const fs::path pdf = testOutputFolder() / ("print_every_page_" + name + ".pdf");
        fs::remove(pdf);
        app->print.ChoosePdfFile = [pdf](QWidget*, const std::string&) { return pdf.string(); };
        EXPECT_EQ(preview.PrintSelected(), 0);
        return pdfPageCount(pdf);
    }
};

TEST_F(PrintEveryPageTest, PrintPrintsThePagesThePreviewCounts) {
    openForPrinting();
    // A small page: the circuit at a large scale spreads over pages.
    app::CurrentPrinter(*app).setPageSize(QPageSize(QPageSize::A6));
    for (const int32_t usage : {1, 0}) {
        SCOPED_TRACE(usage);
        // As a diagram freshly opened.
        app->print.ResetForNewDocument();
        app->settings.PageUsage = usage;
        // The first preview, at the largest scale.
        app->print.PrintScale = 2.0f;
        auto preview = loadPreview();
        const app::PageLayout& layout = preview->layout();
        const int32_t first = layout.TotalRows * layout.TotalCols;
        ASSERT_GE(first, 2);
        EXPECT_EQ(printInto(*preview, "first_" + std::to_string(usage)), first);

        // Down to one page and up again: the pages a larger scale adds
        // print too.
        preview->SetScale(0.25f);
        ASSERT_EQ(layout.TotalRows * layout.TotalCols, 1);
        preview->SetScale(layout.MaxScale);
        const int32_t more = layout.TotalRows * layout.TotalCols;
        ASSERT_EQ(more, first);
        EXPECT_EQ(text(*preview, "SSPanel1(1)"), app::PageCountText(layout.TotalRows, layout.TotalCols));
        EXPECT_EQ(printInto(*preview, "more_" + std::to_string(usage)), more);

        // A page left out in the overview is left out of the print.
        preview->overview().TogglePageSelection(1, 1);
        EXPECT_EQ(printInto(*preview, "one_left_out_" + std::to_string(usage)), more - 1);
    }
}

}  // namespace
}  // namespace qv::test
