#pragma once

#include "engine/store/diagram_image.h"

namespace rungcore::store {

// Replaces the engine's diagram by a completely read image: every array of
// the file, the windows' geometry, the unzoomed text formats, the diagram
// size and the crossover styles. The formats of windows 0 and 1 stay, but
// for the font repairs of window 0.
void installDiagram(DiagramImage& image);

// The channels of a loaded diagram: all cleared, then each channel with a
// sound stored again, not loaded.
void installSoundChannels(const SoundChannelSet& channels);

}  // namespace rungcore::store
