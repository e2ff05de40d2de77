#pragma once

// The used area of the grid: per rung and layer the first and last used
// column, and the whole diagram's top, bottom, leftmost and rightmost. A cell
// is used when its SymbolPtr or either line byte is non-zero.

#include "engine/rungcore/api.h"

/* rung <= 0 rebuilds every rung for both layers; rung >= 1 only that rung
   and layer. Element 0 (the whole diagram) is always rebuilt. */
RUNGCORE_API void SETRUNGUSAGEARRAY(int32_t rung, int32_t layer);
RUNGCORE_API int32_t GETRUNGUSAGESTART(int32_t rung, int32_t layer);
RUNGCORE_API int32_t GETRUNGUSAGEEND(int32_t rung, int32_t layer);
RUNGCORE_API int32_t GETRUNGUSAGEMIN(int32_t rung);
RUNGCORE_API int32_t GETRUNGUSAGEMAX(int32_t rung);
RUNGCORE_API int32_t GETRUNGUSAGEARRAYUBOUND(void);
RUNGCORE_API int32_t GETTOPRUNG(void);
RUNGCORE_API int32_t GETBOTTOMRUNG(void);
RUNGCORE_API int32_t GETABSLEFTCOL(void);
RUNGCORE_API int32_t GETABSRIGHTCOL(void);
RUNGCORE_API int32_t GETLEFTCOL(int32_t rung, int32_t layer);
RUNGCORE_API int32_t GETRIGHTCOL(int32_t rung, int32_t layer);
/* 0 (and outs 0) for an empty grid. */
RUNGCORE_API int32_t GETFIRSTUSEDRUNG(int32_t* layer, int32_t* col);
RUNGCORE_API int32_t GETLASTUSEDRUNG(int32_t* layer, int32_t* col);
RUNGCORE_API int32_t GETFIRSTUSEDCOL(int32_t* rung, int32_t* layer);
RUNGCORE_API int32_t GETLASTUSEDCOL(int32_t* rung, int32_t* layer);

// Line-short bits: where a cell's stubs and line ends meet the stubs of its
// diagonal neighbours (connection byte: even bits stubs, odd bits their
// shorts; bit 3 of a line byte the line end's short).

#include "engine/rungcore/records.h"

/* Sets (never clears) the line-short bits of the cell. */
RUNGCORE_API void SETSYMBOLLINESHORTBITS(int32_t rung, int32_t layer, int32_t col);
/* Clears and recomputes the bits of the four diagonal neighbours. */
RUNGCORE_API void SETADJOININGSYMBOLLINESHORTBITS(int32_t rung, int32_t layer, int32_t col);
/* Clears bits 1, 3, 5, 7 of the connection byte and bit 3 of both line bytes. */
RUNGCORE_API void RESETSYMBOLLINESHORTBITS(LADINDEX_PACKED* cell);
RUNGCORE_API void RESETSYMBOLLINESHORTBITSLONG(LADINDEX* cell);
/* The low nibble when bit 2 of the line byte equals the flag, else the high
   nibble moved down. */
RUNGCORE_API int32_t GETCONNECTINGLINESTATUS(int32_t line, int32_t flag);

// The highlighted block (the cells' Highlight bytes and the program's
// HIGHLIGHTAREA) and the cell group numbers.

/* Highlights every cell of the pane whose symbol box meets the band between
   the corners; returns their number (empty cells count). */
RUNGCORE_API int32_t SETCELLSINRUBBERBAND(int32_t pane, HIGHLIGHTAREA* area, int32_t x1, int32_t y1, int32_t x2,
                                          int32_t y2);
/* The first highlighted cell (of the group, 0 any); outs unchanged when none. */
RUNGCORE_API void GETHIGHLIGHTEDAREAUPPERLEFT(int32_t group, int32_t* rung, int32_t* layer, int32_t* col);
/* Measures the block: StartRung .. RowCount of the area. */
RUNGCORE_API void GETHIGHLIGHTEDAREASIZE(int32_t group, HIGHLIGHTAREA* area);
/* Clears every Highlight and every saved line nibble, and the flag. */
RUNGCORE_API void RESETALLHIGHLIGHTEDCELLS(int32_t* flag);
/* 0 or 1 when the block's dashable connections agree, -1 mixed, -2 none. */
RUNGCORE_API int32_t GETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(const HIGHLIGHTAREA* area);
/* Dashes (style non-zero) or solidifies them; the number changed. */
RUNGCORE_API int32_t SETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(const HIGHLIGHTAREA* area, int32_t style);
/* The SymbolPtr every cell of the block shares, 0 when two differ, -32000
   for a block without cells. */
