#pragma once

// Drawing primitives on a device context (a handle id). Corners are pixels
// that belong to the shape: a rectangle from (x1, y1) to (x2, y2) covers
// both, in any order. Colours are 0x00BBGGRR; pen styles the standard ones
// (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 null); a width of 0
// or 1 is one pixel. Every call makes its pen and brush and leaves the
// device context's own selected again. Boxes (RUNGCORE_RECT) are inclusive.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* Orders the corners and returns the exclusive corners: left, top, right + 1,
   bottom + 1. */
RUNGCORE_API void ADJUSTRECTSIZE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* left,
                                 int32_t* top, int32_t* right, int32_t* bottom);

/* A line including both ends. */
RUNGCORE_API void LINEABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          int32_t colour, int32_t penStyle, int32_t penWidth);
RUNGCORE_API void RECTANGLEABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t colour, int32_t penStyle, int32_t penWidth);
/* A fill colour below 0 gives a diagonal-cross hatch of colour -fill. */
RUNGCORE_API void RECTANGLEFILLABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   int32_t penColour, int32_t fillColour, int32_t penStyle,
                                   int32_t penWidth);
RUNGCORE_API void ELLIPSEABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             int32_t colour, int32_t penStyle, int32_t penWidth);
/* A solid fill of the value as given, whatever its sign. */
RUNGCORE_API void ELLIPSEFILLABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t penColour, int32_t fillColour, int32_t penStyle,
                                 int32_t penWidth);
/* Counter-clockwise from the start ray to the end ray, then the end pixel.
   keepCorners above 0 passes the corners on unordered and unwidened. */
RUNGCORE_API void ARCABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t startX, int32_t startY, int32_t endX, int32_t endY,
                         int32_t colour, int32_t penStyle, int32_t penWidth, int32_t keepCorners);
RUNGCORE_API void ROUNDRECTABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t cornerWidth, int32_t cornerHeight, int32_t colour,
                               int32_t penStyle, int32_t penWidth);
RUNGCORE_API void ROUNDRECTFILLABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   int32_t cornerWidth, int32_t cornerHeight, int32_t penColour,
                                   int32_t fillColour, int32_t penStyle, int32_t penWidth);
/* A horizontal (y1 = y2) or vertical (at x1) line in runs of `dash` pixels
   with `gap` pixels left out between them, from the smaller coordinate; the
   larger end is included. A dash below 1 draws nothing. */
RUNGCORE_API void STRAIGHTLINEABS(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                  int32_t colour, int32_t penWidth, int32_t dash, int32_t gap);

/* Shows the box of the window's back buffer: copies it to the registered
   screen device context (when there is one) and asks the host to present
   it; with clear non-zero the screen box is first filled with the
   background colour. */
RUNGCORE_API void INVALIDATEDISPLAYRECT(int32_t window, const RUNGCORE_RECT* box, int32_t clear);

/* -1 when the two boxes share a pixel, edges included, else 0. */
RUNGCORE_API int32_t INTERSECTRECTSHORT(const RUNGCORE_RECT* a, const RUNGCORE_RECT* b);

/* Switches drawing-layer object `object` to the filled (toFilled non-zero)
   or outline member of its pair; a fill colour of 0 or more is stored when
   switching to filled. Returns the new type, 0 when the type has no pair. */
RUNGCORE_API int32_t CONVERTDRAWINGOBJECTFILLEDTYPEBYOBJECTNUM(int32_t object, int32_t toFilled,
                                                               int32_t fillColour);
