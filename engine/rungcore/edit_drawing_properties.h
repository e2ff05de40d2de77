#pragma once

// One value per property for the highlighted objects (status 1 or 2) and
// the setters that change it on all of them. Getters give the common value
// or -1 for none or mixed; setters give how many objects they changed.
// GET/SETHIGHLIGHTED... work on the caller's array, ...DOHIGHLIGHTED... on
// the drawing layer.

#include "engine/rungcore/api.h"
#include "engine/rungcore/drawing_object_array.h"
#include "engine/rungcore/render_types.h"

RUNGCORE_API int32_t GETHIGHLIGHTEDOBJECTSFORECOLOR(const SYMBOLDRAWEDITARRAY* objects, int32_t count);
RUNGCORE_API int32_t GETHIGHLIGHTEDOBJECTSFILLCOLOR(const SYMBOLDRAWEDITARRAY* objects, int32_t count);
RUNGCORE_API int32_t GETHIGHLIGHTEDOBJECTSFONTSIZE(const SYMBOLDRAWEDITARRAY* objects, int32_t count);
RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSISCONVERTABLEFILLEDTYPE(void);
RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSLINESTYLE(void);
RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSAUTORESIZE(void);
/* op 1/3/5/7/9 reads font index, bold, italic, underline, alignment;
   2/4/6/8/10 writes them; any other op gives 0. */
RUNGCORE_API int32_t ACCESSDOHIGHLIGHTEDOBJECTSFONT(int32_t op, int32_t value);
RUNGCORE_API int32_t GETHIGHLIGHTEDOBJECTSFILLCOLORPROPERTY(const SYMBOLDRAWEDITARRAY* objects, int32_t count);
RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSLOCKED(void);
RUNGCORE_API int32_t GETHIGHLIGHTEDTEXTBOXESTEXTARRAYINDEX(const SYMBOLDRAWEDITARRAY* objects, int32_t count);
RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSTYPE(int32_t* total, int32_t* textBoxes, int32_t* pictures,
                                                 int32_t* pageCounts, int32_t* shapes, int32_t* shapesMixed);
RUNGCORE_API int32_t GETTOTALHIGHLIGHTEDOBJECTTYPE(const SYMBOLDRAWEDITARRAY* objects, int32_t count,
                                                   int32_t type);
RUNGCORE_API int32_t GETTOTALOBJECTSINRUBBERBAND(int32_t window, RUNGCORE_POINT* corner1, RUNGCORE_POINT* corner2,
                                                 int32_t mode, int32_t* unlocked, int32_t* locked);
/* sizes: element 0 of an array of n + 1 sizes. */
RUNGCORE_API int32_t GETCLOSESTFONTSIZEINARRAY(const int32_t* sizes, int32_t n, int32_t size);

RUNGCORE_API int32_t SETHIGHLIGHTEDOBJECTSFORECOLOR(SYMBOLDRAWEDITARRAY* objects, int32_t count, int32_t colour);
/* Only objects whose FillColor holds a colour: a text box keeps its
   maximum length. */
RUNGCORE_API int32_t SETHIGHLIGHTEDOBJECTSFILLCOLOR(SYMBOLDRAWEDITARRAY* objects, int32_t count, int32_t colour);
RUNGCORE_API int32_t SETHIGHLIGHTEDOBJECTSFONTSIZE(SYMBOLDRAWEDITARRAY* objects, int32_t count, int32_t size);
RUNGCORE_API int32_t SETDOHIGHLIGHTEDOBJECTSLINESTYLE(int32_t style);
RUNGCORE_API int32_t SETDOHIGHLIGHTEDOBJECTSAUTORESIZE(int32_t flag);
RUNGCORE_API int32_t SETDOHIGHLIGHTEDOBJECTSLOCKED(int32_t flag);
RUNGCORE_API int32_t CONVERTDOHIGHLIGHTEDOBJECTSFILLEDTYPE(int32_t filled, int32_t fillColour);
RUNGCORE_API int32_t SETDOHIGHLIGHTEDTEXTBOXESTOCLOSESTFONTSIZE(const int32_t* sizes, int32_t n);
RUNGCORE_API int32_t SETHIGHLIGHTEDTEXTBOXESTEXT(SYMBOLDRAWEDITARRAY* objects, int32_t count, const char* text);
RUNGCORE_API void CHANGEDRAWINGOBJECTGROUPNUMBER(int32_t oldGroup, int32_t newGroup);
