/*
 * Draws the free drawing objects that lie over the ladder diagram and returns how many texts it
 * put out. For each object the pass refreshes its position, tests it against the clip, unpacks it
 * into a local copy and hands it to the LayerPass method for its type, which chooses colours and
 * frames from the mode and the object's status. Objects are drawn in stored order, so later ones
 * cover earlier ones, and the resize handles come last in mode 0.
 */
#include <string>

#include "engine/render/object_box.h"
#include "engine/render/object_colours.h"
#include "engine/render/object_text.h"
#include "engine/render/render_access.h"
#include "engine/render/rounding.h"
#include "engine/render/slot_pictures.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/edit_drawing_properties.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/render_drawing_layer.h"
#include "engine/rungcore/render_editing_aids.h"
#include "engine/rungcore/render_primitives.h"
#include "engine/rungcore/store_window.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

using namespace rungcore::render;
using rungcore::store::diagram;

namespace {

constexpr int32_t kOutlineSlot = 53;
constexpr int32_t kDarkGreySlot = 48;
constexpr int32_t kGreenSlot = 15;
constexpr int32_t kRedSlot = 17;
constexpr int32_t kHatchSlot = 20;
constexpr int32_t kPrinterRun = 2000;
const char kPageCountText[] = "< Page Count >";

// Works on a copy of the object, so fields not set here carry over and the original stays as it
// was. The box is already in device positions, hence scroll 0 and zoom 1.
void drawRect(int32_t hDC, const SYMBOLDRAWEDIT& from, const RUNGCORE_RECT& box, int32_t colour) {
    SYMBOLDRAWEDIT frame = from;
    frame.Type = 3, frame.LineStyle = 0, frame.LineWidth = 1, frame.ForeColor = colour;
    frame.X1 = box.Left, frame.Y1 = box.Top, frame.X2 = box.Right, frame.Y2 = box.Bottom;
    DRAWOBJECT(hDC, &frame, 0, 0, 1.0f, 1, 1, 0);
}

// Filled by position from a braced list, so the order of the first five members matters; texts
// starts at 0 and counts upwards.
struct LayerPass {
    int32_t hDC, mode, outlines;
    float zoom;
    int32_t scheme;
    int32_t texts = 0;

    ObjectText textStyle(const SYMBOLDRAWEDIT& o, bool scaled, int32_t colour) const {
        ObjectText how;
        how.face = diagram().fontTable.get(o.FontIndex);
        const int32_t size = scaled ? zoomed(zoom, o.FontSize) : o.FontSize;
        // Points become pixels at 96 to the inch, so 12 points give -16. As in a Windows LOGFONT,
        // a negative height asks for character height rather than cell height.
        how.fontHeight = -mulDiv(size, 96, 72);
        how.fontFlags = static_cast<int16_t>(o.FontFlags);
        // Text objects keep their line height in LineStyle.
        how.lineHeight = scaled ? zoomed(zoom, o.LineStyle) : o.LineStyle;
        how.alignment = o.FontFlags & 15;
        how.colour = colour;
        return how;
    }

    void textBox(SYMBOLDRAWEDIT& o, const RUNGCORE_RECT& box) {
        const std::string text = o.TextIndex > 0 ? diagram().drawingTexts[0].get(o.TextIndex) : std::string();
        const int32_t mapped = schemeShade(scheme, o.ForeColor);
        int32_t colour = mapped;
        // A negative value means no frame.
        int32_t frame = -1;
        // Outside mode 0 the text keeps its own colour and gets no frame. In mode 0, status 2 is
        // always framed, status 0 only with outlines on, and status 1 in the text's own colour;
        // other statuses just turn the text grey.
        if (mode != 0) {
            colour = o.ForeColor;
        } else if (o.Status == 2 || (o.Status == 0 && outlines)) {
            frame = schemeSlot(0, kOutlineSlot);
        } else if (o.Status == 1) {
            frame = mapped;
        } else if (o.Status != 0) {
            colour = schemeSlot(0, kDarkGreySlot);
        }
        // Drawn before the check for empty text, so that an empty box can still be seen.
        if (frame >= 0) drawRect(hDC, o, box, frame);
        if (text.empty()) return;
        ++texts;
        drawObjectText(hDC, text, textStyle(o, true, colour), box);
    }

