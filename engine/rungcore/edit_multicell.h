#pragma once

// Multi-cell symbols in the grid: the objects of set 1 that draw them, their
// outlines and the picture item each covered cell shows.

#include "engine/rungcore/api.h"

/* Chooses the picture item of every border cell of every symbol from the
   lines that reach it from outside; returns 0. */
RUNGCORE_API int32_t SETALLMULTICELLSYMBOLPICTUREITEMPTRS(void);
