/*
 * Paints the same grid of cells twice, once by a single DISPLAYDRAWSYMBOLS pass and once by
 * DRAWSYMBOL cell by cell, and demands identical results. SetUp spreads three symbols over 6
 * rungs, 9 columns and 2 layers in varied turns and enabled states, so that symbols recur under
 * differing conditions. compare() gives both contexts the same clip, raster operation and
 * background before drawing, then checks the pictures and the state left behind.
 */
#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

// A drawing pass copies each symbol it has already drawn from a recorded
// picture: the pictures must be the ones its steps draw, clipped alike, and
// leave the device context as the steps do.
namespace {

class SymbolStamps : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SETGLBDISPLAYGRIDLAYER(1);
        SYMBOLDRAW arc = step(7, 3, 3, 27, 27, colours::kStandard[9]);
        arc.X3 = 27, arc.Y3 = 15, arc.X4 = 15, arc.Y4 = 3;
        SYMBOLDRAW text = step(10, 2, 2, 28, 28, colours::kStandard[4]);
        text.Y3 = 12;
        text.Color2 = 'C' | ('R' << 8);
        // At 7 points this text uses the other font face than the 12 point text above, so both
        // faces are covered.
        SYMBOLDRAW small = step(10, 0, 20, 30, 30, colours::kStandard[6]);
        small.Y3 = 7;
        small.Color2 = 'K' | ('1' << 8);
        loadSymbol(8, 10, 24,
                   {step(2, 0, 15, 30, 15), step(4, 4, 4, 12, 12, colours::kStandard[1],
                                                 colours::kStandard[2]),
                    step(6, 16, 4, 26, 12, colours::kStandard[3], colours::kStandard[5]), arc,
                    step(9, 4, 18, 26, 28, colours::kStandard[12], colours::kStandard[14]), text,
                    step(1, 29, 1, 0, 0, colours::kStandard[10]), step(2, 30, 0, 0, 30)});
        loadSymbol(9, 7, 7,
                   {step(8, 0, 0, 30, 30, colours::kStandard[13]), step(5, 5, 5, 25, 25), small,
                    step(3, 10, 10, 20, 20, colours::kStandard[11])});
        // A hatched fill follows the surface's origin: drawn step by step.
        loadSymbol(10, 10, 24, {step(4, 2, 2, 28, 28, colours::kStandard[1], -0x0000FF),
                                step(2, 0, 15, 30, 15)});
        setDiagram(6, 9);
        for (int32_t r = 1; r <= 6; ++r)
            for (int32_t c = 1; c <= 9; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    // Spreads symbol, turn and enabled state over the cells by one running number.
                    // Rung 1, column 2, layer 1 gives n = 14: symbol 8 + 2 = 10, 14 / 3 = 4 and so
                    // Rotated 8 (a horizontal flip), and disabled because 14 is a multiple of 7.
                    const int32_t n = r * 9 + c * 2 + l;
                    LADINDEX cell{};
                    cell.SymbolPtr = 8 + n % 3;
                    cell.Rotated = (n / 3) % 5 == 4 ? 8 : (n / 3) % 5;
                    cell.Enabled = n % 7 != 0;
                    SETLADINDEX(r, l, c, &cell);
                }
        SETRUNGUSAGEARRAY(0, 0);
    }

    // The pass into one bitmap, each cell's symbol by itself into the other.
    // With `cut`, a clip through cells on every side.
    void compare(float zoom, bool cut, qv::gfx::RasterOp op, qv::gfx::BackgroundMode mode) {
        // The zoom is set before the boxes are read, since the clip and the cell by cell drawing
        // both depend on them.
        SETSCREENZOOMVALUE(0, zoom);
        const RUNGCORE_RECT from = box(2, 0, 2), to = box(5, 1, 7);
        const RUNGCORE_RECT clip = cut ? RUNGCORE_RECT{from.Left + 3, from.Top + 2, to.Right - 3,
                                                       to.Bottom - 2}
                                       : RUNGCORE_RECT{0, 0, 700, 500};
        TestBitmap pass(700, 500), steps(700, 500);
        const qv::gfx::Rect region{clip.Left, clip.Top, clip.Right, clip.Bottom};
        for (const int32_t dc : {pass.dc, steps.dc}) {
            qv::gfx::DeviceContext& context = *qv::gfx::deviceContext(dc);
            context.setClip(&region);
            context.setRasterOp(op);
            context.setBackgroundMode(mode);
            context.setBackgroundColour(0x40C040);
        }
        DISPLAYDRAWSYMBOLS(pass.dc, 0, &clip, 1, 6, 1, 9, 0, 0, zoom);
        for (int32_t r = 1; r <= 6; ++r)
            for (int32_t c = 1; c <= 9; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    const RUNGCORE_RECT b = box(r, l, c);
                    // Cells wholly outside the clip are skipped here, and the loops run in rung,
                    // column, layer order. The position and text colour compared at the end are
                    // those left by the last drawing, so which cells are drawn, and in what order,
                    // matters even where the pixels agree.
                    const bool meets = std::max(b.Left, clip.Left) < std::min(b.Right, clip.Right) &&
                                       std::max(b.Top, clip.Top) < std::min(b.Bottom, clip.Bottom);
                    if (meets) DRAWSYMBOL(steps.dc, r, l, c, &b, 0, 0, zoom);
                }
        // More than 200 pixels must differ from the background, or two empty pictures would count
        // as a match.
        EXPECT_LT(countColour(pass.image(), colours::kBackground), 700 * 500 - 200) << zoom;
        EXPECT_TRUE(pass.image() == steps.image()) << zoom;
        const qv::gfx::DeviceContext& a = *qv::gfx::deviceContext(pass.dc);
        const qv::gfx::DeviceContext& b = *qv::gfx::deviceContext(steps.dc);
        EXPECT_EQ(a.position().x, b.position().x) << zoom;
        EXPECT_EQ(a.position().y, b.position().y) << zoom;
        EXPECT_EQ(a.textColour(), b.textColour()) << zoom;
    }
};

TEST_F(SymbolStamps, CopiedSymbolsAreTheirSteps) {
    // Half zoom is the hard case for copying: halves round to even on the final coordinate, so an
    // offset of 7.5 spans 8 pixels from origin 100 but 7 from origin 101. The same symbol can
    // therefore differ by a pixel from cell to cell.
    for (const float zoom : {1.0f, 0.5f, 0.2f, 0.7f})
        for (const bool cut : {false, true})
            compare(zoom, cut, qv::gfx::RasterOp::Copy, qv::gfx::BackgroundMode::Transparent);
}

TEST_F(SymbolStamps, OpaqueTextBackgroundsToo) {
    // In opaque mode text also paints the background colour behind its characters, so a copied
    // symbol must bring those pixels along.
    compare(1.0f, true, qv::gfx::RasterOp::Copy, qv::gfx::BackgroundMode::Opaque);
    compare(0.5f, false, qv::gfx::RasterOp::Copy, qv::gfx::BackgroundMode::Opaque);
}

TEST_F(SymbolStamps, OtherRasterOperationsDrawStepByStep) {
    // With Xor and Invert the result depends on the pixels already there, so copying a finished
    // picture would not give what the steps give.
    compare(1.0f, false, qv::gfx::RasterOp::Xor, qv::gfx::BackgroundMode::Transparent);
    compare(0.5f, true, qv::gfx::RasterOp::Invert, qv::gfx::BackgroundMode::Transparent);
}

}  // namespace
