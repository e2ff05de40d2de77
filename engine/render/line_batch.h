#pragma once

#include <array>
#include <cstddef>

#include "engine/render/render_access.h"

namespace rungcore::render {

// Lines of one pen handed to the device context together: most of what a
// pass draws is short lines in one colour, and one call for many of them
// saves the setting up of each. Lines keep their order; a new pen first
// draws what was collected.
class LineBatch {
public:
    LineBatch(DeviceContext& dc, bool withEnds) : dc_(dc), withEnds_(withEnds) {}
    ~LineBatch() { flush(); }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void add(const qv::gfx::Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        if (count_ > 0 && (count_ == segments_.size() || !samePen(pen))) flush();
        pen_ = pen;
        segments_[count_++] = {x1, y1, x2, y2};
    }

    void flush() {
        if (count_ == 0) return;
        dc_.lines(pen_, segments_.data(), count_, withEnds_);
        count_ = 0;
    }

private:
    bool samePen(const qv::gfx::Pen& pen) const {
        return pen.style == pen_.style && pen.width == pen_.width && pen.colour == pen_.colour;
    }

    DeviceContext& dc_;
    bool withEnds_;
    qv::gfx::Pen pen_;
    std::array<qv::gfx::DeviceContext::Segment, 256> segments_;
    size_t count_ = 0;
};

}  // namespace rungcore::render
