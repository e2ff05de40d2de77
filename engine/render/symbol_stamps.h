#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/render_access.h"
#include "engine/render/stamp_table.h"
#include "platform/gfx/pixel_runs.h"

namespace rungcore::render {

// The symbol pictures of one drawing pass, drawn once on a scratch surface
// and copied into each further cell that shows them: during a pass the
// symbols, the colours and the zoom stay as they are, and most cells show
// one of a few symbols in one of four pixel parities. A picture is recorded
// the second time it is asked for, so that one seen once costs no more than
// its drawing.
class SymbolStamps {
public:
    // Draws what drawCellSymbol draws for the cell, from a recorded picture
    // where it can be.
    void draw(DeviceContext& dc, const LADINDEX_PACKED& cell, int32_t layer,
              const RUNGCORE_RECT& box, int32_t maskBit, int32_t scheme, float zoom);

private:
    // False when the cell's steps are to be drawn one by one instead.
    bool copy(DeviceContext& dc, const LADINDEX_PACKED& cell, int32_t layer,
              const RUNGCORE_RECT& box, int32_t maskBit, int32_t scheme, float zoom);

    // How a cell's symbol is drawn: what the steps are placed by.
    struct Place {
        int32_t layer, xParity, yParity, rotated, enabled, maskBit, scheme;
    };
    // A symbol and its place, the zoom and the device context's text
    // background, packed in three words.
    struct Key {
        uint64_t cell, place, context;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Stamp {
        bool recorded = false;
        bool usable = false;
        // Where the box corner was on the scratch surface.
        int32_t x = 0, y = 0;
        qv::gfx::PixelPicture picture;
        bool movesTo = false;
        qv::gfx::Point end;
        bool setsTextColour = false;
        qv::gfx::Colour textColour = 0;
    };

    void record(Stamp& stamp, const Place& place, const DeviceContext& dc,
                const LADINDEX_PACKED& cell, float zoom);

    StampTable<Key, KeyHash, Stamp> stamps_;
    qv::gfx::RunRecorder recorder_;
};

}  // namespace rungcore::render
