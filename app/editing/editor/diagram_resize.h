#pragma once

// Changing the number of rungs and columns of the open diagram while every
// cell and crossover inside the kept area stays where it was.

#include <cstdint>
#include <functional>

namespace qv::app {

class AppContext;

// Re-dimensions the engine's cell and crossover arrays from oldRungs x
// oldCols to rungs x columns and puts back the cells (both layers) and
// crossovers of the area both sizes share. The cell records keep their
// text, symbol and assignment pointers, so the lists they point into stay
// valid. `progress` gets the percentage after every cell copied.
void ResizeCellArrays(int32_t oldRungs, int32_t oldCols, int32_t rungs, int32_t columns,
                      const std::function<void(int32_t percent)>& progress);

// The whole resize of the open diagram, with the status window, the new
// size handed to the engine and the panes laid out and redrawn. The caller
// has checked that no used cell or drawing object lies outside.
void ResizeDiagram(AppContext& app, int32_t rungs, int32_t columns);

}  // namespace qv::app
