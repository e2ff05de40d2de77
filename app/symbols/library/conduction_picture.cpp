#include <QImage>
#include <vector>

#include "app/symbols/library/conduction.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"

#include "app/core/util/qb_colors.h"

namespace qv::app {

namespace {

// Three colours no standard colour has: the symbol drawing keeps a step
// colour that is not a standard one as it is, so these reach the pixels
// whatever colour scheme the user has.
constexpr int32_t kInk = 0x000001;
constexpr int32_t kBarrier = 0x000002;
constexpr int32_t kBackground = 0x000003;
constexpr int32_t kLightGrey = 0xC0C0C0;  // standard colour 7

bool isFilled(uint8_t type) { return type == 4 || type == 6 || type == 9; }

// Drawn strokes and fills become ink; light-grey ones become a barrier, as
// the background is.
SYMBOLDRAW_PACKED asMaskStep(SYMBOLDRAW_PACKED step) {
    step.Color1 = step.Color1 == kLightGrey ? kBarrier : kInk;
    if (isFilled(step.Type)) step.Color2 = step.Color2 == kLightGrey ? kBarrier : kInk;
    return step;
}

}  // namespace

ConductionMask PaintConductionMask(std::span<const SYMBOLDRAW_PACKED> items) {
    ConductionMask mask;
    if (items.size() < 2) return mask;
    std::vector<SYMBOLDRAW_PACKED> steps(items.begin(), items.end());
    for (size_t i = 1; i < steps.size(); ++i) steps[i] = asMaskStep(steps[i]);

    const int32_t bitmap = gfx::createBitmap(ConductionMask::kWidth, ConductionMask::kHeight);
    const int32_t dc = gfx::createDc();
    gfx::selectBitmap(dc, bitmap);
    if (QImage* image = gfx::dcImage(dc)) {
        const QRgb ink = BgrRgb(kInk) & 0xFFFFFFu;
        const QRgb barrier = BgrRgb(kBarrier) & 0xFFFFFFu;
        std::vector<MaskPixel> drawn, cut;
        // One item at a time, in drawing order: the mask learns which
        // pixels belong to one stroke, and later items cover earlier ones.
        for (int32_t i = 1; i < static_cast<int32_t>(steps.size()); ++i) {
            image->fill(BgrRgb(kBackground));
            // Horizontal layout, origin (1, 1), not turned, enabled, zoom 1,
            // without the steps hidden while the power is on.
            DRAWSYMBOLFROMDATA(dc, 1, steps.data(), i, i, 1, 1, 0, 1, DRAWBIT_HIDE_POWER_ON, 0, 1.0f);
            drawn.clear();
            cut.clear();
            for (int32_t y = 0; y < ConductionMask::kHeight; ++y) {
                for (int32_t x = 0; x < ConductionMask::kWidth; ++x) {
                    const QRgb pixel = image->pixel(x, y) & 0xFFFFFFu;
                    if (pixel == ink) drawn.push_back({x, y});
                    if (pixel == barrier) cut.push_back({x, y});
                }
            }
            for (const MaskPixel p : cut) mask.setInk(p.x, p.y, false);
            mask.drawItem(drawn);
        }
    }
    gfx::selectBitmap(dc, 0);
    gfx::deleteObject(dc);
    gfx::deleteObject(bitmap);
    return mask;
}

}  // namespace qv::app
