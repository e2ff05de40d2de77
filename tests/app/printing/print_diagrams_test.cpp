// Whole diagrams printed into PDF files: every page turned into a picture
// (pdftoppm) and the first page set beside the screen's drawing of the same
// cells at the same size. The PDFs and both pictures stay in the test output
// for a person to look at.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/core/widgets/diagram_window.h"
#include "app/printing/page_layout.h"
#include "app/printing/page_renderer.h"
#include "app/printing/print_preview_window.h"
#include "app/printing/printer_services.h"
#include "platform/files/app_folders.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/support/gui_support.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Ink: a dark, uncoloured pixel. The screen's coloured marks (red
// assignment tags) and its light grey background are not ink.
bool ink(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return qGray(pixel) < 170 && std::max({r, g, b}) - std::min({r, g, b}) < 60;
}

// The bounding box of the ink.
QRect inkBox(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

struct InkMask {
    explicit InkMask(const QImage& image) : width(image.width()), height(image.height()) {
        dots.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ink(image.pixel(x, y))) {
                    dots[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
                    points.emplace_back(x, y);
                }
    }
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               dots[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
    }
    // Ink within `reach` pixels of (x, y).
    bool near(int x, int y, int reach) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (at(x + dx, y + dy)) return true;
        return false;
    }
    int width, height;
    std::vector<uint8_t> dots;
    std::vector<QPoint> points;
};

// The share of the ink of `a` that lies on ink of `b` (within `reach`) when
// `a` is moved by `shift`.
double inkCovered(const InkMask& a, const InkMask& b, QPoint shift, int reach) {
    if (a.points.empty()) return 0.0;
    int64_t met = 0;
    for (const QPoint& p : a.points)
        if (b.near(p.x() + shift.x(), p.y() + shift.y(), reach)) ++met;
    return static_cast<double>(met) / static_cast<double>(a.points.size());
}

// The shift of `a` onto `b` that lays most of its ink on ink of `b`.
QPoint bestShift(const InkMask& a, const InkMask& b, int range) {
    QPoint best;
    int64_t bestMet = -1;
    for (int dy = -range; dy <= range; ++dy)
        for (int dx = -range; dx <= range; ++dx) {
            int64_t met = 0;
            for (const QPoint& p : a.points) met += b.at(p.x() + dx, p.y() + dy) ? 1 : 0;
            if (met > bestMet) {
                bestMet = met;
                best = QPoint(dx, dy);
            }
        }
    return best;
}

class PrintDiagramsTest : public RunTest {
protected:
    // Starts the program with its window shown, printing into PDF files on
    // a 96 dpi screen without the pauses between pages.
    void startShown() {
        ASSERT_TRUE(start());
        window().resize(1280, 800);
        window().show();
        QApplication::processEvents();
        app->print.FilesOnly = true;
        app->print.ScreenDpi = 96;
        app->print.FirstPagePause = 0;
        app->print.NextPagePause = 0;
    }

    // Opens the diagram as the File menu does, shown as its first preset
    // without the reference boxes, as the screen shows it at zoom 1.
    void open(const fs::path& file) {
        ASSERT_EQ(app->files.openDiagramFile(*app, file.string()), 0) << file;
        app::ApplyDisplaySetting(*app, 1, 1, 1);
        RESETGLBDISPLAYOUTLINES();
        app->Redraw();
        QApplication::processEvents();
    }

