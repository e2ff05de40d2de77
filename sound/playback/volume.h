#pragma once

#include <cstdint>

namespace rungcorese {

// Slider percent to buffer volume (hundredths of a decibel, -10000..0). The
// gain follows the square of the slider, which sounds even across its range.
int32_t bufferVolumeFromPercent(int32_t percent);

// Buffer volume to linear gain: 10^(volume / 2000); -10000 is silence.
float gainFromBufferVolume(int32_t bufferVolume);

}  // namespace rungcorese
