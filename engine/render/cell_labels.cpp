#include "engine/render/cell_labels.h"

#include <string>

#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "platform/gfx/surface.h"

namespace rungcore::render {
namespace {

constexpr int32_t kSolid = 0;
// Room around a label on the scratch surface; a pixel in its outer half
// means the label reached further than its box, and it is drawn each time.
constexpr int32_t kRoom = 4;
constexpr int32_t kFarthest = 1 << 28;

// The label's pixels, on any device context that has the label font.
void paint(DeviceContext& dc, const RUNGCORE_RECT& box, const std::string& text, bool atRight,
           int32_t textSlot, int32_t backgroundSlot) {
    const qv::gfx::Size extent = dc.textExtent(text);
    RUNGCORE_RECT r = atRight ? RUNGCORE_RECT{box.Right - extent.width - 1, box.Top - 1,
                                              box.Right - 1, box.Top + extent.height - 2}
                              : RUNGCORE_RECT{box.Left + 1, box.Top - 1,
                                              box.Left + extent.width + 1,
                                              box.Top + extent.height - 2};
    const int32_t background = schemeSlot(0, backgroundSlot);
    rectangleFillAbs(dc, r.Left - 1, r.Top, r.Right + 1, r.Bottom, background, background, kSolid,
                     1);
    dc.setTextColour(schemeSlot(0, textSlot));
    qv::gfx::Rect rect{r.Left, r.Top, r.Right, r.Bottom};
    dc.drawText(text, rect, qv::gfx::TextCenter | qv::gfx::TextSingleLine | qv::gfx::TextNoPrefix);
}

}  // namespace

// The number and the corner; the rest of the key hardly changes in a pass.
size_t CellLabels::KeyHash::operator()(const Key& k) const {
    return mixHash(0, static_cast<uint32_t>(k.number) | uint64_t{k.atRight} << 32);
}

CellLabels::~CellLabels() {
    if (!made_) return;
    dc_.setFont(font_);
    dc_.setTextColour(textColour_);
}

void CellLabels::draw(const RUNGCORE_RECT& box, int32_t number, bool atRight, int32_t textSlot,
                      int32_t backgroundSlot) {
    if (!made_) {
        labelFont_.face = "Small Fonts";
        labelFont_.height = -zoomed(zoom_, 9);  // 7 points at 96 pixels per inch
        font_ = dc_.setFont(labelFont_);
        textColour_ = dc_.textColour();
        made_ = true;
    }
    const int32_t x = atRight ? box.Right : box.Left;
    // Recorded in the label font: copied only while it is still the one
    // selected.
    const bool copyable = dc_.rasterOp() == qv::gfx::RasterOp::Copy && dc_.surface() &&
                          dc_.surface()->image() && x >= -kFarthest && x <= kFarthest &&
                          box.Top >= -kFarthest && box.Top <= kFarthest &&
                          dc_.font() == labelFont_;
    if (copyable) {
        const Key key{number,
                      atRight,
                      textSlot,
                      backgroundSlot,
                      static_cast<int32_t>(dc_.backgroundMode()),
                      dc_.backgroundColour()};
        bool added = false;
        Stamp* stamp = stamps_.find(key, added);
        if (stamp && !added) {
            if (!stamp->recorded) record(*stamp, key);
            if (stamp->usable) {
                qv::gfx::setRuns(dc_, stamp->picture, x - stamp->x, box.Top - stamp->y);
                dc_.setTextColour(schemeSlot(0, textSlot));
                return;
            }
        }
    }
    paint(dc_, box, std::to_string(number), atRight, textSlot, backgroundSlot);
}

void CellLabels::record(Stamp& stamp, const Key& key) {
    stamp.recorded = true;
    const std::string text = std::to_string(key.number);
    const qv::gfx::Size extent = dc_.textExtent(text);
    if (extent.width < 0 || extent.height < 0) return;
    // A box whose corners leave the label room on every side.
    const RUNGCORE_RECT box{kRoom, kRoom + 1, kRoom + extent.width + 2, kRoom + 1};
    DeviceContext* scratch =
        recorder_.start(box.Right + kRoom + 1, box.Top + extent.height + kRoom + 1);
    if (!scratch) return;
    scratch->setFont(labelFont_);
    scratch->setBackgroundMode(dc_.backgroundMode());
    scratch->setBackgroundColour(dc_.backgroundColour());
    paint(*scratch, box, text, key.atRight, key.textSlot, key.backgroundSlot);
    if (!recorder_.take(kRoom / 2, stamp.picture)) return;
    stamp.x = key.atRight ? box.Right : box.Left;
    stamp.y = box.Top;
    stamp.usable = true;
}

}  // namespace rungcore::render
