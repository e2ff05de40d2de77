#pragma once

// The diagram's font table and its shared text arrays. Font indexes are held
// by the three text formats (windows 0 and 1 and the unzoomed copy; window 0
// decides) and by the text boxes of drawing-object sets 0 and 1; the legend
// keeps its own font table.

#include "engine/rungcore/api.h"

/* The index of the name, compared trimmed and in capitals; a new name is
   appended trimmed, in its own letter case. */
RUNGCORE_API int32_t ADDFONTNAMETOFONTTABLE(const char* name);
/* 1 when a holder uses the index, else 0. */
RUNGCORE_API int32_t ISFONTTABLEPTRVALID(int32_t index);
/* Adds delta to every holder index of at least `from`. */
RUNGCORE_API void OFFSETFONTTABLEPTRS(int32_t from, int32_t delta);
RUNGCORE_API void CHANGEFONTTABLEPTR(int32_t oldIndex, int32_t newIndex);
/* Merges equal names, drops unused ones and closes the gaps, renumbering
   every holder (each copy of a text format on its own); run before a
   diagram is saved. */
RUNGCORE_API void UPDATEFONTTABLE(void);

/* Stores a text (untrimmed) at n, or appended for n = 0; returns where it
   stands. A text of blanks only is not stored and gives 0. */
RUNGCORE_API int32_t EDITELEMENTINDESCRIPTIONTEXTARRAY(int32_t n, const char* text);
RUNGCORE_API int32_t EDITELEMENTINWIREIDTEXTARRAY(int32_t n, const char* text);
RUNGCORE_API int32_t EDITELEMENTINTERMINALIDTEXTARRAY(int32_t n, const char* text);
RUNGCORE_API int32_t EDITELEMENTINLEGENDTEXTARRAY(int32_t n, const char* text);

/* Removes text n, later texts moving down; n, or 0 when n is not a text.
   Indexes held by cells are not adjusted here. */
RUNGCORE_API int32_t DELETEELEMENTINDESCRIPTIONTEXTARRAY(int32_t n);
RUNGCORE_API int32_t DELETEELEMENTINWIREIDTEXTARRAY(int32_t n);
RUNGCORE_API int32_t DELETEELEMENTINTERMINALIDTEXTARRAY(int32_t n);
RUNGCORE_API int32_t DELETEELEMENTINLEGENDTEXTARRAY(int32_t n);

/* Removes the text of legend object `object` and renumbers the legend's
   text boxes above it. */
RUNGCORE_API void DELETELEGENDTEXTINARRAY(int32_t object);