    // Prints every page of the open diagram at scale 1 into
    // print_<name>.pdf and turns the pages into print_<name>-<n>.png;
    // the pictures of the pages, none when pdftoppm is missing.
    std::vector<QImage> printAllPages(const std::string& name, QImage& screen) {
        const fs::path pdf = testOutputFolder() / ("print_" + name + ".pdf");
        fs::remove(pdf);
        app->print.ChoosePdfFile = [pdf](QWidget*, const std::string&) { return pdf.string(); };
        app->print.PrintScale = 1.0f;
        app->settings.PageUsage = 1;
        app->settings.BorderMode = 0;
        app->settings.PrintLegendMode = 0;
        app->editing.RangeMode = 0;
        app->document.PrintRange = {};
        // The screen at the zoom the pages are cut at, scrolled home.
        const float kept = SETSCREENZOOMVALUE(0, 1.0f);
        app->Redraw();
        QApplication::processEvents();
        app::DiagramWindow* pane = window().diagramWindow(0);
        const QImage paneImage = pane->grab().toImage();
        {
            app::PrintPreviewWindow preview(*app, &window());
            const bool loaded = preview.Load();
            EXPECT_TRUE(loaded) << name;
            if (!loaded) return {};
            preview.show();
            QApplication::processEvents();
            EXPECT_FLOAT_EQ(app->print.PrintScale, 1.0f) << "the diagram is larger than the pages allow at 1:1";
            preview.findChild<QAction*>(QStringLiteral("mnuPagesSelectAll"))->trigger();
            // The first page's cells as the screen shows them.
            const RUNGCORE_RECT cells = app::PageCellBlock(preview.layout(), 1, 1);
            screen = paneImage.copy(QRect(QPoint(cells.Left, cells.Top), QPoint(cells.Right, cells.Bottom)) &
                                    paneImage.rect());
            EXPECT_EQ(preview.PrintSelected(), 0);
            pages_ = preview.layout().TotalRows * preview.layout().TotalCols;
        }
        SETSCREENZOOMVALUE(0, kept);
        EXPECT_TRUE(fs::exists(pdf));
        const fs::path prefix = testOutputFolder() / ("print_" + name);
        const int rc = QProcess::execute(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                          QString::fromStdString(pdf.string()),
                                          QString::fromStdString(prefix.string())});
        if (rc != 0) {
            pdftoppmMissing_ = true;
            return {};
        }
        // pdftoppm numbers the pages with as many digits as the last needs.
        std::vector<QImage> pictures;
        const int digits = static_cast<int>(std::to_string(pages_).size());
        for (int32_t n = 1; n <= pages_; ++n) {
            const QString file = QString::fromStdString(prefix.string()) +
                                 QStringLiteral("-%1.png").arg(n, digits, 10, QLatin1Char('0'));
            pictures.emplace_back(file);
        }
        return pictures;
    }

    // The printed first page against the screen's drawing of its cells.
    void expectPrintedLikeScreen(const std::string& name) {
        QImage screen;
        const std::vector<QImage> pages = printAllPages(name, screen);
        if (pdftoppmMissing_) GTEST_SKIP() << "pdftoppm is not installed";
        if (pages.empty()) return;
        for (const QImage& page : pages) EXPECT_FALSE(page.isNull()) << name;
        ASSERT_FALSE(pages.front().isNull());
        const QRect printedInk = inkBox(pages.front()), screenInk = inkBox(screen);
        ASSERT_FALSE(printedInk.isEmpty()) << name << ": an empty page";
        ASSERT_FALSE(screenInk.isEmpty()) << name << ": nothing on the screen";
        const QImage printed = pages.front().copy(printedInk);
        const QImage shown = screen.copy(screenInk);
        saveImage(shown, "print_" + name + "_screen");
        saveImage(printed, "print_" + name + "_printed");
        // One drawing at one size: laid on each other, nearly all the
        // printed ink falls on the screen's, and most of the screen's on the
        // printed (the screen adds the boxes that stand for rung numbers and
        // contact locations, which print as numbers).
        const InkMask printedInkMask(printed), shownInkMask(shown);
        const QPoint shift = bestShift(printedInkMask, shownInkMask, 30);
        const double printedOnScreen = inkCovered(printedInkMask, shownInkMask, shift, 1);
        const double screenOnPrinted = inkCovered(shownInkMask, printedInkMask, -shift, 1);
        EXPECT_GT(printedOnScreen, 0.9) << name << " shifted by " << shift.x() << "," << shift.y();
        EXPECT_GT(screenOnPrinted, 0.7) << name << " shifted by " << shift.x() << "," << shift.y();
    }

    int32_t pages_ = 0;
    bool pdftoppmMissing_ = false;
};

TEST_F(PrintDiagramsTest, ACircuitBuiltHerePrintsAsTheScreenShowsIt) {
    const std::string path = buildStartStopFile();
    startShown();
    open(path);
    expectPrintedLikeScreen("built_startstop");
}

// Every diagram shipped in the data folder's "Examples" folder.
TEST_F(PrintDiagramsTest, EveryExampleDiagramPrintsAsTheScreenShowsIt) {
    const fs::path examples = qv::dataFolder() / "Examples";
    std::vector<fs::path> files;
    if (fs::is_directory(examples))
        for (const auto& entry : fs::directory_iterator(examples))
            if (entry.path().extension() == ".lad") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no example diagrams in " << examples;
    startShown();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        open(file);
        std::string name = file.stem().string();
        std::replace(name.begin(), name.end(), ' ', '_');
        expectPrintedLikeScreen(name);
    }
}

}  // namespace
}  // namespace qv::test
