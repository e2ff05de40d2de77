/*
 * Draws the shipped symbols with the engine, checks the pixels and saves the pictures for viewing.
 * SetUp loads the class table, the palette and the first colour scheme into the engine before
 * anything is drawn, and keeps the scheme's background colour. Each test fills a Canvas with that
 * colour, draws on it through the device context and reads it back as an image. A pixel counts as
 * drawn when it differs from the background, so the fill and the comparison must use the same
 * colour.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <string>

#include "app/core/util/color_schemes.h"
#include "app/core/util/fixed_text.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/data/shipped_data.h"
#include "tests/data/shipped_library.h"
#include "tests/support/gui_support.h"

using namespace qv::app;
using qv::test::readShippedLibrary;
using qv::test::shippedData;
using qv::test::ShippedSymbol;

namespace {

// Red is in the low byte: 0x0000FF at index 12 is bright red. SetUp hands each colour to the
// engine under its index here.
constexpr int32_t kStandard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// A bitmap selected into a device context, both released at the end.
class Canvas {
public:
    // The Canvas owns both handles and releases them itself, so it is passed on by reference.
    Canvas(int32_t width, int32_t height)
        : bitmap_(qv::gfx::createBitmap(width, height)), dc_(qv::gfx::createDc()) {
        qv::gfx::selectBitmap(dc_, bitmap_);
    }
    ~Canvas() {
        // The bitmap is taken out of the context before either of them is deleted.
        qv::gfx::selectBitmap(dc_, 0);
        qv::gfx::deleteObject(dc_);
        qv::gfx::deleteObject(bitmap_);
    }
    int32_t dc() const { return dc_; }
    // This is the image behind the context, so what the engine draws through dc() shows up here,
    // and filling it prepares the ground for the engine.
    QImage& image() { return *qv::gfx::dcImage(dc_); }

private:
    int32_t bitmap_, dc_;
};

class SymbolSheet : public ::testing::Test {
protected:
    void SetUp() override {
        qv::test::ensureGuiApplication();
        ASSERT_TRUE(qv::test::loadShippedClassTable());
        for (int i = 0; i < 16; ++i) SETDLLQBCOLORS(i, kStandard[i]);
        SCHEMEINFO scheme{};
        ASSERT_EQ(ReadColorScheme(shippedData("Quellorvane Schemes.dat"), 1, scheme), 0);
        SETDLLSCHEMEINFO(0, &scheme);
        // Slot 29 is the scheme's background.
        background = scheme.Slot[29];
    }
    void draw(Canvas& canvas, const ShippedSymbol& s, int frame, int x, int y, float zoom) {
        const std::vector<SYMBOLDRAW_PACKED> items = s.items(frame);
        // Element 0 of the items is unused, so the range runs from 1 to size - 1: five objects
        // make six elements and are drawn as 1 to 5.
        DRAWSYMBOLFROMDATA(canvas.dc(), 1, items.data(), 1, static_cast<int32_t>(items.size()) - 1, x, y, 0, 1, 0, 0,
                           zoom);
    }
    static bool drawn(const QImage& image, int x, int y, int32_t background) {
        return qv::test::colourAt(image, x, y) != background;
    }
    // Every symbol, every frame, at zoom 1.0 and then 0.5, a row each.
    void sheet(const char* library, const char* picture, int rowHeight, int top) {
        const auto symbols = readShippedLibrary(library);
        ASSERT_FALSE(symbols.empty());
        constexpr int kNames = 190, kPitch = 44, kHalfPitch = 26;
        // Room for the names, eight frames at full size and eight at half size: 190 + 352 + 208 +
        // 20 = 770 pixels. The half-size pictures start at 190 + 352 + 10 = 552.
        const int width = kNames + 8 * kPitch + 8 * kHalfPitch + 20;
        Canvas canvas(width, static_cast<int>(symbols.size()) * rowHeight + 10);
        // The scheme colour has red in the low byte and qRgb takes red first, so the bytes are
        // taken apart from the low end.
        const QRgb back = qRgb(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
        canvas.image().fill(back);
        for (size_t n = 0; n < symbols.size(); ++n) {
            const ShippedSymbol& s = symbols[n];
            SCOPED_TRACE(s.entry.Name);
            // y is the top of the symbol's box; the top pixels above it belong to the same row and
            // leave room for parts that rise out of the box.
            const int y = static_cast<int>(n) * rowHeight + top;
            const int frames = GETCLASSMAXFRAMES(s.entry.Class);
            for (int f = 1; f <= frames; ++f) {
                const int x = kNames + (f - 1) * kPitch;
                draw(canvas, s, f, x, y, 1.0f);
                draw(canvas, s, f, kNames + 8 * kPitch + 10 + (f - 1) * kHalfPitch, y + 8, 0.5f);
                int inked = 0;
                // The scan covers exactly this row's height, so ink in the rows above and below is
                // not counted. Across, it runs from -2 to 33, and the next frame's scan starts at
                // 44 - 2 = 42, so neighbouring frames do not count for each other either.
                for (int dy = -top; dy < rowHeight - top; ++dy)
                    for (int dx = -2; dx <= 33; ++dx) inked += drawn(canvas.image(), x + dx, y + dy, background);
                EXPECT_GT(inked, 0) << "frame " << f << " draws nothing";
            }
        }
        // The names are painted only after all the ink has been counted, so their text cannot pass
        // for a drawn symbol.
        QPainter painter(&canvas.image());
        QFont font("Liberation Sans");
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (size_t n = 0; n < symbols.size(); ++n) {
            const ShippedSymbol& s = symbols[n];
            painter.drawText(QRect(4, static_cast<int>(n) * rowHeight + top, kNames - 8, 31),
                             Qt::AlignVCenter | Qt::AlignLeft,
                             QString::fromStdString(TrimBlanks(s.entry.Name) + " (" + std::to_string(s.entry.Class) + ")"));
        }
        // Painting has to be finished before the image is saved.
        painter.end();
        qv::test::saveImage(canvas.image(), picture);
    }
    int32_t background = 0;
};

TEST_F(SymbolSheet, EverySymbolOfTheStandardLibraryInEveryFrame) {
    // A row of 44 holds the 31 pixels of the box with 6 above it and 7 below.
    sheet("STANDARD.SLB", "symbol_sheet_standard_library", 44, 6);
}

// These symbols reach far out of their box: the transformers start 30 pixels above its top and end
// 60 below it. Rows of 120 with 44 above the box cover -44 to 75 and take that in.
TEST_F(SymbolSheet, EverySymbolOfTheSystemLibrary) { sheet("SYS_LIB._SL", "symbol_sheet_system_library", 120, 44); }

TEST_F(SymbolSheet, TransformersReachTheFixedPointsOfTheirLinesAndJumpers) {
    struct Kind {
        int symbol;          // in the system library
        // Each flag tells whether the picture must have ink at the matching point.
        bool primaryTap, secondaryTap, dual;
    };
    const Kind kinds[] = {{2, true, true, false}, {3, false, true, false}, {4, false, true, true},
                          {5, false, false, false}, {6, false, false, true}};
    const auto symbols = readShippedLibrary("SYS_LIB._SL");
    ASSERT_GE(symbols.size(), 7u);
    constexpr int kX = 50, kY = 50;  // the middle symbol box's corner
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.symbol);
        Canvas canvas(140, 160);
        canvas.image().fill(qRgb(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF));
        // The table counts symbols from 1 and the list from 0.
        draw(canvas, symbols[static_cast<size_t>(k.symbol - 1)], 1, kX, kY, 1.0f);
        const QImage& image = canvas.image();
        // Where the primary and secondary lines start and their spots are filled.
        for (auto [x, y] : {std::pair{0, -30}, {0, 60}, {30, -30}, {30, 60}})
            EXPECT_TRUE(drawn(image, kX + x, kY + y, background)) << x << "," << y;
        // Comparing with the flag checks both ways: a tap must show where the kind has one and
        // leave the background bare where it has none. The primary tap lies at the box's left
        // edge, at (50, 65), and the secondary at its right edge, at (80, 65).
        EXPECT_EQ(drawn(image, kX, kY + 15, background), k.primaryTap);
        EXPECT_EQ(drawn(image, kX + 30, kY + 15, background), k.secondaryTap);
        // The jumpers of a dual primary land one pixel left of the box.
        EXPECT_EQ(drawn(image, kX - 1, kY + 4, background), k.dual);
        EXPECT_EQ(drawn(image, kX - 1, kY + 26, background), k.dual);
        // The label places stay clear.
        for (int y = -39; y <= 72; ++y) EXPECT_FALSE(drawn(image, kX - 3, kY + y, background)) << y;
        qv::test::saveImage(image, "transformer_" + std::to_string(k.symbol));
    }
}

}  // namespace
