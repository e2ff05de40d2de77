/*
 * Keeps the settings of the editing aids between calls and draws the aids over a window's diagram.
 * The grid's spacing, colour and flags are set and read through paired calls that take no window,
 * so one value serves them all, while its bitmap, mask and bitmap size are held by window index.
 * Layer, outline and highlight-slot values work the same way as shared state. The highlight,
 * rubber-band and outline calls instead get their geometry from the caller on each call.
 */
#pragma once

// Editing aids over the diagram: the snap grid, layer and outline flags,
// group-highlight slots, the inverted highlight of a cell block, the rubber
// band and run-clipped outlines.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

RUNGCORE_API void SETSNAPGRIDVALUESTRUCTURE(const SNAPGRIDVALUE* spacing);
RUNGCORE_API void SETSNAPGRIDVALUEX(int32_t value);
RUNGCORE_API void SETSNAPGRIDVALUEY(int32_t value);
// Reading takes a zoom but setting does not, so a result read at one zoom should not be reused at
// another or handed back to the setter as the plain spacing.
RUNGCORE_API int32_t GETSNAPGRIDVALUEX(float zoom);
RUNGCORE_API int32_t GETSNAPGRIDVALUEY(float zoom);
RUNGCORE_API void GETSNAPGRIDVALUESTRUCTURE(SNAPGRIDVALUE* spacing, float zoom);
RUNGCORE_API void SETSNAPGRIDVISIBLE(int32_t flag);
RUNGCORE_API int32_t GETSNAPGRIDVISIBLE(void);
/* 0 also hides the grid. */
RUNGCORE_API void SETSNAPGRIDENABLED(int32_t flag);
RUNGCORE_API int32_t GETSNAPGRIDENABLED(void);
RUNGCORE_API void SETSNAPGRIDCOLOR(int32_t colour);
RUNGCORE_API int32_t GETSNAPGRIDCOLOR(void);
RUNGCORE_API void SETSNAPGRIDBITMAPSTRUCTURE(int32_t window, const BITMAPOBJECT* bitmap);
RUNGCORE_API void GETSNAPGRIDBITMAPSTRUCTURE(int32_t window, BITMAPOBJECT* bitmap);
RUNGCORE_API void SETSNAPGRIDBITMAPMASKSTRUCTURE(int32_t window, const BITMAPOBJECT* bitmap);
RUNGCORE_API void GETSNAPGRIDBITMAPMASKSTRUCTURE(int32_t window, BITMAPOBJECT* bitmap);
RUNGCORE_API int32_t GETSNAPGRIDBITMAPHDC(int32_t window);
RUNGCORE_API int32_t GETSNAPGRIDBITMAPMASKHDC(int32_t window);
// The size is passed separately from the bitmap and mask structures, under the same window index.
RUNGCORE_API void SETSNAPGRIDBITMAPSIZESTRUCTURE(int32_t window, int32_t width, int32_t height);
RUNGCORE_API int32_t GETSNAPGRIDBITMAPWIDTH(int32_t window);
RUNGCORE_API int32_t GETSNAPGRIDBITMAPHEIGHT(int32_t window);
RUNGCORE_API void DELETESNAPGRIDBITMAP(int32_t window);
RUNGCORE_API void DRAWSNAPGRIDONBITMAP(int32_t hDC, int32_t window, int32_t dotColour,
                                       int32_t backgroundColour);
RUNGCORE_API void DISPLAYSNAPGRID(int32_t hDC, int32_t window, int32_t x, int32_t y);
// Takes no device context, unlike DISPLAYSNAPGRID, so the window index has to lead to the drawing
// target.
RUNGCORE_API void DISPLAYSNAPGRIDPROCEDURE(int32_t window, int32_t xScroll, int32_t yScroll);
RUNGCORE_API int32_t GETSNAPGRIDVALUE(int32_t window, int32_t minimum, int32_t maximum,
                                      int32_t spacing, int32_t value, int32_t offset);

// On and off are two separate calls without an argument; GETGLBDISPLAYOUTLINES reads the state
// they leave.
RUNGCORE_API void SETGLBDISPLAYOUTLINES(void);
RUNGCORE_API void RESETGLBDISPLAYOUTLINES(void);
RUNGCORE_API int32_t GETGLBDISPLAYOUTLINES(void);
RUNGCORE_API int32_t GETGLBDISPLAYGRIDLAYER(void);
RUNGCORE_API int32_t GETGLBDISPLAYDRAWINGLAYER(void);
RUNGCORE_API int32_t GETGLBDISPLAYGRIDLAYERLOCK(void);
RUNGCORE_API int32_t GETGLBDISPLAYDRAWINGLAYERLOCK(void);

/* Slots 0..2: group (low 16 bits) and type (low 8 bits). */
RUNGCORE_API void SETGLBHIGHLIGHTGROUPPTR(int32_t slot, int32_t group);
// Only the low 16 bits survive in a slot: group 65537 (0x10001) is kept as 1, and a type of 257
// likewise as 1.
RUNGCORE_API int32_t GETGLBHIGHLIGHTGROUPPTR(int32_t slot);
RUNGCORE_API void SETGLBHIGHLIGHTGROUPTYPES(int32_t slot, int32_t type);
RUNGCORE_API int32_t GETGLBHIGHLIGHTGROUPTYPES(int32_t slot);

/* Both invert pixels of the window's back buffer: drawing twice removes them. */
RUNGCORE_API void DRAWCELLHIGHLIGHTRECTANGLE(int32_t window, const HIGHLIGHTAREA* highlight,
                                             int32_t xScroll, int32_t yScroll);
// To remove the frame, repeat the call with the same area and scroll values; if either changed in
// between, the old frame stays and a second one appears.
RUNGCORE_API void DRAWCELLHIGHLIGHTFRAME(int32_t window, const HIGHLIGHTAREA* highlight,
                                         int32_t xScroll, int32_t yScroll);
/* Type 0 the dotted selection band; other types the outline of the object
   being created, the end point limited (and written back) for most types. */
RUNGCORE_API void DRAWRUBBERBAND(int32_t hDC, int32_t objectType, int32_t penStyle,
                                 int32_t penWidth, const RUNGCORE_POINT* start,
                                 RUNGCORE_POINT* end, float zoom);
// Both corners are const here, whereas DRAWRUBBERBAND may move its end point, so pass the
// written-back point to count what was drawn.
RUNGCORE_API int32_t GETTOTALCELLSINRUBBERBAND(int32_t window, const RUNGCORE_POINT* corner1,
                                               const RUNGCORE_POINT* corner2);
RUNGCORE_API void GETCELLSBOUNDINGRECT(const RUNGCORE_CELL* cell1, const RUNGCORE_CELL* cell2,
                                       const RUNGCORE_CELL* cell3, const RUNGCORE_CELL* cell4,
                                       RUNGCORE_POINT* topLeft, RUNGCORE_POINT* bottomRight);
// Takes two corners, not a corner and a size, and its own colour and pen, unlike
// DRAWEMPTYSYMBOLBOX, which uses the selected pen.
RUNGCORE_API void RECTANGLEABSWITHLINES(int32_t hDC, int32_t x1, int32_t y1, int32_t x2,
                                        int32_t y2, int32_t runLength, int32_t colour,
                                        int32_t penStyle, int32_t penWidth,
                                        const RUNGCORE_RECT* clip);
