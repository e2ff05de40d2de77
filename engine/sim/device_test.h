#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/sim/run_arrays.h"
#include "engine/store/diagram_store.h"

namespace rungcore::sim {

// The result of a device test over its run array: 1 as soon as a device
// changed, else 2 while one is still timing or waiting, else 0.
class TestResult {
public:
    void change() { value_ = 1; }
    void busy() {
        if (value_ == 0) value_ = 2;
    }
    int32_t value() const { return value_; }

private:
    int32_t value_ = 0;
};

// One device of a run array during a test: its cell, its run element and
// the power at its six test points, with the steps the tests share.
class DeviceView {
public:
    DeviceView(CircuitRun& run, LADINDEX_PACKED& cell, int32_t index);

    CircuitRun& run;
    LADINDEX_PACKED& cell;
    int32_t rung, layer, col;
    int32_t index;  // the element's index in its run array
    int32_t flags[6];

    // Status bits.
    bool bit(int32_t n) const { return ((static_cast<uint32_t>(cell.Status) >> n) & 1u) != 0; }
    void setBit(int32_t n) { cell.Status = static_cast<int32_t>(static_cast<uint32_t>(cell.Status) | (1u << n)); }
    void clearBit(int32_t n) {
        cell.Status = static_cast<int32_t>(static_cast<uint32_t>(cell.Status) & ~(1u << n));
    }
    bool energized() const { return bit(0); }
    bool timing() const { return bit(9); }

    // The power at the symbol's own terminal k (1..6), through its
    // test-point pointer.
    int32_t terminal(int32_t k) const;
    // An open or shorted device sees no power at any input.
    bool faulty() const;
    // Two physical flags (0-based) of one supply, and the device sound.
    bool powered(int32_t flagA, int32_t flagB) const;
    // Two terminals of one supply, and the device sound.
    bool terminalsPowered(int32_t a, int32_t b) const;
    // The line ends (flags 5 and 6) of one supply, and the device sound.
    bool lineEndsPowered() const { return powered(4, 5); }

    void log(int32_t event, bool withTimes = true) const;
    void repaint() const;
    // Erasing the box or starting a delay forgets the text last shown, so
    // the next delay's first text is drawn even when it reads the same.
    void eraseBox();
    void redrawFaults() const;
    void startTiming();
    // The delay since StartTime has run out; remaining receives what is
    // left.
    bool runOut(float delay, float& remaining) const;
    void showRemaining(float remaining, int32_t colour);
    void sound(int32_t number) const;
    // Drops the relay back to its rest picture with the given pending
    // contact steps, its status box erased when asked, and counts a change.
    void release(int32_t status, bool eraseStatusBox, TestResult& result);
};

// Runs test(view, result) for every element of the run array whose cell
// exists.
template <class F>
int32_t testEach(int32_t array, F&& test) {
    TestResult result;
    RunList* list = runArray(array);
    if (!list) return 0;
    for (int32_t i = 1; i <= list->upperBound(); ++i) {
        CircuitRun& run = *list->at(i);
        LADINDEX_PACKED* cell = store::diagram().cells.at(run.Rung, run.Layer, run.Col);
        if (!cell) continue;
        DeviceView view(run, *cell, i);
        test(view, result);
    }
    return result.value();
}

}  // namespace rungcore::sim