RUNGCORE_API int32_t DOESHIGHLIGHTEDCELLBLOCKUSESAMESYMBOLPTR(const HIGHLIGHTAREA* area);
/* First record of the first supply set highlighted in some but not all of
   its points, 0 none. */
RUNGCORE_API int32_t ISPOWERPOINTSETPARTIALLYHIGHLIGHTED(void);
/* 1 when the other two cells of the transformer cell's transformer are
   highlighted. */
RUNGCORE_API int32_t ISENTIREXFMRHIGHLIGHTED(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void CREATECELLGROUPNUMBERARRAY(void);
RUNGCORE_API void RESETCELLGROUPNUMBERARRAY(void);
RUNGCORE_API int32_t ISAVALIDCELLGROUPNUMBER(int32_t group);
/* Highlights the group's cells; their number. */
RUNGCORE_API int32_t HIGHLIGHTGROUPEDCELLS(int32_t group);
RUNGCORE_API void RESETHIGHLIGHTGROUPEDCELLS(int32_t group);

// Cell-wide queries.

/* Property1 of every cell in the used area whose symbol has the class type. */
RUNGCORE_API void SETALLPROPERTY1(int32_t classType, float value);
/* Used cells of the rung and layer (of the layer and column), plus, with
   countObjects non-zero, the drawing layer's anchor points on it. */
RUNGCORE_API int32_t ISRUNGOCCUPIED(int32_t rung, int32_t layer, int32_t countObjects);
RUNGCORE_API int32_t ISCOLUMNOCCUPIED(int32_t layer, int32_t col, int32_t countObjects);
/* The transformer part (1 first, 2 middle, 3 last) of the first transformer
   cell among the rung's horizontal cells (the column's vertical cells). */
RUNGCORE_API int32_t DOESRUNGINTERSECTXFMRS(int32_t rung);
RUNGCORE_API int32_t DOESCOLUMNINTERSECTXFMRS(int32_t col);
/* The number of cells that use the symbol; 0 for an index below 1. */
RUNGCORE_API int32_t SYMBOLPTREXIST(int32_t index);
/* The first symbol with that library and symbol name (blanks trimmed, case
   ignored); 0 none. */
RUNGCORE_API int32_t ISSYMBOLLOADEDINLADSYMBOLARRAY(const char* library, const char* symbolName);
RUNGCORE_API int32_t SYMBOLCLASSTYPESUPPORTSSOUNDEFFECTS(int32_t classType);

/* The rung / column of a diagram pixel of window 0. */
RUNGCORE_API int32_t GETRUNGFROMDIAGRAMY(int32_t y);
RUNGCORE_API int32_t GETCOLFROMDIAGRAMX(int32_t x);
/* The first visible part (7 top/left line, 1 symbol, 8 bottom/right line)
   of the window's vertical cells from the top / bottom, and of its
   horizontal cells from the left / right; (0, 0) when none. */
RUNGCORE_API void GETTOPVISIBLEVERTICALCELLAREA(int32_t window, int32_t* rung, int32_t* area);
RUNGCORE_API void GETBOTTOMVISIBLEVERTICALCELLAREA(int32_t window, int32_t* rung, int32_t* area);
RUNGCORE_API void GETLEFTVISIBLEHORIZONTALCELLAREA(int32_t window, int32_t* col, int32_t* area);
RUNGCORE_API void GETRIGHTVISIBLEHORIZONTALCELLAREA(int32_t window, int32_t* col, int32_t* area);

/* Rectangles rects[1..n]: the first i (of the first ten) whose rectangle,
   grown by one pixel, meets a later one; 0 none. */
RUNGCORE_API int32_t OVERLAPPEDRECTS(const RUNGCORE_RECT* rects, int32_t n);
/* Moves one side of `rect` inward (1 top down, 2 bottom up, 3 right left,
   4 left right) until it meets none of the other rectangles or is empty. */
RUNGCORE_API void GETLASTVALIDPOINT(int32_t side, const RUNGCORE_RECT* rects, RUNGCORE_RECT* rect, int32_t n);
