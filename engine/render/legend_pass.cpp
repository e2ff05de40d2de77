/*
 * Draws the legend objects that overlap the clip rectangle, in index order, so later ones lie over
 * earlier ones. Each packed record is tested by its box, unpacked, and then sent on by type:
 * stored text, a picture, the caller's page text, or a shape for DRAWOBJECT. Any mode other than 0
 * draws in scheme 1.
 */
#include <string>

#include "engine/render/object_box.h"
#include "engine/render/object_colours.h"
#include "engine/render/object_text.h"
#include "engine/render/render_access.h"
#include "engine/render/rounding.h"
#include "engine/render/slot_pictures.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/render_drawing_layer.h"
#include "engine/rungcore/render_editing_aids.h"
#include "engine/rungcore/render_primitives.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

using namespace rungcore::render;
using rungcore::store::diagram;

namespace {

constexpr int32_t kPrinterRun = 2000;

ObjectText legendText(const SYMBOLDRAWEDIT& o, int32_t colour, int32_t alignment) {
    ObjectText how;
    how.face = diagram().legendFontTable.get(o.FontIndex);
    // Converts points to pixels at 96 to the inch; the minus sign is how Windows fonts ask for a
    // character height. Size 12 gives -16.
    how.fontHeight = -mulDiv(o.FontSize, 96, 72);
    how.fontFlags = static_cast<int16_t>(o.FontFlags);
    // Text objects keep their line height in LineStyle.
    how.lineHeight = o.LineStyle;
    how.alignment = alignment;
    how.colour = colour;
    return how;
}

}  // namespace

RUNGCORE_API void DISPLAYDRAWLEGENDOBJECTS(int32_t hDC, const RUNGCORE_RECT* clip, int32_t xOffset, int32_t yOffset,
                                           int32_t mode, int32_t, const char* pageText, float zoom) {
    const auto& objects = diagram().legendObjects;
    if (!clip) return;
    const int32_t scheme = mode != 0 ? 1 : 0;
    for (int32_t i = 1; i <= objects.upperBound(); ++i) {
        const SYMBOLDRAWEDIT_PACKED& packed = *objects.at(i);
        const RUNGCORE_RECT box = objectBox(packed, xOffset, yOffset);
        if (!INTERSECTRECTSHORT(&box, clip)) continue;
        SYMBOLDRAWEDIT o{};
        SHORTTOLONGSYMBOLDRAWEDIT(&packed, &o);
        const int32_t mapped = schemeShade(scheme, o.ForeColor);
        switch (o.Type) {
        case 10: {
            const std::string text = o.TextIndex > 0 ? diagram().legendTexts.get(o.TextIndex) : std::string();
            // The low four bits of FontFlags hold the alignment: flags 18 give 2.
            drawObjectText(hDC, text, legendText(o, mapped, o.FontFlags & 15), box);
            break;
        }
        case 13:
            if (o.TextIndex > 0) drawSlotPicture(hDC, o.TextIndex, box);
            break;
        // Page text takes alignment 0 whatever its flags, and a null pageText draws as empty text.
        case 14: drawObjectText(hDC, pageText ? pageText : "", legendText(o, mapped, 0), box); break;
        default:
            if (o.Status != 0) break;
            // Mode 2 gives type 3 rectangles their own call, which also takes the clip rectangle.
            if (mode == 2 && o.Type == 3) {
                RECTANGLEABSWITHLINES(hDC, box.Left, box.Top, box.Right, box.Bottom, kPrinterRun, mapped, o.LineStyle,
                                      o.LineWidth, clip);
                break;
            }
            DRAWOBJECT(hDC, &o, xOffset, yOffset, zoom, 0, 0, scheme);
            break;
        }
    }
}
