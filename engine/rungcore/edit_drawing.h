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

/* Removes every object of type 0 from the drawing layer with its grid
   reference. */
RUNGCORE_API void REMOVEINVALIDDRAWINGOBJECTS(void);
/* Every picture of the drawing layer showing the old slot shows the new
   one; returns how many changed. */
RUNGCORE_API int32_t SETALLBITMAPOBJECTSWITHPTRVALUETOVALUE(int32_t oldSlot, int32_t newSlot);
