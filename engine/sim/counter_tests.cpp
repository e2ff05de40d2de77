// Counters count rising edges of their count input and trip at their
// preset (Property1), operating every contact; the reset input clears them,
// resetting when its power is removed (Value1 0) or when it is applied
// (Value1 1). The count lives in the run element; a preset of 0 disables
// the counter.

#include <cmath>

#include "engine/rungcore/sim_devices.h"
#include "engine/rungcore/sim_display.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/device_test.h"
#include "engine/sim/relay_codes.h"

namespace {

using namespace rungcore::sim;

// The seen bits hold each input's level from the last pass. An edge is a difference between such a
// bit and the input now, so a held input counts once.
constexpr int32_t kBitCountSeen = 0;  // count input, or count-up input
constexpr int32_t kBitResetSeen = 11;
constexpr int32_t kBitTripped = 13;
constexpr int32_t kBitCountDownSeen = 14;
// These are the pending contact steps for both keys: bits 1, 3, 5 and 7 make 170 and ask for every
// activate step. The deactivate set below is bits 2, 4, 6 and 8, or 340.
constexpr int32_t kActivateAllBits = (1 << 1) | (1 << 3) | (1 << 5) | (1 << 7);
constexpr int32_t kDeactivateAllBits = (1 << 2) | (1 << 4) | (1 << 6) | (1 << 8);

// Built afresh for each test of a counter. What must last between passes lies behind the
// references: the latches in the cell's Status and the count in the run element.
struct Counter {
    DeviceView& view;
    TestResult& result;
    int32_t resetType;
    bool countDown;  // standard counters: the box shows preset minus count
    bool resetIn;

    float preset() const { return view.cell.Property1; }
    float& count() { return view.run.StartTime; }
    // Counting happens only while the reset input does not hold the
    // counter reset.
    bool resetActive() const { return (resetIn ? 1 : 0) + resetType != 1; }

    // Rounds to the nearest whole number before the cast, which alone would cut 2.9 down to 2.
    void show(float value) {
        SHOWCOUNTERCOUNTVALUE(view.rung, view.layer, view.col,
                              static_cast<int32_t>(std::nearbyint(value)), 0);
    }

    // Leaves Status to the caller, which must write it first. A count-down box goes back to
    // showing its preset, though the count itself is 0 in both directions.
    void reset() {
        view.sound(1);
        view.log(log_event::kCounterReset);
        count() = 0.0f;
        show(countDown ? preset() : 0.0f);
        view.cell.Frame = 0;
        view.repaint();
        result.change();
    }

    void trip() {
        view.log(log_event::kCounterTripped);
        // The bits are added, not assigned, so the input latches survive the trip.
        view.cell.Status |= (1 << kBitTripped) | kActivateAllBits;
        view.cell.Frame = 1;
        view.repaint();
        result.change();
    }

    // The reset input's rows; true when one applied.
    bool resetRows(bool countSeenUp, bool countSeenDown) {
        // Comparing the latch with the input gives the edge, and the reset type decides which edge
        // resets: falling for type 0, rising for type 1. The opposite edge only updates latches.
        const bool seen = view.bit(kBitResetSeen);
        if (resetType == 0 && seen && !resetIn) {
            view.log(log_event::kResetDeEnergized);
            view.cell.Status = relay_status::kDeactivateAll;
            reset();
        } else if (resetType == 0 && !seen && resetIn) {
            view.log(log_event::kResetEnergized);
            markSeen(countSeenUp, countSeenDown);
        } else if (resetType == 1 && seen && !resetIn) {
            view.log(log_event::kResetDeEnergized);
            view.clearBit(kBitResetSeen);
        } else if (resetType == 1 && !seen && resetIn) {
            view.log(log_event::kResetEnergized);
            // Assigning replaces the whole word, tripped bit and latches included, so it must come
            // before markSeen, whose bits it would otherwise wipe.
            view.cell.Status = relay_status::kDeactivateAll;
            markSeen(countSeenUp, countSeenDown);
            reset();
        } else {
            return false;
        }
        return true;
    }