    void picture(const SYMBOLDRAWEDIT& o, RUNGCORE_RECT box) {
        if (o.TextIndex > 0) {
            drawSlotPicture(hDC, o.TextIndex, box);
        } else {
            // Without a picture a filled placeholder is shown. The box is the method's own copy,
            // so a frame drawn below follows the shrunken size.
            box = {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1};
            const int32_t grey = schemeSlot(0, kDarkGreySlot);
            RECTANGLEFILLABS(hDC, box.Left, box.Top, box.Right, box.Bottom, grey, grey, 0, 1);
            RECTANGLEFILLABS(hDC, box.Left, box.Top, box.Right, box.Bottom, grey, -schemeSlot(0, kHatchSlot), 0, 1);
        }
        if (o.Status == 2) drawRect(hDC, o, box, schemeSlot(0, kDarkGreySlot));
        if (o.Status == 0) drawRect(hDC, o, box, schemeSlot(0, kGreenSlot));
    }

    void pageCount(const SYMBOLDRAWEDIT& o, const RUNGCORE_RECT& box) {
        ++texts;
        int32_t colour = o.ForeColor;
        if (mode == 0) {
            if (o.Status != 0 || outlines) drawRect(hDC, o, box, schemeSlot(0, kRedSlot));
            colour = schemeShade(scheme, o.ForeColor);
        }
        // The text is a fixed placeholder and is not scaled: 12 points stay at -16 whatever the
        // zoom.
        drawObjectText(hDC, kPageCountText, textStyle(o, false, colour), box);
    }

    void shape(SYMBOLDRAWEDIT& o, const RUNGCORE_RECT& box, const RUNGCORE_RECT& clip, int32_t sx, int32_t sy) {
        if (o.Status == 8 || o.Status == 16) return;
        // Changes only the unpacked copy made in the loop; the stored object keeps its colours.
        o.ForeColor = schemeShade(scheme, o.ForeColor);
        o.FillColor = schemeShade(scheme, o.FillColor);
        // In mode 2, rectangles of status 0 take their own route, which uses the scrolled box and
        // the clip. DRAWOBJECT instead gets the object's coordinates with scroll and zoom.
        if (o.Status == 0 && mode == 2 && o.Type == 3) {
            RECTANGLEABSWITHLINES(hDC, box.Left, box.Top, box.Right, box.Bottom, kPrinterRun, o.ForeColor, o.LineStyle,
                                  o.LineWidth, &clip);
            return;
        }
        DRAWOBJECT(hDC, &o, sx, sy, zoom, 1, 1, scheme);
    }
};

}  // namespace

RUNGCORE_API int32_t DISPLAYDRAWDRAWINGOBJECTS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                               int32_t xScroll, int32_t yScroll, int32_t mode, int32_t outlines,
                                               float zoom) {
    auto& objects = diagram().drawingObjects[0];
    if (objects.upperBound() == 0 || !clip) return 0;
    // Looked up only for the window used last, so other windows show no handles; 0 means that
    // there is no such object.
    const int32_t handled =
        window == GETLASTWINDOWUSEDINDEX() ? FINDOBJECTWITHSTATUS(&objects, objects.upperBound(), 0, 5, 0) : 0;
    LayerPass pass{hDC, mode, outlines, zoom, mode == 0 ? 0 : 1};
    for (int32_t i = 1; i <= objects.upperBound(); ++i) {
        // Has to run before the object is read, so that the box and the copy use the position set
        // for this window.
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(window, i);
        const SYMBOLDRAWEDIT_PACKED& packed = *objects.at(i);
        const RUNGCORE_RECT box = objectBox(packed, xScroll, yScroll);
        // Tested on the packed record, so objects outside the clip are never unpacked.
        if (!INTERSECTRECTSHORT(&box, clip)) continue;
        SYMBOLDRAWEDIT o{};
        SHORTTOLONGSYMBOLDRAWEDIT(&packed, &o);
        switch (o.Type) {
        case 10: pass.textBox(o, box); break;
        case 13: pass.picture(o, box); break;
        case 14: pass.pageCount(o, box); break;
        default: pass.shape(o, box, *clip, xScroll, yScroll); break;
        }
    }
    // Done after the loop, so that no object covers the handles.
    if (mode == 0 && handled > 0) {
        const SYMBOLDRAWEDIT_PACKED& o = *objects.at(handled);
        const bool container = o.Status == 4;
        // With status 4 the lock is asked of the highlighted objects as a whole; otherwise it is
        // bit 0 of the object's own flags.
        const int32_t locked = container ? GETDOHIGHLIGHTEDOBJECTSLOCKED() == 1 : (o.Flags & 1);
        RESIZEHANDLESET handles{};
        GETRESIZEHANDLEXYS(&handles, o.Type, o.X1, o.Y1, o.X2, o.Y2, 8, 8, container ? 1 : 0, locked);
        DRAWRESIZEHANDLES(hDC, &o, &handles, xScroll, yScroll, locked);
    }
    return pass.texts;
}
