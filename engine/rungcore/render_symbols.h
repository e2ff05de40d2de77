#pragma once

// Symbols drawn from their drawing steps, turned for the cell, scaled by the
// zoom and coloured from the colour scheme (0 screen, any other 1 print).

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* Copies the step, turns it for the layer and Rotated bits (unless
   neverTurn is non-zero or Rotated has bit 1) and maps its points to
   x + zoom * X, y + zoom * Y, halves rounded to even. */
RUNGCORE_API void ROTATEDRAWDATA(int32_t layer, SYMBOLDRAW_PACKED* out,
                                 const SYMBOLDRAW_PACKED* step, int32_t x, int32_t y,
                                 int32_t rotated, int32_t neverTurn, int32_t gridSize, float zoom);

/* Draws steps[first..last] (steps points at element 0 of the caller's
   array) with (x, y) the box corner. A maskBit other than -1 skips the steps
   whose DisplayBits have that bit. */
RUNGCORE_API void DRAWSYMBOLFROMDATA(int32_t hDC, int32_t layer, const SYMBOLDRAW_PACKED* steps,
                                     int32_t first, int32_t last, int32_t x, int32_t y,
                                     int32_t rotated, int32_t enabled, int32_t maskBit,
                                     int32_t scheme, float zoom);
RUNGCORE_API void DRAWSYMBOLFROMDATALONG(int32_t hDC, int32_t layer, const SYMBOLDRAW* steps,
                                         int32_t first, int32_t last, int32_t x, int32_t y,
                                         int32_t rotated, int32_t enabled, int32_t maskBit,
                                         int32_t scheme, float zoom);
/* The picture of the cell's symbol for its frame; nothing for a cell that
   holds no loaded symbol. */
RUNGCORE_API void DRAWSYMBOL(int32_t hDC, int32_t rung, int32_t layer, int32_t col,
                             const RUNGCORE_RECT* symbolBox, int32_t maskBit, int32_t scheme,
                             float zoom);

/* Up to four characters (low byte first) centred on one line in the box. */
RUNGCORE_API void DRAWSYMBOLTEXT(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t ignored, int32_t pointSize, int32_t colour, int32_t code,
                                 float zoom);
/* The characters of a four-character code up to its first zero byte,
   written zero-terminated into buffer (at least 5 bytes); the ASCIIZ form
   also drops trailing blanks. Both return the text's length. */
RUNGCORE_API int32_t GETSTRINGFROMLONGASCIICODE(int32_t code, char* buffer);
RUNGCORE_API int32_t GETASCIIZSTRINGFROMLONGASCIICODE(int32_t code, char* buffer);

/* The class number without its last two digits, and those two digits. */
RUNGCORE_API int32_t GETCLASSMAJORID(int32_t n);
RUNGCORE_API int32_t GETCLASSMINORID(int32_t n);
