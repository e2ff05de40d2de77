#pragma once

// Texts of cells: deleting one renumbers the pointers of every cell.

#include "engine/rungcore/api.h"

/* Kinds: 2 description, 3/4 left-top/right-bottom terminal id, 5/6
   left-top/right-bottom wire id; other kinds do nothing. The cell's pointer
   becomes 0; when its text was removed, every pointer into the same array
   above it (both sides for terminal and wire ids) drops by one. */
RUNGCORE_API void DELETESYMBOLTEXTINARRAY(int32_t rung, int32_t layer, int32_t col, int32_t kind);
/* Lowers every wire-id pointer (both sides) above `deleted` by one. */
RUNGCORE_API void UPDATEWIREIDPTRSAFTERDELETE(int32_t deleted);
/* Many cells deleted together: between the hold and its release the texts
   deleted are only marked, and the texts and pointers keep their numbers; the
   release closes the arrays up and renumbers every cell once, to what the
   deletions one after another would have left. Holds may nest. */
RUNGCORE_API void HOLDCELLTEXTRENUMBERING(void);
RUNGCORE_API void RELEASECELLTEXTRENUMBERING(void);

// Erasing cells.

#include "engine/rungcore/enums.h"
#include "engine/rungcore/records.h"

/* Clears the whole cell but for its saved lines, which come back as its
   lines; marks the diagram modified. */
RUNGCORE_API void ERASECELLSTRUCTURE(int32_t rung, int32_t layer, int32_t col);
/* The cell a symbol leaves, erased as above, then an empty cell as if never
   taken: its line ends shorted where a neighbour's stub meets them, its
   neighbours' short bits recomputed. */
RUNGCORE_API void VACATECELL(int32_t rung, int32_t layer, int32_t col);
/* The line byte becomes its saved nibble moved down; marks the diagram
   modified. */
RUNGCORE_API void RESETCONNECTINGLINE(uint8_t* line);
/* Deletes the cell's texts, kinds 2 to 6 in order. */
RUNGCORE_API void DELETEALLCELLTEXT(int32_t rung, int32_t layer, int32_t col);

// Empty cells for placements (SymbolPtr 0). The out arrays run 1..count:
// the caller passes at least count + 1 elements each.

/* count cells in a row: arrangement 1 vertical cells along a rung, 0
   horizontal cells down a column; first from the start onward, then before
   it. -1 found, 0 none. */
RUNGCORE_API int32_t GETEMPTYCONTINGENTCELLS(int32_t count, int32_t arrangement, int32_t startRung,
                                             int32_t startCol, int32_t* rungs, int32_t* layers,
                                             int32_t* cols);
/* The first count empty cells: rungs, layer 0 then 1, columns. */
RUNGCORE_API int32_t GETANYEMPTYCELLS(int32_t count, int32_t* rungs, int32_t* layers, int32_t* cols);
/* The next empty cell from the start (layer hint 1 skips the start's
   vertical cell), then the cells before it. -1 found, 0 none. */
RUNGCORE_API int32_t GETNEXTEMPTYCELL(int32_t startRung, int32_t layerHint, int32_t startCol,
                                      int32_t* rung, int32_t* layer, int32_t* col);

// Power-point sets: three POWERPOINT records per set (3s-2 .. 3s), at most
// ten sets of power points and transformer secondaries together.

#include "engine/rungcore/render_types.h"

/* Places a set of power type 1..3 (two points for type 1, else three): with
   rung < 0 in cells[1..n] as given, else in empty cells searched from
   (rung, col). 0 placed, 1 not enough empty cells, 2 ten sets exist; the
   refusals are shown with `show` non-zero. */
RUNGCORE_API int32_t SETPOWERPOINTS(int32_t powerType, int32_t rung, int32_t col, const RUNGCORE_CELL* cells,
                                    int32_t show, int32_t withLines, int32_t* firstRung, int32_t* firstCol);
/* One more than the highest display id of the supply sets before the last
   three records. */
RUNGCORE_API int32_t GETNEXTPOWERPOINTDISPLAYID(void);
/* Converts set `set` to power type 1..3: to two wires its third point's cell
   is erased; from two wires a third point is placed in an empty cell next to
   the second (refused with a message when there is none). */
RUNGCORE_API void CONVERTPOWERPOINTTYPE(int32_t set, int32_t oldType, int32_t newType);
/* Removes the set's three records (a supply set's cells are erased); later
   sets move down, with `renumber` their display ids above 1 drop by one. */
