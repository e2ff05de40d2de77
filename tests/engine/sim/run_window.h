#pragma once

// Window 0 of a running diagram: the test colour scheme, the geometry at
// zoom 1.0 (symbols 31 pixels, lines 10, centre 15) and a registered back
// buffer with a screen, so the run's repaints draw where a test can look.

#include <QImage>
#include <memory>
#include <string>

#include "tests/engine/render/render_fixture.h"
#include "tests/engine/sim/run_geometry.h"

namespace simtest {

class RunWindow {
public:
    RunWindow(int32_t width, int32_t height, int32_t lineColour = qv::test::colours::kLine) {
        qv::test::ensureGuiApplication();
        for (int32_t i = 0; i < 16; ++i) SETDLLQBCOLORS(i, qv::test::colours::kStandard[i]);
        buffer_ = std::make_unique<qv::test::TestBitmap>(width, height);
        screen_ = std::make_unique<qv::test::TestBitmap>(width, height);
        setRunWindowGeometry(buffer_->record(), screen_->dc, width, height, lineColour);
    }

    qv::test::TestBitmap& buffer() { return *buffer_; }

    // The symbol box of a cell in window 0.
    static RUNGCORE_RECT symbolBox(int32_t rung, int32_t layer, int32_t col) {
        DISPLAY d{};
        GETDLLDISPLAYSTRUCTURE(&d, 0);
        SYMBOLSIZE size{};
        GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
        RUNGCORE_RECT box{};
        GETSYMBOLBOXXY(&d, &size, rung, layer, col, &box, 0, 0);
        return box;
    }

    // Redraws the whole window (DISPLAYSCREEN) over what the run's repaints
    // left and gives how the two pictures differ; both are saved under
    // `name`.
    struct Difference {
        int pixels = 0, firstX = -1, firstY = -1;
    };
    Difference fullRedraw(const std::string& name) {
        const QImage repainted = buffer().image().copy();
        DISPLAYSCREEN(0, 0, nullptr);
        const QImage redrawn = buffer().image().copy();
        Difference d;
        for (int y = 0; y < redrawn.height(); ++y)
            for (int x = 0; x < redrawn.width(); ++x)
                if (repainted.pixel(x, y) != redrawn.pixel(x, y) && d.pixels++ == 0) d.firstX = x, d.firstY = y;
        qv::test::saveImage(repainted, name + "_repainted");
        qv::test::saveImage(redrawn, name + "_redrawn");
        return d;
    }

private:
    std::unique_ptr<qv::test::TestBitmap> buffer_, screen_;
};

}  // namespace simtest
