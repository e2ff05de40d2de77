#pragma once

// The conversion library: bit operations on status words, box ordering,
// rotation and flipping of points, connecting-line bytes, symbol-class family
// tests, drawing-object type tests and error texts. Stateless; C linkage.
//
// Conventions: numbers travel by value as int32_t; an argument that the
// routine changes in place is a pointer. Every test answers 1 for true and 0
// for false (1 is both "non-zero" and "above 0", and some callers compare
// with exactly 1).

#include <stdint.h>

#include "engine/rungcore/records.h" /* RUNGCORE_RECT */

#ifdef __cplusplus
#define RUNGCORECONVERT_API extern "C" __attribute__((visibility("default")))
#else
#define RUNGCORECONVERT_API __attribute__((visibility("default")))
#endif

/* ------------------------------------------------------- bit operations -- */

/* Bit n is bit (n mod 8) of byte (n div 8) of the bytes at data, so a byte
   field and a little-endian 32-bit value are addressed alike and only the
   byte that holds the bit is read or written. data must hold at least
   n div 8 + 1 bytes. A negative n names no bit: nothing is read or written. */

/* 1 when the bit is set, else 0. */
RUNGCORECONVERT_API int32_t EXAMINEBIT(const void* data, int32_t bit);
/* Set, clear or invert that bit only; each returns the bit's new state. */
RUNGCORECONVERT_API int32_t SETBIT(void* data, int32_t bit);
RUNGCORECONVERT_API int32_t CLEARBIT(void* data, int32_t bit);
RUNGCORECONVERT_API int32_t TOGGLEBIT(void* data, int32_t bit);
/* *value shifted left by count bits (bits shifted out are lost; a count of
   32 or more gives 0, a negative count leaves the value); returns it too. */
RUNGCORECONVERT_API int32_t SHIFTBITSLEFT(int32_t* value, int32_t count);

/* ---------------------------------------------------------- box corners -- */

/* Reorders the corners in place so that (x1, y1) is the smaller and (x2, y2)
   the larger in each axis. width and height (either may be null) receive
   x2 - x1 + 1 and y2 - y1 + 1 of the ordered box. Returns 0. */
RUNGCORECONVERT_API int32_t SETBOXXYORDER(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                                          int32_t* width, int32_t* height);
/* The same on 16-bit corners. Returns 0. */
RUNGCORECONVERT_API int32_t SETSHORTBOXXYORDER(int16_t* x1, int16_t* y1, int16_t* x2,
                                               int16_t* y2);
/* 1 when (x, y) lies in the box, edges included (the engine's boxes have
   inclusive right and bottom), else 0. */
RUNGCORECONVERT_API int32_t PTINRECTSHORT(const RUNGCORE_RECT* box, int32_t x, int32_t y);

/* ----------------------------------------------------- turning, flipping -- */

/* A quarter turn of the point inside the box (left, top)-(right, bottom).
   Clockwise: x' = left + bottom - y, y' = top + x - left.
   Counter-clockwise: x' = left + y - top, y' = top + right - x.
   For a box that is not square the turned point lies in the box of the same
   top-left corner with width and height exchanged; turning it back the other
   way with that box gives the original point. Returns 0. */
RUNGCORECONVERT_API int32_t ROTATEPOINTCW(int32_t* x, int32_t* y, int32_t left, int32_t top,
                                          int32_t right, int32_t bottom);
RUNGCORECONVERT_API int32_t ROTATEPOINTCCW(int32_t* x, int32_t* y, int32_t left, int32_t top,
                                           int32_t right, int32_t bottom);
/* *coordinate = max - *coordinate (V for a y, H for an x); returns it. */
RUNGCORECONVERT_API int32_t FLIPPOINTV(int32_t* coordinate, int32_t max);
RUNGCORECONVERT_API int32_t FLIPPOINTH(int32_t* coordinate, int32_t max);

/* ----------------------------------------------------- connecting lines -- */

/* A line byte: bits 0..3 the line's state, bits 4..7 a saved copy of it.
   Bits 0..3 become the four flags (non-zero = set); keep non-zero leaves
   bits 4..7, 0 clears them. Returns the new byte. On a little-endian host
   the address of a 32-bit field is the address of its low byte. */
RUNGCORECONVERT_API int32_t SETCONNECTINGLINE(uint8_t* line, int32_t bit0, int32_t bit1,
                                              int32_t bit2, int32_t bit3, int32_t keep);
/* The same on a 32-bit field; bits 8..31 are left as they are. */
RUNGCORECONVERT_API int32_t SETCONNECTINGLINELONG(int32_t* line, int32_t bit0, int32_t bit1,
                                                  int32_t bit2, int32_t bit3, int32_t keep);
/* Clears bits 4..7 of the line byte; returns the new byte. */
RUNGCORECONVERT_API int32_t CLEARCONNECTINGLINEBUFFER(uint8_t* line);
/* The dashed-line byte with bits 4 (left/top line end) and 5 (right/bottom)
   exchanged when the cell's Rotated bits exchange the two line ends, else
   unchanged. Bit 1 (no turn) wins over all, then bit 0 (half turn: ends
   exchanged), then bit 2 (vertical flip: exchanged in a vertical cell, layer
   0), then bit 3 (horizontal flip: exchanged in a horizontal cell, layer 1).
   Applying it twice gives the byte back. */
