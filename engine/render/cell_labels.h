#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/render_access.h"
#include "engine/render/stamp_table.h"
#include "platform/gfx/pixel_runs.h"

namespace rungcore::render {

// The small group-number labels at the top corners of symbol boxes, in one
// font made at the first label and kept to the end of the pass. A label
// asked for a second time is recorded and from then on copied: a pass draws
// the same few numbers over and over, in colours and a font that stay.
class CellLabels {
public:
    CellLabels(DeviceContext& dc, float zoom) : dc_(dc), zoom_(zoom) {}
    ~CellLabels();
    CellLabels(const CellLabels&) = delete;
    CellLabels& operator=(const CellLabels&) = delete;

    // A group number in decimal. atRight: the assignment label in the right
    // corner; else the switch-group label in the left one.
    void draw(const RUNGCORE_RECT& box, int32_t number, bool atRight, int32_t textSlot,
              int32_t backgroundSlot);

private:
    struct Key {
        int32_t number;
        bool atRight;
        int32_t textSlot, backgroundSlot, backgroundMode, backgroundColour;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Stamp {
        bool recorded = false;
        bool usable = false;
        // Where the label's corner of the box was on the scratch surface.
        int32_t x = 0, y = 0;
        qv::gfx::PixelPicture picture;
    };

    void record(Stamp& stamp, const Key& key);

    DeviceContext& dc_;
    float zoom_;
    bool made_ = false;
    qv::gfx::Font font_;  // the font and text colour before the first label
    int32_t textColour_ = 0;
    qv::gfx::Font labelFont_;
    StampTable<Key, KeyHash, Stamp> stamps_;
    qv::gfx::RunRecorder recorder_;
};

}  // namespace rungcore::render
