/*
 * Turns a symbol's drawing step from its design grid into window pixels. The cell's layer and
 * rotation bits choose one of eight turns, which is applied to the step's points on the grid; only
 * then are they scaled by the zoom and moved to the box corner. ROTATEDRAWDATA offers the same
 * result in the packed record format.
 */
#include "engine/render/step_placement.h"

#include <utility>

#include "engine/render/rounding.h"
#include "engine/rungcore/render_symbols.h"

namespace rungcore::render {
namespace {

constexpr int32_t kArc = 7;

// The Clockwise flips join a quarter turn and a mirror in one step: with last 31, (2, 5) turns
// clockwise to (26, 2), and ClockwiseFlipV then gives (26, 29).
enum class Turn { None, Clockwise, CounterClockwise, HalfTurn, ClockwiseFlipV, ClockwiseFlipH, FlipV, FlipH };

// Rotated bit 1 keeps the design; otherwise the first of bits 0, 2, 3 decides.
Turn turnFor(int32_t layer, int32_t rotated) {
    // Designs lie horizontally, so on layer 0 even a cell without rotation bits gets a quarter
    // turn. With bits 0 and 2 both set, bit 0 wins.
    const bool vertical = layer == 0;
    if (rotated & 0x01) return vertical ? Turn::CounterClockwise : Turn::HalfTurn;
    if (rotated & 0x04) return vertical ? Turn::ClockwiseFlipV : Turn::FlipV;
    if (rotated & 0x08) return vertical ? Turn::ClockwiseFlipH : Turn::FlipH;
    return vertical ? Turn::Clockwise : Turn::None;
}

// The conversion library's quarter turns (ROTATEPOINTCW, ROTATEPOINTCCW)
// and flips (FLIPPOINTV, FLIPPOINTH) on the square grid 0..last, written out
// here because they run for every point of every symbol drawn.
void turnPoint(int32_t& x, int32_t& y, Turn turn, int32_t last) {
    // Both old values are kept because x is overwritten before y is computed from it.
    const int32_t x0 = x, y0 = y;
    switch (turn) {
        case Turn::None: break;
        case Turn::Clockwise: x = last - y0, y = x0; break;
        case Turn::CounterClockwise: x = y0, y = last - x0; break;
        case Turn::HalfTurn: x = last - x0, y = last - y0; break;
        case Turn::ClockwiseFlipV: x = last - y0, y = last - x0; break;
        case Turn::ClockwiseFlipH: x = y0, y = x0; break;
        case Turn::FlipV: y = last - y0; break;
        case Turn::FlipH: x = last - x0; break;
    }
}

bool flips(Turn turn) {
    return turn == Turn::ClockwiseFlipV || turn == Turn::ClockwiseFlipH || turn == Turn::FlipV ||
           turn == Turn::FlipH;
}

}  // namespace

PlacedStep placeStep(int32_t layer, const SYMBOLDRAW_PACKED& step, int32_t x, int32_t y,
                     int32_t rotated, bool neverTurn, int32_t gridSize, float zoom) {
    PlacedStep out;
    out.type = step.Type;
    out.displayBits = step.DisplayBits;
    out.color1 = step.Color1;
    out.color2 = step.Color2;
    const int16_t xs[4] = {step.X1, step.X2, step.X3, step.X4};
    const int16_t ys[4] = {step.Y1, step.Y2, step.Y3, step.Y4};
    for (int i = 0; i < 4; ++i) {
        out.x[i] = xs[i];
        out.y[i] = ys[i];
    }
    const bool isArc = step.Type == kArc;
    // Only an arc has four points. For other types the last two pairs stay as stored, since they
    // may hold something else: a text step's Y3 is handed to the text drawing unscaled.
    const int32_t points = isArc ? 4 : 2;
    if (!neverTurn && !(rotated & 0x02)) {
        const Turn turn = turnFor(layer, rotated);
        // A grid of 32 has points 0 to 31, so mirroring sends 0 to 31.
        for (int i = 0; i < points; ++i) turnPoint(out.x[i], out.y[i], turn, gridSize - 1);
        // A mirrored arc runs the other way round between the same rays.
        if (isArc && flips(turn)) {
            std::swap(out.x[2], out.x[3]);
            std::swap(out.y[2], out.y[3]);
        }
    }
    // The placed coordinate is rounded as a whole: x 101 plus 7.5 gives 108.
    for (int i = 0; i < points; ++i) {
        // Halves go to the even number, so the result depends on whether x is odd: x 100 plus 7.5
        // gives 108 too. Code that reuses placed steps must keep that parity.
        out.x[i] = roundEven(x + static_cast<double>(zoom) * out.x[i]);
        out.y[i] = roundEven(y + static_cast<double>(zoom) * out.y[i]);
    }
    return out;
}

}  // namespace rungcore::render

RUNGCORE_API void ROTATEDRAWDATA(int32_t layer, SYMBOLDRAW_PACKED* out,
                                 const SYMBOLDRAW_PACKED* step, int32_t x, int32_t y,
                                 int32_t rotated, int32_t neverTurn, int32_t gridSize, float zoom) {
    if (!out || !step) return;
    // The step is placed before `out` is written, so both pointers may name the same record.
    const rungcore::render::PlacedStep placed =
        rungcore::render::placeStep(layer, *step, x, y, rotated, neverTurn != 0, gridSize, zoom);
    *out = *step;
    // The copy above keeps type, bits and colours. Coordinates are narrowed to 16 bits, so placed
    // values must fit that range.
    out->X1 = static_cast<int16_t>(placed.x[0]);
    out->Y1 = static_cast<int16_t>(placed.y[0]);
    out->X2 = static_cast<int16_t>(placed.x[1]);
    out->Y2 = static_cast<int16_t>(placed.y[1]);
    out->X3 = static_cast<int16_t>(placed.x[2]);
    out->Y3 = static_cast<int16_t>(placed.y[2]);
    out->X4 = static_cast<int16_t>(placed.x[3]);
    out->Y4 = static_cast<int16_t>(placed.y[3]);
}
