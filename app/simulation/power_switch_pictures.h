#pragma once

// The eight pictures of the main power switch: 13 to 16 labelled ON/OFF,
// 17 to 20 labelled I/O, one per power state 0 (off), 1 (on), 2 (tripped)
// and 3 (disabled), each 35 x 32 pixels.

#include <QImage>
#include <cstdint>

namespace qv::app {

inline constexpr int32_t kPowerSwitchPictureWidth = 35;
inline constexpr int32_t kPowerSwitchPictureHeight = 32;

// The picture number of a state: 13 + state for label type 0, else 17 + state.
int32_t PowerSwitchPictureNumber(int32_t labelType, int32_t state);

// The picture drawn for a number 13..20; a null image for any other.
QImage PowerSwitchPicture(int32_t number);

}  // namespace qv::app
