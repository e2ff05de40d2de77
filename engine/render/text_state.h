#pragma once

#include <cstdint>

#include "engine/render/render_access.h"

namespace rungcore::render {

// Gives a device context its font and text colour back when it goes: the
// texts of a call select their own and leave the context as it was.
class KeptTextState {
public:
    explicit KeptTextState(DeviceContext& dc)
        : dc_(dc), font_(dc.font()), colour_(dc.textColour()) {}
    ~KeptTextState() {
        dc_.setFont(font_);
        dc_.setTextColour(colour_);
    }
    KeptTextState(const KeptTextState&) = delete;
    KeptTextState& operator=(const KeptTextState&) = delete;

private:
    DeviceContext& dc_;
    qv::gfx::Font font_;
    int32_t colour_;
};

}  // namespace rungcore::render
