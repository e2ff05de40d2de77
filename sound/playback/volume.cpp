/*
 * Turns slider percent into buffer volume and that into linear gain: 50 becomes -1204, then a gain
 * of about 0.25.
 */
#include "sound/playback/volume.h"

#include <algorithm>
#include <cmath>

#include "sound/rungcorese.h"

namespace rungcorese {

int32_t bufferVolumeFromPercent(int32_t percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == 0) return SOUND_VOLUME_SILENT;
    const double level = 4000.0 * std::log10(percent / 100.0);
    return std::max<int32_t>(SOUND_VOLUME_SILENT, static_cast<int32_t>(std::lround(level)));
}

float gainFromBufferVolume(int32_t bufferVolume) {
    bufferVolume = std::clamp<int32_t>(bufferVolume, SOUND_VOLUME_SILENT, SOUND_VOLUME_FULL);
    // The power alone would give 0.00001 here, not true silence.
    if (bufferVolume == SOUND_VOLUME_SILENT) return 0.0f;
    return static_cast<float>(std::pow(10.0, bufferVolume / 2000.0));
}

}  // namespace rungcorese
