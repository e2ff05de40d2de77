/*
 * Gives a device test its working view of one device. The constructor binds the run element and
 * its cell and copies the power flags of the cell's test points once; the power questions are
 * answered from that copy, so a flood during the test does not show until a new view is made.
 * Status, picture frame and delay state are instead written straight through to the cell and run
 * element.
 */
#include "engine/sim/device_test.h"

#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/power_sources.h"
#include "engine/sim/sim_clock.h"
#include "engine/sim/sound_out.h"

namespace rungcore::sim {

DeviceView::DeviceView(CircuitRun& runElement, LADINDEX_PACKED& cellRecord, int32_t element)
    : run(runElement), cell(cellRecord), rung(runElement.Rung), layer(runElement.Layer),
      col(runElement.Col), index(element) {
    GETPOWERFLOWFLAGS(rung, layer, col, flags);
}

int32_t DeviceView::terminal(int32_t k) const {
    if (k < 1 || k > 6) return 0;
    // The pointer is 1-based: with TestPointPtr[0] = 3, terminal 1 reads flags[2]. A pointer
    // outside 1..6 reads as no power.
    const int32_t pointer = cell.TestPointPtr[k - 1];
    return pointer >= 1 && pointer <= 6 ? flags[pointer - 1] : 0;
}

bool DeviceView::faulty() const {
    return cell.Defective == DEFECT_OPEN || cell.Defective == DEFECT_SHORTED;
}

bool DeviceView::powered(int32_t flagA, int32_t flagB) const {
    return !faulty() && twoPointPower(flags[flagA], flags[flagB]) != 0;
}

bool DeviceView::terminalsPowered(int32_t a, int32_t b) const {
    return !faulty() && twoPointPower(terminal(a), terminal(b)) != 0;
}

void DeviceView::log(int32_t event, bool withTimes) const {
    ADDLINETOLOG(cell.DescriptionPtr, event, 0, withTimes ? 1 : 0, -1.0f);
}

void DeviceView::repaint() const { REPAINTTESTSPOTSINALLWINDOWS(rung, layer, col, 1, 1); }

namespace {

// No remaining-delay text reads as a negative number.
constexpr float kNothingShown = -1.0f;

}  // namespace

void DeviceView::eraseBox() {
    ERASERUNNINGSTATUSBOX(rung, layer, col);
    run.RemainingShown = kNothingShown;
}

void DeviceView::release(int32_t status, bool eraseStatusBox, TestResult& result) {
    // Replaces the whole status word, so the energised bit 0 and timing bit 9 stay set only if the
    // caller passes them in.
    cell.Status = status;
    if (eraseStatusBox) eraseBox();
    cell.Frame = 0;
    repaint();
    result.change();
}

void DeviceView::redrawFaults() const { UPDATEALLACTIVESYMBOLSTATUS(); }

void DeviceView::startTiming() {
    run.StartTime = now();
    run.RemainingShown = kNothingShown;
}

bool DeviceView::runOut(float delay, float& remaining) const {
    return delayRunOut(now(), run.StartTime, delay, remaining);
}

void DeviceView::showRemaining(float remaining, int32_t colour) {
    // On a zero return the old value is kept, and the next call is compared with that.
    if (SHOWREMAININGDELAY(rung, layer, col, remaining, run.RemainingShown, colour) != 0)
        run.RemainingShown = remaining;
}

void DeviceView::sound(int32_t number) const {
    if (soundsEnabled()) startSound(cell.SoundEffectIndex, number, 0);
}

}  // namespace rungcore::sim
