// The shipped start/stop circuit printed through the program's own print
// paths (File, Print into a PDF file, and a printer that prints into a file),
// its page turned into pictures at printer resolutions (pdftoppm) and laid
// over the screen's drawing of the same cells at the same size. Lines that
// run through neighbouring cells must meet on paper, and nothing may stand
// beside a line where the screen shows nothing. The pictures stay in the test
// output for a person to look at.

#include <QAction>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/widgets/diagram_window.h"
#include "app/printing/page_layout.h"
#include "app/printing/page_renderer.h"
#include "app/printing/print_loop.h"
#include "app/printing/print_preview_window.h"
#include "app/printing/print_targets.h"
#include "app/printing/printer_services.h"
#include "platform/files/app_folders.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/support/gui_support.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// One byte a pixel; what lies outside reads as `outside`.
struct Plane {
    int width = 0, height = 0;
    uint8_t outside = 0;
    std::vector<uint8_t> bytes;

    uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return outside;
        return bytes[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    Plane transposed() const {
        Plane t{height, width, outside, std::vector<uint8_t>(bytes.size())};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                t.bytes[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = at(x, y);
        return t;
    }
};

// The grey of each pixel (paper outside).
Plane greyOf(const QImage& image) {
    Plane p{image.width(), image.height(), 255, {}};
    p.bytes.reserve(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) p.bytes.push_back(static_cast<uint8_t>(qGray(image.pixel(x, y))));
    return p;
}

// The screen's ink: dark, uncoloured pixels (not its red assignment tags nor
// its light grey background).
Plane inkOf(const QImage& image) {
    Plane p{image.width(), image.height(), 0, {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            p.bytes.push_back(qGray(c) < 170 && std::max({r, g, b}) - std::min({r, g, b}) < 60 ? 1 : 0);
        }
    return p;
}

constexpr int kDark = 128;     // a printed pixel that reads as ink
constexpr int kBlack = 64;     // one that the line covers nearly whole
constexpr int kPaper = 224;    // one that the line leaves nearly white
constexpr int kLineRun = 10;   // screen pixels in a row that make a line, not a letter
constexpr int kAcrossCells = 60;  // longer than a cell: it runs through a cell boundary

// A screen line: row `y`, columns x0..x1.
struct Run {
    int y, x0, x1;
};

std::vector<Run> linesOf(const Plane& ink) {
    std::vector<Run> runs;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width;) {
            if (!ink.at(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (ink.at(end + 1, y)) ++end;
            if (end - x + 1 >= kLineRun) runs.push_back({y, x, end});
            x = end + 1;
        }
    return runs;
}

// Where screen pixel (x, y) lies on the printed picture: from (ox + x u,
// oy + y u) to one unit u further.
struct Mapping {
    double ox = 0, oy = 0, u = 1;
    Mapping transposed() const { return {oy, ox, u}; }
};

// What a check found: the printed pixel and the screen pixel it lies on.
struct Finding {
    int x, y, screenX, screenY;
};

struct Findings {
    std::vector<Finding> breaks, strays;
    int longLines = 0;  // lines through neighbouring cells looked at
};

// The rows of the printed picture that a screen line covers nearly whole
// along columns x0..x1, next to each other about where the line lies; none
// when the line is not there.
std::vector<int> coreRows(const Plane& printed, const Mapping& m, const Run& run, int x0, int x1) {
    const auto covered = [&](int y) {
        int black = 0;
        for (int x = x0; x <= x1; ++x) black += printed.at(x, y) < kBlack ? 1 : 0;
        return black * 10 >= (x1 - x0 + 1) * 9;
    };
    const int middle = static_cast<int>(std::floor(m.oy + (run.y + 0.5) * m.u));
    const int reach = static_cast<int>(std::ceil(1.5 * m.u));
    // The covered row nearest to the middle, then its neighbours.
    for (int d = 0; d <= reach; ++d)
        for (int y : {middle - d, middle + d}) {
            if (!covered(y)) continue;
            int top = y, bottom = y;
            while (covered(top - 1)) --top;
            while (covered(bottom + 1)) ++bottom;
            std::vector<int> rows;
            for (int r = top; r <= bottom; ++r) rows.push_back(r);
            return rows;
        }
    return {};
}

// The screen's lines along rows, laid on the printed picture: a line that
// runs through neighbouring cells is dark in every column along it, and in
// the rows just beside a line the paper stays white wherever the screen
// shows nothing beside it.
void checkRows(const Plane& screen, const Plane& printed, const Mapping& m, bool transposed, Findings& found) {
    const auto finding = [&](int x, int y, const Run& run) {
        const int sx = static_cast<int>(std::floor((x - m.ox) / m.u));
        return transposed ? Finding{y, x, run.y, sx} : Finding{x, y, sx, run.y};
    };
    const int half = static_cast<int>(std::ceil(m.u / 2));
    for (const Run& run : linesOf(screen)) {
        const int x0 = static_cast<int>(std::ceil(m.ox + run.x0 * m.u)) + 1;
        const int x1 = static_cast<int>(std::floor(m.ox + (run.x1 + 1) * m.u)) - 2;
        if (x1 < x0) continue;
        // Its rows, found away from its ends, which may meet other things
        // or stop a unit short (a line at the edge of the diagram).
        const std::vector<int> rows = coreRows(printed, m, run, x0 + static_cast<int>(m.u), x1 - static_cast<int>(m.u));
        if (rows.empty()) {
            found.breaks.push_back(finding(x0, static_cast<int>(m.oy + run.y * m.u), run));
            continue;
        }
        if (run.x1 - run.x0 + 1 >= kAcrossCells) {
            ++found.longLines;
            // Away from its ends, which meet other things.
            const int inner0 = static_cast<int>(std::ceil(m.ox + (run.x0 + 2) * m.u));
            const int inner1 = static_cast<int>(std::floor(m.ox + (run.x1 - 1) * m.u));
            for (int x = inner0; x <= inner1; ++x)
                for (int y : rows)
                    if (printed.at(x, y) >= kDark) {
                        found.breaks.push_back(finding(x, y, run));
                        break;
                    }
        }
        // The first row past the line may hold the line's own soft edge;
        // the next ones, within half a unit and on the screen's next row,
        // are paper unless the screen shows something there.
        const int below = std::max(rows.back() + 2, static_cast<int>(std::ceil(m.oy + (run.y + 1) * m.u)));
        const int belowEnd = std::min(rows.back() + 2 + half, static_cast<int>(std::floor(m.oy + (run.y + 2) * m.u)));
        const int above = std::min(rows.front() - 2, static_cast<int>(std::floor(m.oy + run.y * m.u)) - 1);
        const int aboveEnd = std::max(rows.front() - 2 - half, static_cast<int>(std::ceil(m.oy + (run.y - 1) * m.u)) - 1);
        for (int x = x0; x <= x1; ++x) {
            const int sx = static_cast<int>(std::floor((x - m.ox) / m.u));
            const auto screenShows = [&](int dy) {
                return screen.at(sx - 1, run.y + dy) || screen.at(sx, run.y + dy) || screen.at(sx + 1, run.y + dy);
            };
            if (!screenShows(1))
                for (int y = below; y < belowEnd; ++y)
                    if (printed.at(x, y) < kPaper) {
                        found.strays.push_back(finding(x, y, run));
                        break;
                    }
            if (!screenShows(-1))
                for (int y = above; y > aboveEnd; --y)
                    if (printed.at(x, y) < kPaper) {
                        found.strays.push_back(finding(x, y, run));
                        break;
                    }
        }
    }
}

// The placing of the screen's lines on the printed picture that lays most
// of their pixels on printed ink, searched around `guess`.
Mapping bestMapping(const Plane& screen, const Plane& printed, Mapping guess) {
    std::vector<QPoint> linePixels;
    for (const Run& run : linesOf(screen))
        for (int x = run.x0; x <= run.x1; ++x) linePixels.emplace_back(x, run.y);
    const Plane screenT = screen.transposed();
    for (const Run& run : linesOf(screenT))
        for (int y = run.x0; y <= run.x1; ++y) linePixels.emplace_back(run.y, y);
    const int reach = static_cast<int>(std::ceil(3 * guess.u));
    Mapping best = guess;
    int64_t bestMet = -1;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const double ox = guess.ox + dx, oy = guess.oy + dy;
            int64_t met = 0;
            for (const QPoint& p : linePixels)
                met += printed.at(static_cast<int>(ox + (p.x() + 0.5) * guess.u),
                                  static_cast<int>(oy + (p.y() + 0.5) * guess.u)) < kDark
                           ? 1
                           : 0;
            if (met > bestMet) {
                bestMet = met;
                best = {ox, oy, guess.u};
            }
        }
    return best;
}

QRect inkBox(const Plane& plane, bool screenInk) {
    int left = plane.width, top = plane.height, right = -1, bottom = -1;
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            if (screenInk ? plane.at(x, y) != 0 : plane.at(x, y) < kDark) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

std::string describe(const std::vector<Finding>& list) {
    std::ostringstream out;
    for (size_t i = 0; i < list.size() && i < 8; ++i)
        out << " (" << list[i].x << "," << list[i].y << " on screen pixel " << list[i].screenX << ","
            << list[i].screenY << ")";
    if (list.size() > 8) out << " ...";
    return out.str();
}

class PrintResolutionTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // A page at 600 dpi is larger than the process-wide limit that the
        // program's picture loader sets once it has read any picture.
        allocationLimit_ = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(0);
    }
    void TearDown() override {
        QImageReader::setAllocationLimit(allocationLimit_);
        RunTest::TearDown();
    }

    // The shipped example open as the File menu opens it, shown as its
    // first preset without the reference boxes at zoom 1, printing at scale
    // 1 without pauses; the screen's drawing of the first page's cells.
    QImage openExample() {
        EXPECT_TRUE(start());
        window().resize(1280, 800);
        window().show();
        QApplication::processEvents();
        app->print.ScreenDpi = 96;
        app->print.FirstPagePause = 0;
        app->print.NextPagePause = 0;
        app->print.PrintScale = 1.0f;
        app->settings.PageUsage = 1;
        app->settings.BorderMode = 0;
        app->settings.PrintLegendMode = 0;
        app->editing.RangeMode = 0;
        app->document.PrintRange = {};
        const fs::path file = qv::dataFolder() / "Examples" / "Motor_Start_Stop.lad";
        EXPECT_EQ(app->files.openDiagramFile(*app, file.string()), 0) << file;
        app::ApplyDisplaySetting(*app, 1, 1, 1);
        RESETGLBDISPLAYOUTLINES();
        SETSCREENZOOMVALUE(0, 1.0f);
        app->Redraw();
        QApplication::processEvents();
        const QImage pane = window().diagramWindow(0)->grab().toImage();
        app::PrintPreviewWindow preview(*app, &window());
        EXPECT_TRUE(preview.Load());
        const RUNGCORE_RECT cells = app::PageCellBlock(preview.layout(), 1, 1);
        return pane.copy(QRect(QPoint(cells.Left, cells.Top), QPoint(cells.Right, cells.Bottom)) & pane.rect());
    }

    // Every page printed from the preview into `pdf`: as File, Print does
    // without a printer (into a PDF file of the user's choice), or through
    // the printer's own target (a printer that prints into a file).
    void print(const fs::path& pdf, bool throughPrinter) {
        fs::remove(pdf);
        app->print.FilesOnly = true;
        app->print.ChoosePdfFile = [pdf](QWidget*, const std::string&) { return pdf.string(); };
        app::PrintPreviewWindow preview(*app, &window());
        ASSERT_TRUE(preview.Load());
        preview.show();
        QApplication::processEvents();
        ASSERT_FLOAT_EQ(app->print.PrintScale, 1.0f) << "the circuit is larger than a page at 1:1";
        preview.findChild<QAction*>(QStringLiteral("mnuPagesSelectAll"))->trigger();
        if (throughPrinter) {
            QPrinter& printer = app::CurrentPrinter(*app);
            const QPrinter::OutputFormat format = printer.outputFormat();
            const QString outputFile = printer.outputFileName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            const auto target = app::MakePrinterTarget(printer);
            EXPECT_EQ(app::PrintSelectedPages(*app, preview.layout(), *target, {}), 0);
            printer.setOutputFileName(outputFile);
            printer.setOutputFormat(format);
        } else {
            EXPECT_EQ(preview.PrintSelected(), 0);
        }
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
    }

    // The first page of `pdf` at `dpi`, cut to the ink that it shows at 96
    // dpi and a margin; its place on the page in `origin`. Nothing when
    // pdftoppm is missing.
    std::optional<QImage> render(const fs::path& pdf, int dpi, QPoint& origin) {
        const std::string prefix = (testOutputFolder() / (pdf.stem().string() + "_")).string();
        const auto run = [&](int resolution, const QStringList& cut, const std::string& name) -> std::optional<QImage> {
            QStringList args{QStringLiteral("-r"), QString::number(resolution), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1")};
            args << cut << QString::fromStdString(pdf.string()) << QString::fromStdString(prefix + name);
            if (QProcess::execute(QStringLiteral("pdftoppm"), args) != 0) return std::nullopt;
            QImage image(QString::fromStdString(prefix + name + ".png"));
            if (image.isNull()) return std::nullopt;
            return image;
        };
        const std::optional<QImage> page96 = run(96, {}, "96dpi");
        if (!page96) return std::nullopt;
        const QRect ink = inkBox(greyOf(*page96), false);
        if (ink.isEmpty()) return std::nullopt;
        const double f = dpi / 96.0;
        origin = QPoint(static_cast<int>(std::floor((ink.left() - 8) * f)), static_cast<int>(std::floor((ink.top() - 8) * f)));
        const int w = static_cast<int>(std::ceil((ink.width() + 16) * f)), h = static_cast<int>(std::ceil((ink.height() + 16) * f));
        return run(dpi,
                   {QStringLiteral("-x"), QString::number(origin.x()), QStringLiteral("-y"), QString::number(origin.y()),
                    QStringLiteral("-W"), QString::number(w), QStringLiteral("-H"), QString::number(h)},
                   std::to_string(dpi) + "dpi");
    }

    // The printed page at `dpi` against the screen's drawing.
    void expectLinesAsOnScreen(const QImage& screenImage, const fs::path& pdf, int dpi) {
        SCOPED_TRACE(pdf.filename().string() + " at " + std::to_string(dpi) + " dpi");
        QPoint origin;
        const std::optional<QImage> picture = render(pdf, dpi, origin);
        if (!picture) {
            pdftoppmMissing_ = true;
            return;
        }
        const Plane screen = inkOf(screenImage);
        const Plane printed = greyOf(*picture);
        const double u = dpi / 96.0;
        // A first placing from the corners of the ink, then the best one
        // near it for the lines.
        const QRect screenInk = inkBox(screen, true), printedInk = inkBox(printed, false);
        ASSERT_FALSE(screenInk.isEmpty());
        ASSERT_FALSE(printedInk.isEmpty()) << "an empty page";
        const Mapping m = bestMapping(
            screen, printed, {printedInk.left() - screenInk.left() * u, printedInk.top() - screenInk.top() * u, u});
        Findings found;
        checkRows(screen, printed, m, false, found);
        checkRows(screen.transposed(), printed.transposed(), m.transposed(), true, found);
        EXPECT_GT(found.longLines, 3) << "no lines through neighbouring cells were found";
        EXPECT_TRUE(found.breaks.empty()) << found.breaks.size() << " breaks in the lines:" << describe(found.breaks);
        EXPECT_TRUE(found.strays.empty()) << found.strays.size() << " dots beside the lines where the screen shows none:"
                                          << describe(found.strays);
    }

    bool pdftoppmMissing_ = false;

private:
    int allocationLimit_ = 0;
};

TEST_F(PrintResolutionTest, LinesThroughNeighbouringCellsMeetOnPaperAndNothingStandsBesideThem) {
    const QImage screen = openExample();
    saveImage(screen, "print_resolution_screen");
    const fs::path viaFile = testOutputFolder() / "print_resolution_file.pdf";
    const fs::path viaPrinter = testOutputFolder() / "print_resolution_printer.pdf";
    print(viaFile, false);
    print(viaPrinter, true);
    for (const fs::path& pdf : {viaFile, viaPrinter})
        for (int dpi : {300, 600, 150}) expectLinesAsOnScreen(screen, pdf, dpi);
    if (pdftoppmMissing_) GTEST_SKIP() << "pdftoppm is not installed";
}

}  // namespace
}  // namespace qv::test
