#pragma once

// The drawing layer's objects (set 0), the multi-cell symbols' objects (set
// 1) and arrays of the program's own: status searches, anchoring to cells,
// extents, hit testing, handles, dragging, the rubber band, the selection,
// groups, drawing order, pictures and deletion. "count" runs over elements
// 1..count of an array and never past its upper bound.

#include "engine/rungcore/api.h"
#include "engine/rungcore/drawing_object_array.h"
#include "engine/rungcore/render_types.h"
#include "engine/rungcore/store_utilities.h"

/* The resize handles of one object: element 0 of both stays empty; a
   present handle's rectangle is a 7 x 7 square, right and bottom
   exclusive. */
typedef struct RESIZEHANDLESET {
    RUNGCORE_RECT Rect[9];
    int32_t Present[9];
} RESIZEHANDLESET;
RUNGCORE_CHECK_SIZE(RESIZEHANDLESET, 9 * 16 + 9 * 4);

/* Index of the first object whose Status AND mask is non-zero, walking from
   start (itself included); a grouped start passes over its own group.
   0 when none. */
RUNGCORE_API int32_t FINDOBJECTWITHSTATUS(const SYMBOLDRAWEDITARRAY* objects, int32_t count, int32_t start,
                                          int32_t mask, int32_t backwards);
/* The same without the group rule, skipping the indexes list[1..k]. */
RUNGCORE_API int32_t FINDOBJECTWITHSTATUSEXCLUDE(const SYMBOLDRAWEDITARRAY* objects, int32_t count,
                                                 int32_t start, int32_t mask, const int32_t* list, int32_t k,
                                                 int32_t backwards);
RUNGCORE_API int32_t GETTOTALRESIZEFLAGSSET(const SYMBOLDRAWEDITARRAY* objects, int32_t count);
RUNGCORE_API int32_t GETTOTALDORESIZEFLAGSSET(void);
/* Status 1, 2 and 16 become 0; the group container and dragged objects keep
   theirs. */
RUNGCORE_API void RESETALLRESIZEFLAGSTOOFF(SYMBOLDRAWEDITARRAY* objects, int32_t count);

/* Anchoring of set-0 objects. */
RUNGCORE_API void SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(int32_t window1, int32_t window2,
                                                                int32_t object);
RUNGCORE_API void SETHIGHLIGHTEDDRAWINGOBJECTGRIDREFERENCEVALUES(int32_t window);
RUNGCORE_API void OFFSETDRAWINGOBJECTGRIDREFERENCEVALUES(int32_t object, int32_t dx1, int32_t dy1, int32_t dx2,
                                                         int32_t dy2);
RUNGCORE_API int32_t OFFSETHIGHLIGHTEDDRAWINGOBJECTSGRIDREFERENCEVALUES(int32_t dx1, int32_t dy1, int32_t dx2,
                                                                       int32_t dy2);

/* Cell blocks and extents. */
RUNGCORE_API int32_t ISENTIREDRAWINGOBJECTINCELLBLOCKAREA(int32_t object, int32_t firstRung, int32_t lastRung,
                                                          int32_t firstCol, int32_t lastCol);
RUNGCORE_API int32_t ISENTIREDOGROUPINCELLBLOCK(int32_t group, int32_t firstRung, int32_t lastRung,
                                                int32_t firstCol, int32_t lastCol);
RUNGCORE_API int32_t MOVEDRAWINGOBJECTSINCELLBLOCKAREA(int32_t firstRung, int32_t lastRung, int32_t rungShift,
                                                       int32_t firstCol, int32_t lastCol, int32_t colShift);
/* references: element 0 of an array of n + 1 grid references. */
RUNGCORE_API int32_t GETDRAWINGOBJECTARRAYGRIDREFERENCEBOUNDERIES(const DRAWINGOBJECTGRIDREFERENCE* references,
                                                                  int32_t n, int32_t* minCol, int32_t* minRung,
                                                                  int32_t* maxCol, int32_t* maxRung);
RUNGCORE_API void GETOBJECTBOUNDRIES(const SYMBOLDRAWEDIT_PACKED* object, int32_t* left, int32_t* top,
                                     int32_t* right, int32_t* bottom);
RUNGCORE_API int32_t GETDRAWINGOBJECTSBOUNDINGRECT(const SYMBOLDRAWEDITARRAY* objects, int32_t n,
                                                   RUNGCORE_RECT* rect);
RUNGCORE_API int32_t GETDRAWINGOBJECTMAXX(void);
RUNGCORE_API int32_t GETDRAWINGOBJECTMAXY(void);

/* Hit testing, handles, drawing. */
RUNGCORE_API int32_t GETDRAWINGOBJECTID(int32_t window, int32_t hDC, int32_t x, int32_t y, int32_t xScroll,
                                        int32_t yScroll, float zoom);
RUNGCORE_API void GETRESIZEHANDLEXYS(RESIZEHANDLESET* handles, int32_t type, int32_t x1, int32_t y1, int32_t x2,
                                     int32_t y2, int32_t minWidth, int32_t minHeight, int32_t noMiddleA,
                                     int32_t noMiddleB);
RUNGCORE_API int32_t GETRESIZEHANDLEHOTSPOT(const RESIZEHANDLESET* handles, const RUNGCORE_POINT* point,
                                            const SYMBOLDRAWEDIT* object, int32_t unused, int32_t xScroll,
                                            int32_t yScroll, int32_t disabled);
RUNGCORE_API void DRAWRESIZEHANDLES(int32_t hDC, const SYMBOLDRAWEDIT_PACKED* object,
                                    const RESIZEHANDLESET* handles, int32_t xScroll, int32_t yScroll,
                                    int32_t pinStyle);
