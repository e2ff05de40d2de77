#pragma once

// How the main power switch shows the power state: its picture and tool
// tip, and the colour of the indicator above it.

#include <QString>
#include <cstdint>

class QLabel;

namespace qv::app {

// The switch's tool tip for a power state.
QString PowerSwitchToolTip(int32_t state);

// The indicator's palette index: on and off take light red and light green
// (swapped by the indicator type), tripped yellow, disabled grey, any other
// state black.
int32_t PowerStateColourIndex(int32_t state, int32_t indicatorType);

// Puts the state's picture (by label type) and tool tip on the switch.
void ShowPowerSwitchState(QLabel& image, int32_t labelType, int32_t state);
// Paints the indicator in the state's colour.
void ShowPowerStateColor(QLabel& indicator, int32_t indicatorType, int32_t state);

}  // namespace qv::app
