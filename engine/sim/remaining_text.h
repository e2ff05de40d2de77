#pragma once

#include <string>

namespace rungcore::sim {

// A remaining delay as its status box shows it, with the mask that the
// remaining value `chooser` picks: below 1 two decimals without a leading
// zero and without a trailing zero (".5", ".05"), otherwise whole seconds
// ("13").
std::string remainingDelayText(float value, float chooser);

}  // namespace rungcore::sim
