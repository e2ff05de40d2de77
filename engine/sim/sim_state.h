#pragma once

namespace rungcore::sim {

// Puts every value of the simulation back to what it is when the library
// is attached: empty maps and run arrays, an empty paused log, the power
// switch off, the simulation pass unarmed, sounds off.
void resetSimulationState();

}  // namespace rungcore::sim
