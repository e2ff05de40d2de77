#pragma once

#include <cstdint>

namespace rungcore::sim {

// The re-flood over the flow map's currents (area_graph.h): the full
// recomputation's steps run over currents instead of map points, and only
// the points whose bits changed written to FLOWMAPTEST. True when
// FLOWMAPTEST now holds exactly what the full recomputation gives; false
// when the fast way cannot tell (the map reshaped or written as a whole,
// FLOWMAPTEST written by anything else, a crossing that changed or a flood
// starting on one), and the caller must recompute in full.
bool fastReflood();

// Tells the fast re-flood that the full recomputation just ran.
void fullRefloodDone();

// FLOWMAPTESTMODIFIED := FLOWMAPTEST by copying only the points the fast
// re-floods changed since the last copy; false when that is not known and
// the whole array must be copied.
bool syncChangedPoints();

// Tells the fast re-flood that FLOWMAPTESTMODIFIED was copied whole.
void fullSyncDone();

}  // namespace rungcore::sim