RUNGCORE_API void DELETEPOWERPOINTSET(int32_t set, int32_t renumber);

// Transformers: three cells in one layer around the middle cell (layer 1
// stacked down a column, layer 0 along a rung) and a secondary set of three
// power points.

/* Places a transformer of style 4..6 in three empty cells searched from
   (rung, col), along a rung first with orientation 1, down a column first
   with 0. 0 placed, 1 no room, 2 ten sets exist. */
RUNGCORE_API int32_t SETXFMR(int32_t style, int32_t winding, int32_t rung, int32_t orientation, int32_t col,
                             int32_t show, int32_t keep, int32_t* firstRung, int32_t* firstCol);
/* Turns a transformer by its middle cell (a centre-tapped secondary swaps
   which end of the middle cell is present). */
RUNGCORE_API void ROTATEXFMR(int32_t rung, int32_t layer, int32_t col);
/* Removes the transformer at its middle cell with its secondary set, its
   cells and their texts; `copy` receives the removed record. */
RUNGCORE_API void DELETEXFMR(int32_t rung, int32_t layer, int32_t col, XFMR* copy);
/* The line bytes of the three cells of a transformer. */
RUNGCORE_API void SETXFMRCONNECTINGLINES(int32_t style, int32_t rung, int32_t layer, int32_t col,
                                         int32_t rotated, int32_t keep);
/* Sets bits 0..3 of the line byte (keep non-zero keeps its saved nibble),
   then the cell's line-short bits. */
RUNGCORE_API void SETCONNECTINGLINEPROCEDURE(uint8_t* line, int32_t bit0, int32_t bit1, int32_t bit2,
                                             int32_t bit3, int32_t rung, int32_t layer, int32_t col,
                                             int32_t keep);
/* The transformer whose middle cell is there, 0 none. */
RUNGCORE_API int32_t GETXFMRINDEXFROMLOCATION(int32_t rung, int32_t layer, int32_t col);

// Panel-button assignments (buttons 0..19, assignments 1..Count) kept true
// to the cells they name.

/* Every assignment naming the old cell names the new one. */
RUNGCORE_API void UPDATEPANELBUTTONASSIGNMENTS(int32_t oldRung, int32_t oldLayer, int32_t oldCol, int32_t newRung,
                                               int32_t newLayer, int32_t newCol);
/* Removes every assignment naming the cell; later ones move up. */
RUNGCORE_API void DELETEPANELBUTTONASSIGNMENTS(int32_t rung, int32_t layer, int32_t col);
/* The number of assignments naming the cell. */
RUNGCORE_API int32_t ISASSIGNEDTOPANELBUTTON(int32_t rung, int32_t layer, int32_t col);
/* A button whose assigned cell no longer holds a symbol of the stored class
   type loses every assignment and gets "*" before its caption. */
RUNGCORE_API void RESETINVALIDPANELBUTTONS(void);
/* Adds the offset to the first number of the block's terminal-id (terminals
   non-zero) or wire-id labels; cells under multi-cell symbols are skipped. */
RUNGCORE_API void RENUMBERLABELS(int32_t offset, int32_t terminals, const HIGHLIGHTAREA* area);

/* Removes symbol `index` from the symbol table with its draw ranges and draw
   items; later symbols and the cells that use them move down one. Callers
   make sure first that no cell uses the symbol. */
RUNGCORE_API void DELETEDATAINLADARRAYS(int32_t index);
/* The symbols of cells deleted one after another, in that order (numbered as
   before any of them goes): each that no cell uses any more is removed as
   DELETEDATAINLADARRAYS removes it, where a check after its last listed
   cell's deletion would have removed it; the cells are renumbered once. */
RUNGCORE_API void DELETEUNUSEDSYMBOLSINLADARRAYS(const int32_t* symbols, int32_t count);

// Moving cells. The caller of a block move guarantees that every destination
// cell outside the block is empty and inside the grid.

/* Moves one cell's record; the saved line nibbles stay with the positions. */
RUNGCORE_API void MOVESYMBOL(int32_t fromRung, int32_t fromLayer, int32_t fromCol, int32_t toRung, int32_t toLayer,
                             int32_t toCol);
/* Moves the highlighted block by MoveRows and MoveCols with everything bound
   to its cells: transformers (re-created at the end of their arrays), power
   points, assignment, common-point and switch-group links, panel-button
   assignments, multi-cell symbols and crossovers. */
RUNGCORE_API void MOVEHIGHLIGHTEDCELLS(const HIGHLIGHTAREA* area);
