#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <cstring>

#include "tests/engine/render/annotated_diagram.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/temp_folder.h"

using namespace qv::test;

namespace {

constexpr int32_t kBlack = 0x000000;  // standard colour 0
constexpr int32_t kWhite = 0xFFFFFF;

class PrintPasses : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SETGLBDISPLAYGRIDLAYER(1);
    }

    int32_t at(TestBitmap& b, int32_t x, int32_t y) { return b.at(x, y); }
};

TEST_F(PrintPasses, PlainLineIncludesBothEnds) {
    TestBitmap bitmap(100, 100);
    const SYMBOLSIZE s{31, 10, 10, 15};
    const RUNGCORE_RECT b{20, 20, 50, 50};
    DRAWPLINE(bitmap.dc, &s, 1, &b, 4, 0);
    EXPECT_EQ(bitmap.at(20, 35), colours::kStandard[4]);
    EXPECT_EQ(bitmap.at(50, 35), colours::kStandard[4]);
    EXPECT_EQ(bitmap.at(51, 35), kWhite);
    DRAWPLINE(bitmap.dc, &s, 0, &b, 2, 0);
    EXPECT_EQ(bitmap.at(35, 20), colours::kStandard[2]);
    EXPECT_EQ(bitmap.at(35, 50), colours::kStandard[2]);
}

TEST_F(PrintPasses, DashedLinesRunFourOnFourOff) {
    TestBitmap bitmap(100, 60);
    const SYMBOLSIZE s{31, 40, 10, 15};
    const RUNGCORE_RECT b{20, 10, 50, 40};
    DRAWPRBSOLIDCONNECTINGLINE(bitmap.dc, &s, 1, &b, 0, 2, 1, 0);
    std::string row;
    for (int32_t x = 50; x <= 91; ++x) row += bitmap.at(x, 25) == kBlack ? '#' : '.';
    EXPECT_EQ(row, "####....####....####....####....####....#.");
}

TEST_F(PrintPasses, ShortenedLinesStopTheCentreOffsetShort) {
    TestBitmap bitmap(160, 100);
    // A centre offset of 20: a shortened line ends 21 pixels before the
    // grid point, whatever the size.
    const SYMBOLSIZE s{41, 30, 30, 20};
    const RUNGCORE_RECT b{60, 20, 100, 60};
    DRAWPRBCONNECTINGLINE(bitmap.dc, &s, 1, &b, 0, 0, 0x09, 1);
    EXPECT_EQ(bitmap.at(100, 40), kBlack);
    EXPECT_EQ(bitmap.at(110, 40), kBlack);  // R + HL + e - (C + 1)
    EXPECT_EQ(bitmap.at(111, 40), kWhite);
    bitmap.image().fill(Qt::white);
    DRAWPLTCONNECTINGLINE(bitmap.dc, &s, 1, &b, 0, 0, 0x01, 1);
    EXPECT_EQ(bitmap.at(59, 40), kBlack);
    EXPECT_EQ(bitmap.at(30, 40), kBlack);  // L - HL - e + 1
    EXPECT_EQ(bitmap.at(29, 40), kWhite);
    bitmap.image().fill(Qt::white);
    DRAWPLTCONNECTINGLINE(bitmap.dc, &s, 1, &b, 0, 0, 0x08, 1);  // no line present
    EXPECT_EQ(countColour(bitmap.image(), kBlack), 0);
}

class PrintPage : public AnnotatedDiagram {
protected:
    // One page as the print code draws it: every pass onto the device.
    void printPage(int32_t hDC, int32_t width, int32_t height) {
        const RUNGCORE_RECT clip{0, 0, width, height};
        const PAGECELLRANGE cells{1, 7, 1, 6};
        DISPLAYPDRAWSYMBOLS(hDC, 0, &clip, &cells, &cells, 0, 0, 0, 1);
        DISPLAYPDRAWXFMRCONNECTINGLINES(hDC, &cells, &cells, 0, 0, 0, 1);
        const int32_t noOutlines = 0;
        DISPLAYDRAWDESCRIPTIONTEXT(hDC, 0, &clip, &noOutlines, 1, 7, 1, 6, 0, 0, 1, 1.0f);
        DISPLAYDRAWWIREIDTEXT(hDC, 0, &clip, 0, 1, 7, 1, 6, 0, 0, 1, 1.0f);
        DISPLAYDRAWTERMINALIDTEXT(hDC, 0, &clip, 0, 1, 7, 1, 6, 0, 0, 1, 1.0f);
        DISPLAYDRAWXOVERS(hDC, 0, 1, 7, 1, 6, 0, 0, 0, &clip, 1);
    }
};

