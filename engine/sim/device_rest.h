#pragma once

// Where a run starts from: every device at rest, whatever the diagram
// brought. A diagram saved after a run by an earlier build holds that run's
// state (a coil's status word, an alternating relay's lock, a load's time of
// its last switching), and a run from there would log a coil as de-energised
// at its start or never pull in one that has power.

#include "engine/rungcore/records.h"

namespace rungcore::sim {

// Whether a run writes the cell's Property1 and Property2: the times of the
// last switching of a load or motor (elsewhere they hold delays, presets and
// what power-on computes).
bool runWritesTimes(const LADINDEX_PACKED& cell);

// Puts the device a cell holds at rest: its status word and picture, an
// alternating relay's lock and position (its own setting stays), a load's or
// motor's times. Cells without a device are left alone.
void bringDeviceToRest(LADINDEX_PACKED& cell);

// The remaining delays last shown for the switches of loads and motors,
// kept in their assignment entries.
void bringSwitchDelaysToRest();

}  // namespace rungcore::sim
