#pragma once

// The main power switch (PowerSwitchState): 0 off (design), 1 on, 2 main
// breaker tripped, 3 disabled. A change between 0, 1 and 2 plays the main
// breaker's sounds while the sound switch is on; changes to or from 3 play
// nothing.

#include "engine/rungcore/api.h"

RUNGCORE_API void SETGLBPOWERSWITCH(int32_t state);
RUNGCORE_API int32_t GETGLBPOWERSWITCH(void);

/* Saves what the diagram keeps of the fields a run changes (Frame, Defective,
   Status, BitProperty of every cell of the used area: rungs 1..B, columns
   1..C, both layers; Property1 and Property2 of loads and motors; the
   RemainingShown of every assignment entry) for the end of the run, then
   puts every device at rest for the run, whatever the diagram brought: the
   status word and picture of each relay, counter, load and motor, an
   alternating relay's locks and position, a load's or motor's times, the
   remaining delays last shown. */
RUNGCORE_API void SETLADINDEXRESETVALUES(void);
/* Puts the saved fields back, except into cells covered by a multi-cell
   symbol (SymbolPtr -4), and drops the copy. Nothing without one. */
RUNGCORE_API void RESETLADINDEXRESETVALUES(void);
/* After a trip: FLOWMAPTEST rebuilt to show only the paths of the shorted
   power points that carry the short. */
RUNGCORE_API void HIGHLIGHTSHORTEDAREA(void);