TEST_F(PrintPage, OntoAnImage) {
    buildDiagram();
    SETGLBDISPLAYOUTLINES();  // editing aids never print
    TestBitmap page(600, 520);
    printPage(page.dc, 600, 520);
    saveImage(page.image(), "render_print_page");
    QImage& image = page.image();
    EXPECT_GT(countColour(image, kBlack), 200);                 // lines in standard colour 0
    EXPECT_GT(countColour(image, colours::palette(12)), 50);   // symbols in scheme 1
    EXPECT_GT(countColour(image, 0x0000A0), 20);               // transformer lines and labels
    EXPECT_GT(countColour(image, colours::palette(4)), 10);    // the description
    EXPECT_GT(countColour(image, colours::palette(2)), 5);     // the terminal id
    EXPECT_EQ(countColour(image, colours::kLine), 0);          // nothing in screen colours
    EXPECT_EQ(countColour(image, colours::kEmptyBox), 0);
    // The dashed plain line: 4 on, 4 off along its centre.
    const RUNGCORE_RECT dashed = box(1, 1, 3);
    std::string row;
    for (int32_t x = dashed.Left; x < dashed.Left + 16; ++x)
        row += page.at(x, dashed.Top + 15) == kBlack ? '#' : '.';
    EXPECT_EQ(row, "####....####....");
}

TEST_F(PrintPage, OntoAPdfPage) {
    buildDiagram();
    TempFolder folder;
    const QString path = QString::fromStdString((folder.path() / "print_page.pdf").string());
    {
        QPdfWriter writer(path);
        writer.setResolution(96);
        writer.setTitle("Print passes");
        QPainter painter(&writer);
        const int32_t surface = qv::gfx::createPainterSurface(&painter, 794, 1123);
        const int32_t dc = qv::gfx::createDc();
        qv::gfx::selectBitmap(dc, surface);
        printPage(dc, 794, 1123);
        qv::gfx::deleteObject(dc);
        qv::gfx::deleteObject(surface);
        painter.end();
    }
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GT(bytes.size(), 2000);
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // Kept beside the pictures for people to open.
    const char* out = std::getenv("QV_TEST_OUTPUT_DIR");
    if (out) {
        QFile::remove(QString(out) + "/render_print_page.pdf");
        EXPECT_TRUE(QFile::copy(path, QString(out) + "/render_print_page.pdf"));
    }
}

TEST_F(PrintPage, PrintRulesOfTheCellPass) {
    buildDiagram();
    TestBitmap page(600, 520);
    const RUNGCORE_RECT clip{0, 0, 600, 520};
    // A disabled plain line prints in standard colour 0 with the power off.
    SETLADINDEXENABLED(1, 1, 3, 0);
    const PAGECELLRANGE cells{1, 7, 1, 6};
    DISPLAYPDRAWSYMBOLS(page.dc, 0, &clip, &cells, &cells, 0, 0, 0, 1);
    const RUNGCORE_RECT plain = box(1, 1, 3);
    EXPECT_EQ(page.at(plain.Left + 1, plain.Top + 15), kBlack);
    // The rung number prints though the power is off.
    const RUNGCORE_RECT number = box(1, 1, 1);
    EXPECT_GT(countColour(page.image(), kBlack, number.Left - 8, number.Top, number.Right, number.Bottom), 10);
    // A range with its end before its start prints nothing.
    page.image().fill(Qt::white);
    const PAGECELLRANGE none{3, 2, 1, 6};
    DISPLAYPDRAWSYMBOLS(page.dc, 0, &clip, &none, &none, 0, 0, 0, 1);
    DISPLAYPDRAWXFMRCONNECTINGLINES(page.dc, &none, &none, 0, 0, 0, 1);
    EXPECT_EQ(countColour(page.image(), kWhite), 600 * 520);
}

// A power point prints as the screen shows it: the steps of its symbol that
// are not hidden in print, and its id inside; running, its box alone.
TEST_F(PrintPage, PowerPointsPrintTheirSymbolAndId) {
    buildDiagram();
    SIZEPOWERPOINTARRAY(1);
    setPowerPoint(1, 1, 1, 3, 0, 1);
    SYMBOLDRAW screenOnly = step(2, 0, 15, 30, 15, colours::kStandard[9]);
    screenOnly.DisplayBits = 4;
    loadSymbol(1, 11, 45, {step(3, 0, 0, 30, 30, colours::kStandard[12]), screenOnly});
    placeCell(3, 0, 1, 1);
    TestBitmap page(600, 520);
    const RUNGCORE_RECT clip{0, 0, 600, 520};
    const PAGECELLRANGE cells{1, 7, 1, 6};
    DISPLAYPDRAWSYMBOLS(page.dc, 0, &clip, &cells, &cells, 0, 0, 0, 1);
    saveImage(page.image(), "render_print_power_point");
    const RUNGCORE_RECT b = box(3, 0, 1);
    const auto inside = [&](int32_t colour) {
        return countColour(page.image(), colour, b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1);
    };
    EXPECT_EQ(page.at(b.Left, b.Top + 10), colours::palette(12)) << "the box";
    EXPECT_EQ(page.at(b.Right, b.Top + 10), colours::palette(12));
    EXPECT_GT(inside(0x0000A0), 5) << "the id in the print scheme's colour";
    EXPECT_EQ(countColour(page.image(), colours::palette(9)), 0) << "a step hidden in print";
    // Running: the box in the colour of its power (none flows here: black).
    page.image().fill(Qt::white);
    SETGLBPOWERSWITCH(1);
    DISPLAYPDRAWSYMBOLS(page.dc, 0, &clip, &cells, &cells, 0, 0, 1, 1);
    SETGLBPOWERSWITCH(0);
    EXPECT_EQ(page.at(b.Left, b.Top + 10), kBlack);
    EXPECT_EQ(inside(0x0000A0), 0);
}

}  // namespace
