/*
 * Keeps the last 32 placed symbol pictures so that a repeated symbol is not placed again. A call
 * looks for an entry with the same arguments and the same step bytes and returns its list; failing
 * that it refills the next slot in turn. The cache is one static object without a lock, so calls
 * must not overlap on different threads.
 */
#include "engine/render/placed_pictures.h"

#include <array>
#include <cstring>

namespace rungcore::render {
namespace {

constexpr int32_t kGrid = 31;

struct Picture {
    // Where the steps came from: a quick first test before the steps
    // themselves are compared.
    const SYMBOLDRAW_PACKED* origin = nullptr;
    // Index of the first step within origin, not within source.
    int32_t first = 0;
    int32_t layer = -1, xParity = 0, yParity = 0, rotated = 0, maskBit = 0;
    float zoom = 0;
    std::vector<SYMBOLDRAW_PACKED> source;
    std::vector<PlacedStep> placed;
};

struct Pictures {
    std::array<Picture, 32> entries;
    size_t next = 0;
};

// A mask bit outside 0 to 7 hides nothing. With mask bit 2, a step whose DisplayBits hold 0x04 is
// hidden.
bool hidden(const SYMBOLDRAW_PACKED& step, int32_t maskBit) {
    return maskBit >= 0 && maskBit < 8 && ((step.DisplayBits >> maskBit) & 1);
}

}  // namespace

// The returned reference points into the cache: its contents last until the slot is refilled,
// which the 32nd miss after this one does. Use the list at once or copy it.
const std::vector<PlacedStep>& placedPicture(int32_t layer, const SYMBOLDRAW_PACKED* steps,
                                             int32_t first, int32_t last, int32_t xParity,
                                             int32_t yParity, int32_t rotated, int32_t maskBit,
                                             float zoom) {
    static Pictures pictures;
    // A last before first is an empty picture, not an error.
    const size_t count = last >= first ? static_cast<size_t>(last - first) + 1 : 0;
    const size_t bytes = count * sizeof(SYMBOLDRAW_PACKED);
    for (Picture& p : pictures.entries) {
        // The same address may hold edited steps by now, so the bytes decide. The size test comes
        // before memcmp, which would otherwise read past the end of source.
        if (p.origin == steps && p.first == first && p.layer == layer && p.xParity == xParity &&
            p.yParity == yParity && p.rotated == rotated &&
            p.maskBit == maskBit && p.zoom == zoom && p.source.size() == count &&
            (count == 0 || std::memcmp(p.source.data(), steps + first, bytes) == 0))
            return p.placed;
    }
    // Slots are replaced in the order they were filled; a hit does not make an entry stay longer.
    Picture& p = pictures.entries[pictures.next];
    pictures.next = (pictures.next + 1) % pictures.entries.size();
    p.origin = steps, p.first = first;
    p.layer = layer, p.xParity = xParity, p.yParity = yParity, p.rotated = rotated;
    p.maskBit = maskBit, p.zoom = zoom;
    // Hidden steps are copied as well, since the comparison above runs over the whole range.
    p.source.assign(steps + first, steps + first + count);
    p.placed.clear();
    for (const SYMBOLDRAW_PACKED& step : p.source) {
        if (hidden(step, maskBit)) continue;
        p.placed.push_back(placeStep(layer, step, xParity, yParity, rotated,
                                     (step.DisplayBits & 0x08) != 0, kGrid, zoom));
    }
    return p.placed;
}

}  // namespace rungcore::render
