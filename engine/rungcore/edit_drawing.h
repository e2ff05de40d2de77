#pragma once

// Upkeep of the drawing layer (object set 0), the objects of multi-cell
// symbols (set 1) and their text arrays. Set numbers other than 0 and 1 make
// a procedure do nothing and give 0.

#include "engine/rungcore/api.h"
#include "engine/rungcore/drawing_object_array.h"
#include "engine/rungcore/store_utilities.h"

/* Stores the text (untrimmed) at index, or appended for index 0; returns
   the index used, 0 for a text of blanks only. */
RUNGCORE_API int32_t EDITELEMENTINDRAWINGTEXTSTRINGARRAY(RUNGCORE_TEXTARRAY* texts, const char* text,
                                                         int32_t index);
RUNGCORE_API int32_t EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(int32_t set, const char* text,
                                                                  int32_t index);
/* Removes element index; index, or 0 when it is no element. */
RUNGCORE_API int32_t DELETEELEMENTINDRAWINGTEXTSTRINGARRAY(RUNGCORE_TEXTARRAY* texts, int32_t index);
RUNGCORE_API int32_t DELETEELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(int32_t set, int32_t index);
/* Removes the text of object `object` and renumbers the text boxes above it. */
RUNGCORE_API void DELETEDRAWINGTEXTINARRAY(SYMBOLDRAWEDITARRAY* objects, RUNGCORE_TEXTARRAY* texts,
                                           int32_t object);
RUNGCORE_API void DELETEDRAWINGTEXTINARRAYPROCEDURE(int32_t set, int32_t object);
/* Removes the texts of text boxes that are blank or a lone line break or
   zero character; returns how many went. */
RUNGCORE_API int32_t REMOVEINVALIDDRAWINGTEXT(SYMBOLDRAWEDITARRAY* objects, RUNGCORE_TEXTARRAY* texts);
RUNGCORE_API int32_t REMOVEINVALIDDRAWINGTEXTPROCEDURE(int32_t set);

/* Anchoring of the drawing layer's corners to cells (windows 0..2). The
   grid references are the truth; corners are recomputed for a window. */
RUNGCORE_API void SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(int32_t window, int32_t object);
RUNGCORE_API void SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(int32_t window);
/* Anchors both corners of every object, read as pixels of the window, to
   the cells nearest them. */
RUNGCORE_API void SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(int32_t window);
/* The cell whose symbol box (grown by one pixel) lies nearest the window
   point, and the point's offset from that box in zoom-1 pixels; gives 0. */
RUNGCORE_API int32_t GETSYMBOLGRIDREFERENCEFROMPOINT(int32_t window, int32_t x, int32_t y, int32_t xScroll,
                                                     int32_t yScroll, int32_t* rung, int32_t* layer,
                                                     int32_t* col, int32_t* xOffset, int32_t* yOffset);

/* Removes every object of type 0 from the drawing layer with its grid
   reference. */
RUNGCORE_API void REMOVEINVALIDDRAWINGOBJECTS(void);
/* Every picture of the drawing layer showing the old slot shows the new
   one; returns how many changed. */
RUNGCORE_API int32_t SETALLBITMAPOBJECTSWITHPTRVALUETOVALUE(int32_t oldSlot, int32_t newSlot);
