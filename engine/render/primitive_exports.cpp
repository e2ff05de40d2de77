/*
 * The exported drawing calls, which take a device context by handle and pass their arguments on to
 * the functions of primitives.h. A handle without a context makes a drawing call do nothing.
 * Beside them stand the copy of a window's back buffer to its screen, a rectangle test, and the
 * switch of a stored drawing object between filled and unfilled.
 */
#include "convert/rungcoreconvert.h"
#include "engine/render/primitives.h"
#include "engine/rungcore/render_primitives.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"
#include "platform/host/host_callbacks.h"

using namespace rungcore::render;

// Gives exclusive corners: right and bottom come out one past the larger coordinate. An output
// passed as null is skipped.
RUNGCORE_API void ADJUSTRECTSIZE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* left,
                                 int32_t* top, int32_t* right, int32_t* bottom) {
    const Corners c = adjustRect(x1, y1, x2, y2);
    if (left) *left = c.left;
    if (top) *top = c.top;
    if (right) *right = c.right;
    if (bottom) *bottom = c.bottom;
}

// Declares dc in the function that uses it and returns from that function when there is none, so
// it fits only void functions and can stand once in a scope.
#define WITH_DC(hDC)                         \
    DeviceContext* dc = dcOf(hDC);           \
    if (!dc) return;

RUNGCORE_API void LINEABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          int32_t colour, int32_t penStyle, int32_t penWidth) {
    WITH_DC(hDC)
    lineAbs(*dc, x1, y1, x2, y2, colour, penStyle, penWidth);
}

RUNGCORE_API void RECTANGLEABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t colour, int32_t penStyle, int32_t penWidth) {
    WITH_DC(hDC)
    rectangleAbs(*dc, x1, y1, x2, y2, colour, penStyle, penWidth);
}

// A negative fillColour asks for a hatched fill in the colour of its absolute value.
RUNGCORE_API void RECTANGLEFILLABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   int32_t penColour, int32_t fillColour, int32_t penStyle,
                                   int32_t penWidth) {
    WITH_DC(hDC)
    rectangleFillAbs(*dc, x1, y1, x2, y2, penColour, fillColour, penStyle, penWidth);
}

RUNGCORE_API void ELLIPSEABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             int32_t colour, int32_t penStyle, int32_t penWidth) {
    WITH_DC(hDC)
    ellipseAbs(*dc, x1, y1, x2, y2, colour, penStyle, penWidth);
}

RUNGCORE_API void ELLIPSEFILLABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t penColour, int32_t fillColour, int32_t penStyle,
                                 int32_t penWidth) {
    WITH_DC(hDC)
    ellipseFillAbs(*dc, x1, y1, x2, y2, penColour, fillColour, penStyle, penWidth);
}

// With keepCorners above zero the box corners are used exactly as given; otherwise they are sorted
// and made exclusive like those of the other shapes.
RUNGCORE_API void ARCABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t startX, int32_t startY, int32_t endX, int32_t endY,
                         int32_t colour, int32_t penStyle, int32_t penWidth, int32_t keepCorners) {
    WITH_DC(hDC)
    arcAbs(*dc, x1, y1, x2, y2, startX, startY, endX, endY, colour, penStyle, penWidth,
           keepCorners);
}

RUNGCORE_API void ROUNDRECTABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t cornerWidth, int32_t cornerHeight, int32_t colour,
                               int32_t penStyle, int32_t penWidth) {
    WITH_DC(hDC)
    roundRectAbs(*dc, x1, y1, x2, y2, cornerWidth, cornerHeight, colour, penStyle, penWidth);
}

RUNGCORE_API void ROUNDRECTFILLABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   int32_t cornerWidth, int32_t cornerHeight, int32_t penColour,
                                   int32_t fillColour, int32_t penStyle, int32_t penWidth) {
    WITH_DC(hDC)
    roundRectFillAbs(*dc, x1, y1, x2, y2, cornerWidth, cornerHeight, penColour, fillColour,
                     penStyle, penWidth);
}

// Draws along one axis only, and nothing when dash is below 1.
RUNGCORE_API void STRAIGHTLINEABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                  int32_t colour, int32_t penWidth, int32_t dash, int32_t gap) {
    WITH_DC(hDC)
    straightLineAbs(*dc, x1, y1, x2, y2, colour, penWidth, dash, gap);
}

// Brings an inclusive box of the back buffer to the screen. Without a back buffer or a box nothing
// happens at all, not even the notice to the host.
RUNGCORE_API void INVALIDATEDISPLAYRECT(int32_t window, const RUNGCORE_RECT* box, int32_t clear) {
    DeviceContext* buffer = backBufferOf(window);
    if (!buffer || !box) return;
    const auto* registration = rungcore::store::pick(rungcore::store::windows().windows, window);
    // A window without a registration or a screen context skips the copy, but the host is still
    // told to present the box.
    if (DeviceContext* screen = registration ? dcOf(registration->hDC) : nullptr) {
        if (clear) {
            const int32_t background = schemeSlot(0, 29);
            // The pen lives only inside this block, so the screen has its own pen and brush back
            // before the copy.
            ScopedPen pen(*screen, 0, 1, background);
            pen.solidBrush(background);
            // The box is inclusive and the call wants exclusive corners: a box from 10 to 19 is
            // filled up to 20 and copied 10 pixels wide.
            screen->rectangle(box->Left, box->Top, box->Right + 1, box->Bottom + 1);
        }
        screen->bitBlt(box->Left, box->Top, box->Right - box->Left + 1, box->Bottom - box->Top + 1,
                       buffer, box->Left, box->Top, qv::gfx::BlitOp::SourceCopy);
    }
    // Comes after the copy, so that the host presents the new pixels; it is given the inclusive
    // corners unchanged.
    qvHostPresentRect(window, box->Left, box->Top, box->Right, box->Bottom);
}

// Answers -1 for true, the form in which all bits are set, and 0 for false or a missing box. Edges
// that share a single pixel count.
RUNGCORE_API int32_t INTERSECTRECTSHORT(const RUNGCORE_RECT* a, const RUNGCORE_RECT* b) {
    if (!a || !b) return 0;
    return boxesShareAPixel(*a, *b) ? -1 : 0;
}

// Returns the new type, or 0 when there is no such object or its type has no counterpart; in both
// cases nothing is stored.
RUNGCORE_API int32_t CONVERTDRAWINGOBJECTFILLEDTYPEBYOBJECTNUM(int32_t object, int32_t toFilled,
                                                               int32_t fillColour) {
    SYMBOLDRAWEDIT_PACKED* record = rungcore::store::diagram().drawingObjects[0].at(object);
    const int32_t type = CONVERTDRAWINGOBJECTFILLEDTYPE(record ? record->Type : 0, toFilled);
    if (type == 0 || !record) return 0;
    record->Type = static_cast<uint8_t>(type);
    // The fill colour changes only on the way to a filled type, and a negative one keeps the
    // colour already stored.
    if (toFilled != 0 && fillColour >= 0) record->FillColor = fillColour;
    return type;
}
