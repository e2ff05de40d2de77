#pragma once

#include <cstdint>

#include "engine/render/render_access.h"
#include "engine/render/stamp_table.h"
#include "platform/gfx/pixel_runs.h"

namespace rungcore::render {

// The crossover marks of one pass, drawn once on a scratch surface and
// copied to each further crossing that shows the same kind in the same
// colours: a pass over a large diagram at a small zoom meets thousands.
class CrossoverStamps {
public:
    // As drawCrossoverKind draws it.
    void draw(DeviceContext& dc, int32_t n, int32_t kind, const RUNGCORE_RECT& box,
              int32_t horizontal, int32_t vertical, int32_t background, float zoom);

private:
    struct Key {
        uint64_t shape, colours, background;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return mixHash(mixHash(mixHash(0, k.shape), k.colours), k.background);
        }
    };
    struct Stamp {
        bool recorded = false;
        bool usable = false;
        int32_t x = 0, y = 0;  // the box corner on the scratch surface
        qv::gfx::PixelPicture picture;
    };

    Stamp* find(const Key& key, bool& added);

    StampTable<Key, KeyHash, Stamp> stamps_;
    qv::gfx::RunRecorder recorder_;
    // The last stamps found: a pass meets a few marks over and over.
    struct Recent {
        Key key{};
        Stamp* stamp = nullptr;
    };
    Recent recent_[8];
};

}  // namespace rungcore::render
