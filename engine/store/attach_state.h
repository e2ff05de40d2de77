#pragma once

namespace rungcore::store {

// Sets every value that exists before any diagram: the arrays that are
// dimensioned at attach, the window defaults, the crossover settings.
void initializeAttachState();

}  // namespace rungcore::store