RUNGCORECONVERT_API int32_t ROTATEEXTRALINESTYLEBITS(int32_t layer, int32_t rotated,
                                                     int32_t dashed);

/* --------------------------------------------------------- transformers -- */

/* By a cell's SymbolPtr: 1 first cell (-2), 2 middle cell (2..6), 3 last
   cell (-3), 0 not a transformer cell. */
RUNGCORECONVERT_API int32_t ISCELLPARTOFXFMR(int32_t symbolPtr);
/* 1 when the two cells belong to one transformer, else 0. The library holds
   no grid, so the caller passes each cell's SymbolPtr after the positions.
   A transformer lies in one layer: layer 1 cells (r - 1, r, r + 1) down a
   column, layer 0 cells (c - 1, c, c + 1) along a rung. */
RUNGCORECONVERT_API int32_t ARECELLSPARTOFSAMEXFMR(int32_t rung1, int32_t layer1, int32_t col1,
                                                   int32_t rung2, int32_t layer2, int32_t col2,
                                                   int32_t symbolPtr1, int32_t symbolPtr2);

/* ------------------------------------------------------- class families -- */

/* 1 when the value belongs to the group, else 0. Groups 2, 4, 6, 8 and 11
   take a class type, every other group a symbol class; an unknown group has
   no members. The members are listed in class_families.cpp. */
RUNGCORECONVERT_API int32_t ISSYMBOLACLASSOF(int32_t group, int32_t value);
/* Class type of a load: horn/buzzer, indicator light, motor. */
RUNGCORECONVERT_API int32_t ISALOADCLASS(int32_t classType);
/* Switch classes (group 7). */
RUNGCORECONVERT_API int32_t ISASWITCHCLASS(int32_t symbolClass);
/* Switch classes with more than one contact, wired by a multi-wire pattern. */
RUNGCORECONVERT_API int32_t ISAMULTIPLECONTACTSWITCHCLASS(int32_t symbolClass);
/* Any contact, switch or control head, by class (group 1). */
RUNGCORECONVERT_API int32_t ISANYTYPEOFCONTACTCLASS(int32_t symbolClass);
/* Any contact, switch or control head: the class type is one of them, or the
   class is (a caller that knows only one of the two passes 0 for the other). */
RUNGCORECONVERT_API int32_t ISANYTYPEOFCONTACTCLASSTYPE(int32_t classType, int32_t symbolClass);
/* Multi-position control heads (group 3). */
RUNGCORECONVERT_API int32_t ISAMPCONTROLHEADCLASS(int32_t symbolClass);
/* Class types whose contacts may be locked during a run: switch, contact. */
RUNGCORECONVERT_API int32_t ISALOCKABLECONTACT(int32_t classType);
/* 1 when the symbol's own contact conducts in that frame (frame 0 is the rest
   picture), else 0. Classes without an own contact (multi-wire symbols,
   heads without a contact, loads) answer 0. The position is not needed. */
RUNGCORECONVERT_API int32_t ISCONTACTCLOSED(int32_t frame, int32_t symbolClass, int32_t rung,
                                            int32_t layer, int32_t col);

/* ----------------------------------------------- drawing-object types -- */

/* 1 for the proportional types 15..20, else 0. */
RUNGCORECONVERT_API int32_t ISDRAWINGOBJECTAPROPORTIONALTYPE(int32_t type);
/* 1 for the filled types 4, 6, 9, 16, 18, 20, else 0. */
RUNGCORECONVERT_API int32_t ISDRAWINGOBJECTAFILLEDTYPE(int32_t type);
/* 1 for the types that have a filled or outline twin, else 0. */
RUNGCORECONVERT_API int32_t ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE(int32_t type);
/* The filled (filled non-zero) or outline member of the type's pair, 0 when
   the type has no twin. */
RUNGCORECONVERT_API int32_t CONVERTDRAWINGOBJECTFILLEDTYPE(int32_t type, int32_t filled);

/* --------------------------------------------------------- motor status -- */

/* Sets in *status the pending contact steps of motor code 1..6 (1 run,
   2 stopped, 3 load fault removed, 4 lock removed, 5 locked, 6 loaded) and
   drops the opposite pending step of each key it touches. Other bits stay;
   an unknown code changes nothing. Returns the new status. */
RUNGCORECONVERT_API int32_t SETMOTORSTATUSBITS(int32_t* status, int32_t code);

/* ---------------------------------------------------------- error texts -- */

/* The text of a run-time error number ("Unknown error." for a number
   without one), 8-bit. Writes at most size - 1 bytes and a terminating zero
   into buffer; a null buffer or a size below 1 writes nothing. Returns the
   text's whole length, so a first call with a null buffer gives the size
   needed (length + 1). */
RUNGCORECONVERT_API int32_t GETERRMESSAGE(int32_t errorNumber, char* buffer, int32_t size);

/* ---------------------------------------------------------------- colour -- */

/* Splits a colour 0x00BBGGRR into its components 0..255. Returns 0. */
RUNGCORECONVERT_API int32_t GETRGBFROMCOLOR(int32_t color, int32_t* red, int32_t* green,
                                            int32_t* blue);
