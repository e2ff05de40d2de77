/*
 * Puts a diagram read completely into staging in place of the engine's live one, then stores its
 * sound channels. Neither function reports failure, so whatever can still refuse a file has to run
 * on the image beforehand.
 */
#include "engine/store/diagram_install.h"

#include <cstring>

#include "engine/store/window_state.h"

namespace rungcore::store {

void installDiagram(DiagramImage& image) {
    DiagramStore& live = diagram();
    // The used-area table is the program's to rebuild after a load.
    image.store.rungUsage = std::move(live.rungUsage);
    // The arrays are moved, not copied: afterwards the image's store no longer holds the diagram,
    // while its parts are still whole and read below.
    live = std::move(image.store);

    WindowState& state = windows();
    const DiagramFileParts& parts = image.parts;
    state.display = parts.display;
    state.symbolSize = parts.symbolSize;
    state.textFormats100 = parts.formats100;
    for (size_t kind = 0; kind < parts.formats100.size(); ++kind)
        if (image.window0FormatRepaired[kind]) state.textFormats[kind][0].FontIndex = image.arialFont;
    state.diagramSize = parts.size;
    state.xover.Connection = parts.connection;
    state.xover.NoConnection = parts.noConnection;
}

void installSoundChannels(const SoundChannelSet& channels) {
    clearSoundChannels();
    for (int32_t channel = 1; channel <= static_cast<int32_t>(channels.size()); ++channel) {
        // A copy, as the first four bytes are zeroed below and the caller's set is const.
        SoundChannelBytes record = channels[static_cast<size_t>(channel - 1)];
        int32_t soundIndex = 0;
        std::memcpy(&soundIndex, record.data() + 60, sizeof soundIndex);
        if (soundIndex <= 0) continue;
        std::memset(record.data(), 0, sizeof(int32_t));  // Loaded: the program loads the sounds
        storeSoundChannel(channel, record);
    }
}

}  // namespace rungcore::store