/* A styled pen (LineStyle > 0) sets the caller's LineWidth to 0. */
RUNGCORE_API void DRAWOBJECT(int32_t hDC, SYMBOLDRAWEDIT* object, int32_t xScroll, int32_t yScroll, float zoom,
                             int32_t foreAsIs, int32_t fillAsIs, int32_t scheme);
RUNGCORE_API void DRAWTEXTBOXOUTLINE(int32_t hDC, const RUNGCORE_RECT* rect, int32_t penColour,
                                     int32_t brushColour);

/* Dragging and the rubber band. */
RUNGCORE_API void GETOBJECTOFSANDSIZEFROMPOINTER(const SYMBOLDRAWEDIT* object, const RUNGCORE_POINT* pointer,
                                                 int32_t* offsetX, int32_t* width, int32_t* offsetY,
                                                 int32_t* height, int32_t unused);
RUNGCORE_API void GETOBJECTSNEWPOSITION(const RUNGCORE_POINT* pointer, int32_t type, RUNGCORE_POINT* point1,
                                        RUNGCORE_POINT* point2, int32_t offsetX, int32_t width, int32_t offsetY,
                                        int32_t height, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);
/* The pointer is corrected in place when it lies beyond the margin; the
   program puts the mouse cursor there. */
RUNGCORE_API void AUTOSCROLLINGVALUES(int32_t hWnd, RUNGCORE_POINT* pointer, int32_t width, int32_t height,
                                      int32_t xScroll, int32_t maxXScroll, int32_t yScroll, int32_t maxYScroll,
                                      int32_t margin, int32_t allowX, int32_t* stepX, int32_t allowY,
                                      int32_t* stepY);
RUNGCORE_API void ASSIGNNEWPOSITIONTOOBJECT(SYMBOLDRAWEDITARRAY* objects, int32_t n, int32_t object,
                                            int32_t status, const RUNGCORE_POINT* point1,
                                            const RUNGCORE_POINT* point2);
/* The corners are put in order in place. */
RUNGCORE_API int32_t ISOBJECTINRUBBERBAND(const SYMBOLDRAWEDIT_PACKED* object, RUNGCORE_POINT* corner1,
                                          RUNGCORE_POINT* corner2);
RUNGCORE_API int32_t ISOBJECTINRUBBERBANDLONG(const SYMBOLDRAWEDIT* object, RUNGCORE_POINT* corner1,
                                              RUNGCORE_POINT* corner2);

/* Selection and groups (set 0). */
RUNGCORE_API int32_t SETDORESIZEHANDLES(int32_t window, int32_t hit, int32_t add, int32_t button,
                                        int32_t lockState);
RUNGCORE_API int32_t SETOBJECTSINRUBBERBAND(SYMBOLDRAWEDITARRAY* objects, RUNGCORE_POINT* corner1,
                                            RUNGCORE_POINT* corner2, int32_t mode, int32_t skipLocked);
RUNGCORE_API int32_t SETOBJECTSINRUBBERBANDPROCEDURE(int32_t set, RUNGCORE_POINT* corner1,
                                                     RUNGCORE_POINT* corner2, int32_t mode, int32_t skipLocked);
RUNGCORE_API int32_t CREATEDOGROUPCONTAINER(int32_t window);
RUNGCORE_API void DELETEDOGROUPCONTAINER(void);
RUNGCORE_API int32_t HIGHLIGHTGROUPEDOBJECTS(int32_t group);
RUNGCORE_API void RESETHIGHLIGHTGROUPEDOBJECTS(int32_t group);
RUNGCORE_API int32_t ISONLYONEGROUPHIGHLIGHTED(void);
RUNGCORE_API int32_t GETUNUSEDGROUPNUMBER(void);
RUNGCORE_API void SETGROUPNUMBERS(int32_t group);
RUNGCORE_API void DELETEGROUPNUMBER(int32_t group);
RUNGCORE_API int32_t ISAVALIDDRAWINGOBJECTGROUPNUMBER(int32_t group);
RUNGCORE_API int32_t ISOBJECTFIRSTINGROUP(int32_t object);
RUNGCORE_API int32_t ISOBJECTLASTINGROUP(int32_t object);

/* Drawing order. */
RUNGCORE_API void MOVEHIGHLIGHTEDDRAWINGOBJECTTOTOP(void);
RUNGCORE_API void MOVEHIGHLIGHTEDDRAWINGOBJECTTOBOTTOM(void);
RUNGCORE_API void SWAPDRAWOBJECTSARRAYELEMENTS(SYMBOLDRAWEDITARRAY* objects, int32_t i, int32_t j);
RUNGCORE_API void SWAPGRIDREFERENCEELEMENTS(int32_t i, int32_t j);

/* Pictures and deletion. */
RUNGCORE_API void DELETEBITMAPOBJECTPTR(SYMBOLDRAWEDITARRAY* objects, int32_t object);
RUNGCORE_API void DELETEBITMAPOBJECTPTRPROCEDURE(int32_t set, int32_t object);
RUNGCORE_API void DELETEHIGHLIGHTEDDRAWOBJECTS(int32_t setOne, SYMBOLDRAWEDITARRAY* objects,
                                               RUNGCORE_TEXTARRAY* texts);
RUNGCORE_API void DELETEHIGHLIGHTEDDRAWOBJECTSPROCEDURE(int32_t set);
/* Joins folder and name with one backslash into path (size bytes);
   returns the joined length. */
RUNGCORE_API int32_t BUILDFILEPATH(const char* folder, const char* name, char* path, int32_t size);
/* "bitmap_<slot>.tmp" into name (size bytes); returns its length. */
RUNGCORE_API int32_t GETBITMAPTEMPFILENAME(int32_t slot, char* name, int32_t size);
