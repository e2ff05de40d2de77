// Printed pages are the same picture whichever way their items reach the
// page: every page of a diagram printed into PDF with each item clipped on
// its own (the reference) and as the printer prints it (a clip only where an
// item reaches past it), both turned into pictures at the print resolution
// (pdftoppm) and compared pixel for pixel.

#include <QAction>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPageSize>
#include <QProcess>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/printing/printer_services.h"
#include "platform/files/app_folders.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/app/printing/print_fixture.h"
#include "tests/support/gui_support.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class PrintPixelsTest : public PrintPreviewTest {
protected:
    void TearDown() override {
        gfx::setPainterCallsAlwaysClipped(false);
        PrintPreviewTest::TearDown();
    }

    // Every page of the open diagram into `name`.pdf on a small page at
    // `scale` (0: the largest), and its pictures at the print resolution;
    // none when pdftoppm is missing.
    std::vector<QImage> printedPages(const std::string& name, int32_t usage, float scale,
                                     QPageSize::PageSizeId page) {
        app->settings.PageUsage = usage;
        app->settings.BorderMode = 2;
        app::CurrentPrinter(*app).setPageSize(QPageSize(page));
        const fs::path pdf = testOutputFolder() / ("print_pixels_" + name + ".pdf");
        fs::remove(pdf);
        app->print.ChoosePdfFile = [pdf](QWidget*, const std::string&) { return pdf.string(); };
        {
            auto preview = loadPreview();
            preview->SetScale(scale > 0 ? scale : preview->layout().MaxScale);
            preview->findChild<QAction*>(QStringLiteral("mnuPagesSelectAll"))->trigger();
            EXPECT_EQ(preview->PrintSelected(), 0) << name;
        }
        const int dpi = app::CurrentPrinter(*app).resolution();
        const fs::path pictures = folder.path() / ("pages_" + name);
        fs::create_directories(pictures);
        const int rc = QProcess::execute(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                          QString::fromStdString(pdf.string()),
                                          QString::fromStdString((pictures / "page").string())});
        if (rc != 0) return {};
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(pictures)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        // A page at 600 dpi is larger than the process-wide limit that the
        // program's picture loader sets once it has read any picture.
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(0);
        std::vector<QImage> pages;
        for (const fs::path& file : files) pages.emplace_back(QString::fromStdString(file.string()));
        QImageReader::setAllocationLimit(limit);
        return pages;
    }

    // The open diagram printed both ways gives the same pictures.
    void expectSamePages(const std::string& name, int32_t usage, float scale,
                         QPageSize::PageSizeId page = QPageSize::A6) {
        gfx::setPainterCallsAlwaysClipped(true);
        const std::vector<QImage> reference = printedPages(name + "_reference", usage, scale, page);
        gfx::setPainterCallsAlwaysClipped(false);
        const std::vector<QImage> printed = printedPages(name, usage, scale, page);
        if (reference.empty() && printed.empty()) GTEST_SKIP() << "pdftoppm is not installed";
        ASSERT_EQ(printed.size(), reference.size()) << name;
        ASSERT_GT(printed.size(), 1u) << name << ": the diagram should cross pages";
        for (size_t i = 0; i < printed.size(); ++i) {
            ASSERT_FALSE(printed[i].isNull()) << name << " page " << i + 1;
            ASSERT_EQ(printed[i].size(), reference[i].size()) << name << " page " << i + 1;
            const QImage a = printed[i].convertToFormat(QImage::Format_RGB32);
            const QImage b = reference[i].convertToFormat(QImage::Format_RGB32);
            int64_t differing = 0;
            for (int y = 0; y < a.height(); ++y) {
                const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
                for (int x = 0; x < a.width(); ++x) differing += rowA[x] != rowB[x] ? 1 : 0;
            }
            EXPECT_EQ(differing, 0) << name << " page " << i + 1;
        }
    }
};

// The circuit cut through its cells by small pages, combined and individual,
// with texts longer than their boxes.
TEST_F(PrintPixelsTest, PagesOfACircuitAreTheReferencesPixelForPixel) {
    openForPrinting();
    SETDESCRIPTIONTEXT(GETLADINDEXDESCRIPTIONPTR(starter.rung, starter.layer, starter.col),
                       "Motor starter of the main pump");
    SIZEWIREIDTEXTARRAY(2);
    SETWIREIDTEXT(1, "W1234567890");
    SETWIREIDTEXT(2, "W2");
    SETLADINDEXLTWIREPTR(stopButton.rung, stopButton.layer, stopButton.col, 1);
    SETLADINDEXRBWIREPTR(motor.rung, motor.layer, motor.col, 2);
    expectSamePages("startstop_combined", 1, 0);
    expectSamePages("startstop_individual", 2, 0);
}

// Every shipped example on pages small enough to cut it, at scale 1.
TEST_F(PrintPixelsTest, PagesOfEveryExampleAreTheReferencesPixelForPixel) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(qv::dataFolder() / "Examples"))
        if (entry.path().extension() == ".lad") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    openForPrinting();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        ASSERT_EQ(app->files.openDiagramFile(*app, file.string()), 0);
        std::string name = file.stem().string();
        std::replace(name.begin(), name.end(), ' ', '_');
        expectSamePages(name, 1, 1.0f, QPageSize::A7);
    }
}

}  // namespace
}  // namespace qv::test