    // Count inputs that are already on are latched together with the reset, so they do not look
    // like new edges on the next pass.
    void markSeen(bool countSeenUp, bool countSeenDown) {
        view.setBit(kBitResetSeen);
        if (countSeenUp) view.setBit(kBitCountSeen);
        if (countSeenDown) view.setBit(kBitCountDownSeen);
    }
};

// At most one row applies per pass: a reset row returns early, and the count input is looked at
// only when none did.
void testStandardCounter(DeviceView& view, TestResult& result) {
    if (view.cell.Property1 == 0.0f) return;
    const PatternValues values = patternValuesOf(view.cell);
    Counter counter{view, result, values.value1, values.value2 != 0, view.terminalsPowered(1, 6)};
    const bool countIn = view.terminalsPowered(5, 6);
    if (counter.resetRows(countIn, false)) return;
    if (!view.bit(kBitCountSeen) && countIn) {
        view.log(counter.countDown ? log_event::kCountDownEnergized : log_event::kCountUpEnergized);
        // With type 0 the sum is 1 only while the reset input is on, with type 1 only while it is
        // off; those are the states that allow counting. Once tripped, the count stays at the
        // preset until a reset.
        if (!counter.resetActive() && !view.bit(kBitTripped)) {
            view.sound(1);
            counter.count() += 1.0f;
            if (counter.countDown) {
                view.log(log_event::kCountingDown);
                // The stored count goes up in both directions. With a preset of 5, the third pulse
                // stores 3 and shows 2.
                counter.show(counter.preset() - counter.count());
            } else {
                view.log(log_event::kCountingUp);
                counter.show(counter.count());
            }
            if (counter.count() == counter.preset()) counter.trip();
        }
        // Latched even when the edge was not counted, so an input held on through a reset does not
        // count later.
        view.setBit(kBitCountSeen);
    } else if (view.bit(kBitCountSeen) && !countIn) {
        view.log(log_event::kDeEnergized);
        view.clearBit(kBitCountSeen);
    }
}

// Here the count itself goes both ways, so the box shows it directly and a reset shows 0.
void testUpDownCounter(DeviceView& view, TestResult& result) {
    if (view.cell.Property1 == 0.0f) return;
    const PatternValues values = patternValuesOf(view.cell);
    Counter counter{view, result, values.value1, false, view.terminalsPowered(1, 6)};
    const bool upIn = view.terminalsPowered(2, 6);
    const bool downIn = view.terminalsPowered(5, 6);
    if (counter.resetRows(upIn, downIn)) return;
    if (!view.bit(kBitCountSeen) && upIn) {
        view.log(log_event::kCountUpEnergized);
        // An up edge is ignored while the down input is latched, and a down edge while the up
        // input is, yet both are still marked seen.
        if (!counter.resetActive() && !view.bit(kBitCountDownSeen) && !view.bit(kBitTripped)) {
            view.sound(1);
            view.log(log_event::kCountingUp);
            counter.count() += 1.0f;
            counter.show(counter.count());
            if (counter.count() == counter.preset()) counter.trip();
        }
        view.setBit(kBitCountSeen);
    } else if (!view.bit(kBitCountDownSeen) && downIn) {
        view.log(log_event::kCountDownEnergized);
        // The count stops at 0. Being tripped does not block counting down, since that is how the
        // counter leaves its preset.
        if (!counter.resetActive() && !view.bit(kBitCountSeen) && counter.count() > 0.0f) {
            view.sound(1);
            view.log(log_event::kCountingDown);
            counter.count() -= 1.0f;
            counter.show(counter.count());
            // True just as the count steps off the preset: with a preset of 5, going from 5 to 4
            // releases the contacts, and going on to 3 does nothing more.
            if (counter.count() == counter.preset() - 1.0f) {
                view.clearBit(kBitTripped);
                view.cell.Status |= kDeactivateAllBits;
                view.cell.Frame = 0;
                view.repaint();
                result.change();
            }
        }
        view.setBit(kBitCountDownSeen);
    } else if (view.bit(kBitCountSeen) && !upIn) {
        view.log(log_event::kCountUpDeEnergized);
        view.clearBit(kBitCountSeen);
    } else if (view.bit(kBitCountDownSeen) && !downIn) {
        view.log(log_event::kCountDownDeEnergized);
        view.clearBit(kBitCountDownSeen);
    }
}

}  // namespace

RUNGCORE_API int32_t TESTSTANDARDCOUNTERS(void) {
    return testEach(kStandardCounterRunArray, testStandardCounter);
}

// Up is read at terminals 2 and 6 and down at 5 and 6, where a standard counter has its single
// count input.
RUNGCORE_API int32_t TESTUPDOWNCOUNTERS(void) {
    return testEach(kUpDownCounterRunArray, testUpDownCounter);
}
