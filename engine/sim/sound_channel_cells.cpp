// The cells' sound-channel assignments: dropped where the channel's sound
// cannot serve the symbol, and counted or cleared for one channel.

#include <algorithm>
#include <array>

#include "engine/rungcore/sim_sound_switch.h"
#include "engine/sim/cell_info.h"
#include "sound/rungcorese.h"

namespace {

using namespace rungcore::sim;

// Calls f(cell) for every symbol cell of rungs 1..rungs, columns 1..cols,
// both layers, within the grid.
template <class F>
void forEachSymbolCell(int32_t rungs, int32_t cols, F&& f) {
    const auto& grid = rungcore::store::diagram().cells;
    // Larger requests are cut to the grid: 500 rungs on a grid bounded at 100 walk 1..100. Zero or
    // negative sizes visit nothing.
    rungs = std::min(rungs, grid.rungBound());
    cols = std::min(cols, grid.colBound());
    for (int32_t rung = 1; rung <= rungs; ++rung) {
        for (int32_t col = 1; col <= cols; ++col) {
            for (int32_t layer = 0; layer <= 1; ++layer) {
                LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                if (cell && cell->SymbolPtr > 0) f(*cell);
            }
        }
    }
}

// Also guards the array index in REMOVEINVALIDSOUNDEFFECTASSIGNMENT, whose elements run up to
// SOUND_CHANNEL_COUNT.
bool isChannel(int32_t channel) { return channel >= 1 && channel <= SOUND_CHANNEL_COUNT; }

// The class types a channel's sound serves; the list ends at the first 0.
bool serves(const SOUNDEFFECTCHANNEL& channel, int32_t classType) {
    for (const int32_t served : channel.SupportedClasses) {
        // The end test comes before the match, so class type 0 is never served. A list of 3, 7, 0,
        // 9 serves 3 and 7 but not 9.
        if (served == 0) return false;
        if (served == classType) return true;
    }
    // Reached when the list is full and has no closing 0.
    return false;
}

}  // namespace

RUNGCORE_API int32_t REMOVEINVALIDSOUNDEFFECTASSIGNMENT(int32_t rungs, int32_t cols) {
    // One element more than there are channels lets a channel number index directly; element 0
    // stays unused. The structures are fetched once here, not again for each cell.
    std::array<SOUNDEFFECTCHANNEL, SOUND_CHANNEL_COUNT + 1> channels{};
    for (int32_t n = 1; n <= SOUND_CHANNEL_COUNT; ++n)
        GETSOUNDEFFECTCHANNELSTRUCTURE(n, &channels[static_cast<size_t>(n)]);
    int32_t removed = 0;
    forEachSymbolCell(rungs, cols, [&](LADINDEX_PACKED& cell) {
        const int32_t channel = cell.SoundEffectIndex;
        // Numbers outside the channel range, 0 included, are left as they are and not counted as
        // removed.
        if (!isChannel(channel) || serves(channels[static_cast<size_t>(channel)], classTypeOf(cell)))
            return;
        cell.SoundEffectIndex = 0;
        ++removed;
    });
    return removed;
}

RUNGCORE_API int32_t GETTOTALSYMBOLSUSINGSOUNDEFFECTCHANNEL(int32_t rungs, int32_t cols,
                                                            int32_t channel) {
    // Without this test channel 0 would count the symbols that have no channel assigned.
    if (!isChannel(channel)) return 0;
    int32_t count = 0;
    forEachSymbolCell(rungs, cols, [&](const LADINDEX_PACKED& cell) {
        if (cell.SoundEffectIndex == channel) ++count;
    });
    return count;
}

RUNGCORE_API int32_t CLEARSOUNDEFFECTSINSYMBOLSUSINGCHANNEL(int32_t rungs, int32_t cols,
                                                            int32_t channel) {
    if (!isChannel(channel)) return 0;
    int32_t cleared = 0;
    forEachSymbolCell(rungs, cols, [&](LADINDEX_PACKED& cell) {
        // Leaves only this cell; the walk goes on with the next one.
        if (cell.SoundEffectIndex != channel) return;
        cell.SoundEffectIndex = 0;
        ++cleared;
    });
    return cleared;
}
