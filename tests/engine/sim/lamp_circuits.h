#pragma once

// Devices each in a circuit of its own with a lamp behind it, on a ladder
// of kLampCircuitWidth columns, and the pixels of a device as drawn on its
// 0..30 grid at full size.

#include "tests/engine/sim/diagram_builder.h"
#include "tests/engine/sim/run_window.h"

namespace simtest {

constexpr int32_t kLampCircuitWidth = 4;

struct LampCircuit {
    Cell device, lamp;
    // Rungs the circuit takes.
    int32_t rungs() const { return device.layer == 1 ? 1 : 2; }
};

// Horizontal (layer 1): rung r runs L1 - the device - the lamp - two lines
// - L2. Vertical (layer 0): rung r runs L1 - two lines, from whose end the
// device leads down to rung r + 1, which runs on through the lamp and a
// line to L2. Both symbols show in their own colours.
inline LampCircuit placeLampCircuit(Ladder& ladder, int32_t rung, int32_t layer, int32_t device,
                                    int32_t lamp) {
    LampCircuit c;
    if (layer == 1) {
        c = {{rung, 1, 1}, {rung, 1, 2}};
        ladder.lines(rung, 3, kLampCircuitWidth);
    } else {
        c = {{rung + 1, 0, 3}, {rung + 1, 1, 3}};
        ladder.lines(rung, 1, 2);
        ladder.line({rung + 1, 1, 4});
    }
    ladder.place(c.device, device);
    ladder.place(c.lamp, lamp);
    for (const Cell& at : {c.device, c.lamp}) SETLADINDEXENABLED(at.rung, at.layer, at.col, 1);
    return c;
}

// A switch turned to its operated picture or back, as a click in the run
// turns it; false when that shorted a supply.
inline bool turnSwitch(const Cell& at, bool operated) {
    if (operated) SYMBOLNEXTFRAME(at.rung, at.layer, at.col);
    else SYMBOLPREVIOUSFRAME(at.rung, at.layer, at.col);
    UPDATESYMBOLBYLOCATION(at.rung, at.layer, at.col);
    return CONTACTSTATECHANGED(at.rung, at.layer, at.col) == 0;
}

// The pixel at (x, y) of a symbol drawn horizontally on its 0..30 grid, at
// full size: in a vertical cell the symbol is turned a quarter clockwise.
inline int32_t gridPixel(RunWindow& window, const Cell& at, int32_t x, int32_t y) {
    const RUNGCORE_RECT box = RunWindow::symbolBox(at.rung, at.layer, at.col);
    return at.layer == 1 ? window.buffer().at(box.Left + x, box.Top + y)
                         : window.buffer().at(box.Left + 30 - y, box.Top + x);
}

// Pixels of a colour in a part of the grid.
inline int32_t gridCount(RunWindow& window, const Cell& at, int32_t colour, int32_t x1, int32_t y1,
                         int32_t x2, int32_t y2) {
    int32_t n = 0;
    for (int32_t y = y1; y <= y2; ++y)
        for (int32_t x = x1; x <= x2; ++x) n += gridPixel(window, at, x, y) == colour ? 1 : 0;
    return n;
}

}  // namespace simtest
