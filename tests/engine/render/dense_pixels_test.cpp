#include <QImage>

#include "tests/engine/render/render_fixture.h"
#include "tests/support/dense_diagram.h"

using namespace qv::test;

// The benchmark's dense diagram drawn at its zooms (and scrolled, clipped
// and varied), each picture held to a hash of its pixels: drawing may get
// faster, it may not change a pixel.
namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1200;

// FNV-1a over the colour of every pixel, row by row.
uint64_t pixelHash(const QImage& image) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (int32_t y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int32_t x = 0; x < image.width(); ++x) {
            const uint32_t rgb = row[x] & 0xFFFFFFu;
            for (int shift = 0; shift < 24; shift += 8) {
                hash ^= (rgb >> shift) & 0xFFu;
                hash *= 0x100000001B3ull;
            }
        }
    }
    return hash;
}

struct Case {
    const char* name;
    int32_t zoomPercent;
    bool wholeScreen;  // DISPLAYSCREEN instead of one DISPLAYDRAW
    bool varied;       // empty cells, missing, shortened, dashed and disabled lines, stubs
    bool outlines;
    bool power;        // drawn while the diagram runs
    bool opaque;       // text on an opaque background
    int32_t xScroll, yScroll;
    RUNGCORE_RECT clip;
    uint64_t hash;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

constexpr RUNGCORE_RECT kWhole{0, 0, kWidth, kHeight};
constexpr RUNGCORE_RECT kPart{101, 57, 1733, 1011};

// The hashes were taken from the drawing code before it was made faster
// (the running and opaque cases with that code too, added later; the
// outline cases again once crossover and text-box outlines joined them); text is
// in the pictures, so they hold for the fonts the build machines have. The
// varied cases were taken again when corner stubs of cells whose box lies
// outside the clip began to be drawn where they reach into it (only such
// stub pixels changed).
const Case kCases[] = {
    {"draw_100", 100, false, false, false, false, false, 0, 0, kWhole, 0x57866f6e1f43aaf9ull},
    {"draw_50", 50, false, false, false, false, false, 0, 0, kWhole, 0x61a43e90827d72caull},
    {"draw_20", 20, false, false, false, false, false, 0, 0, kWhole, 0x26195a5adc521528ull},
    {"screen_100", 100, true, false, false, false, false, 0, 0, kWhole, 0xd1ed4233640ce9fcull},
    {"screen_50", 50, true, false, false, false, false, 0, 0, kWhole, 0x2c958edb2c8e161eull},
    {"screen_20", 20, true, false, false, false, false, 0, 0, kWhole, 0x43d7c02c8870f699ull},
    {"draw_100_scrolled_clipped", 100, false, false, false, false, false, 333, 171, kPart,
     0xbf91ded1fe51ed96ull},
    {"draw_20_scrolled_clipped", 20, false, false, false, false, false, 37, 23, kPart,
     0x65dc287e98770243ull},
    {"varied_100", 100, false, true, false, false, false, 0, 0, kWhole, 0x7076278962b7b66dull},
    {"varied_50_outlines", 50, false, true, true, false, false, 13, 7, kPart,
     0x98a2f94eb8f6ef30ull},
    {"varied_20_outlines", 20, false, true, true, false, false, 0, 0, kWhole,
     0x44f469e0bd7ce71full},
    {"varied_50_opaque", 50, false, true, false, false, true, 0, 0, kWhole, 0x90c9c195a8bae03eull},
    {"varied_100_opaque_clipped", 100, false, true, false, false, true, 333, 171, kPart,
     0xe210b12ce5285a2eull},
    {"running_50", 50, false, false, false, true, false, 0, 0, kWhole, 0x5ea3fe2f4e944c7cull},
    {"running_20_varied", 20, false, true, false, true, false, 37, 23, kPart,
     0xeae8f65f38549994ull},
};

class DensePixels : public RenderTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        dense::loadDiagram();
        registerWindow(0, kWidth, kHeight);
    }

    // Every kind of line and box the cell pass draws, spread over the grid.
    static void vary() {
        for (int32_t r = 1; r <= dense::kRungs; ++r)
            for (int32_t c = 1; c <= dense::kCols; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    LADINDEX cell{};
                    GETLADINDEX(r, l, c, &cell);
                    const int32_t n = r * 7 + c * 3 + l;
                    if (n % 11 == 0) cell.SymbolPtr = 0;
                    if (n % 13 == 0) cell.SymbolPtr = -1;
                    cell.LtLine = n % 5 == 0 ? 0 : (n % 5 == 1 ? 9 : 1);
                    cell.RbLine = n % 6 == 0 ? 0 : (n % 6 == 1 ? 9 : 1);
                    cell.DashedLines = n % 9 == 0 ? 0x3F : (n % 9 == 4 ? 0x10 : 0);
                    cell.LineShortBits = n % 17 == 0 ? 0xFF : (n % 17 == 3 ? 0x05 : 0);
                    cell.Enabled = n % 19 == 0 ? 0 : 1;
                    if (n % 23 == 0) cell.Assignment2Ptr = c;
                    SETLADINDEX(r, l, c, &cell);
                }
        SETRUNGUSAGEARRAY(0, 0);
    }
};

TEST_P(DensePixels, DrawsTheSamePixels) {
    const Case& c = GetParam();
    if (c.varied) vary();
    if (c.outlines) SETGLBDISPLAYOUTLINES();
    if (c.power) SETGLBPOWERSWITCH(1);
    if (c.opaque) {
        qv::gfx::DeviceContext& dc = *qv::gfx::deviceContext(buffer().dc);
        dc.setBackgroundMode(qv::gfx::BackgroundMode::Opaque);
        dc.setBackgroundColour(0x40C040);
    }
    const float zoom = static_cast<float>(c.zoomPercent) / 100.0f;
    SETSCREENZOOMVALUE(0, zoom);
    SETDLLHSCROLLGLOBALS(c.xScroll, 0);
    SETDLLVSCROLLGLOBALS(c.yScroll, 0);
    QImage& image = buffer().image();
    image.fill(0xFF808080u);
    if (c.wholeScreen) {
        DISPLAYSCREEN(0, 0, nullptr);
    } else {
        DISPLAYSTARTSTOP range{};
        GETDISPLAYSTARTEND(0, 0, c.xScroll, c.yScroll, &c.clip, &range, zoom);
        DISPLAYDRAW(buffer().dc, 0, range.RungStart, range.RungEnd, range.ColStart, range.ColEnd,
                    1, &c.clip, c.xScroll, c.yScroll, nullptr, 0, 0, 1);
    }
    saveImage(image, std::string("render_dense_") + c.name);
    EXPECT_GT(countColour(image, 0x202020), 10000);
    const uint64_t hash = pixelHash(image);
    EXPECT_EQ(hash, c.hash) << c.name << ": 0x" << std::hex << hash;
}

INSTANTIATE_TEST_SUITE_P(Cases, DensePixels, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
