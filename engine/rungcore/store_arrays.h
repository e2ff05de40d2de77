/*
 * Gives callers indexed access to the arrays that hold one diagram: cells, symbols, supplies,
 * groups, texts, legend and drawing objects. A caller sets an array's bound first and then copies
 * elements in, because a write beyond the bound is dropped without any result to show it. Grouped
 * data is spread over two lists, one of members and one of Start and End ranges, which the caller
 * has to keep in step. The run-time calls for power flow, contacts and display work from this same
 * diagram data, so a changed cell or power point changes what a run does.
 */
#pragma once

// Accessor families of the diagram's arrays. Every array is zero-based with
// an inclusive upper bound; lists run 1..upper bound. SIZE discards and
// dimensions (all zero), RESIZE keeps what fits, GET/SET copy one element in
// its interface form. Indexes are checked: a read outside the bounds gives 0
// or an empty text, a write there does nothing. Texts come out through the
// caller's buffer of `size` bytes (ask the ...LENGTH export first; the text
// is cut to size - 1 bytes and always terminated); the result is the number
// of bytes copied.

#include "engine/rungcore/api.h"
#include "engine/rungcore/drawing_object_array.h"
#include "engine/rungcore/records.h"

/* ------------------------------------------------------------ cell map -- */

RUNGCORE_API void SIZELADINDEXARRAY(int32_t rungs, int32_t cols);
// The cell travels as LADINDEX while the engine's own routines use LADINDEX_PACKED, so the two
// layouts must not be exchanged through a cast. No layer count is passed when sizing, only rungs
// and columns. Sizing clears the map, so a caller that wants other dimensions and the old cells
// has to read them out first and write them back afterwards.
RUNGCORE_API void GETLADINDEX(int32_t rung, int32_t layer, int32_t col, LADINDEX* cell);
// Replaces the cell as a whole. To change a few fields, read the cell with GETLADINDEX, alter the
// copy and write it back, or use the single-field setters below; a record filled only in part
// would overwrite the other fields too.
RUNGCORE_API void SETLADINDEX(int32_t rung, int32_t layer, int32_t col, const LADINDEX* cell);
RUNGCORE_API int32_t GETUBLADINDEX(int32_t dimension);
// The crossover marks are dimensioned by their own SIZE call, so their bounds can differ from
// those of the cell map until both have been sized alike.
RUNGCORE_API int32_t GETUBLADXOVER(int32_t dimension);

// The value is signed: -4 marks a cell covered by a multi-cell symbol, so test the sign before
// using the result as a symbol index. A result of 0 can also mean that the position lies outside
// the map.
RUNGCORE_API int32_t GETLADINDEXSYMBOLPTR(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXSYMBOLPTR(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXLTLINE(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXLTLINE(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXRBLINE(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXRBLINE(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXASSIGNMENTPTR(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXASSIGNMENTPTR(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXASSIGNMENT2PTR(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXASSIGNMENT2PTR(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXHIGHLIGHT(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXHIGHLIGHT(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXDESCRIPTIONPTR(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXDESCRIPTIONPTR(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXLTTERMINALPTR(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXLTTERMINALPTR(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXRBTERMINALPTR(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXRBTERMINALPTR(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXLTWIREPTR(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXLTWIREPTR(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXRBWIREPTR(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXRBWIREPTR(int32_t rung, int32_t layer, int32_t col, int32_t value);
// Defective and BitProperty are among the fields saved by SETLADINDEXRESETVALUES. A value set
// during a run therefore lasts only until RESETLADINDEXRESETVALUES puts the saved one back, except
// in cells covered by a multi-cell symbol, which are skipped.
RUNGCORE_API int32_t GETLADINDEXDEFECTIVE(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXDEFECTIVE(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXENABLED(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXENABLED(int32_t rung, int32_t layer, int32_t col, int32_t value);
// A bit set, not an angle. For flow map positions bit 1 means no turn and overrides the rest;
// otherwise the first of bits 0, 2 and 3 applies. So 6 (bits 1 and 2) gives no turn, and 5 (bits 0
// and 2) gives the half turn, not the flip.
RUNGCORE_API int32_t GETLADINDEXROTATED(int32_t rung, int32_t layer, int32_t col);
// The six TestPointPtr bytes of the packed cell are derived from these bits by SETTESTPOINTPTRS,
// so they have to agree with the new value before power flow is read from the cell.
RUNGCORE_API void SETLADINDEXROTATED(int32_t rung, int32_t layer, int32_t col, int32_t value);
RUNGCORE_API int32_t GETLADINDEXBITPROPERTY(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXBITPROPERTY(int32_t rung, int32_t layer, int32_t col, int32_t value);
// The sound-effect operations work with channels 1..20 and can take a channel off a cell, so a
// value read earlier may no longer hold after one of them has run.
RUNGCORE_API int32_t GETLADINDEXSOUNDEFFECTINDEX(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void SETLADINDEXSOUNDEFFECTINDEX(int32_t rung, int32_t layer, int32_t col,
                                              int32_t value);
// Frame changes during a run and is restored afterwards with the other saved fields;
// RESETLOADSTATUSTOOFF also sets it to 0 for loads.
RUNGCORE_API int32_t GETLADINDEXFRAME(int32_t rung, int32_t layer, int32_t col);
/* Properties are singles, copied bit for bit. */
RUNGCORE_API void GETLADINDEXPROPERTY1(int32_t rung, int32_t layer, int32_t col, float* value);
// The meaning depends on the device. For a timed switch this is the on-delay, for its owner the
// time of the last change used with key 0: an owner that changed at 10.0 and a switch with
// on-delay 2.5 make the switch due at 12.5.
RUNGCORE_API void SETLADINDEXPROPERTY1(int32_t rung, int32_t layer, int32_t col, float value);
// For a timed switch this is the off-delay, for its owner the time of the last change used with
// key 1. For loads and motors both properties are saved before a run and put back after it.
RUNGCORE_API void GETLADINDEXPROPERTY2(int32_t rung, int32_t layer, int32_t col, float* value);
RUNGCORE_API void SETLADINDEXPROPERTY2(int32_t rung, int32_t layer, int32_t col, float value);

/* Crossover marks, one byte per grid point (1..rungs, 1..cols). */
RUNGCORE_API void SIZELADXOVERARRAY(int32_t rungs, int32_t cols);
// There is no layer argument: both layers share the one mark of a grid point. As the mark is kept
// in a byte, a code has to fit into one to be read back unchanged.
RUNGCORE_API int32_t GETLADXOVER(int32_t rung, int32_t col);
RUNGCORE_API void SETLADXOVER(int32_t rung, int32_t col, int32_t code);

/* ------------------------------------------------------------- symbols -- */

RUNGCORE_API void SIZELADSYMBOLARRAY(int32_t n);
// To append, raise the bound first and then write. With a bound of 12, RESIZE to 13 and SET
// element 13; the other way round the write falls outside the bounds and is lost.
RUNGCORE_API void RESIZELADSYMBOLARRAY(int32_t n);
RUNGCORE_API void GETLADSYMBOLSTRUCTURE(int32_t n, LADSYMBOL* symbol);
RUNGCORE_API void SETLADSYMBOLSTRUCTURE(int32_t n, const LADSYMBOL* symbol);
RUNGCORE_API int32_t GETUBLADSYMBOL(void);
// Class type and class decide which run array a device joins. Those arrays are built at power-on,
// so a change made later does not move a device until they are built again.
RUNGCORE_API int32_t GETLADSYMBOLCLASSTYPE(int32_t n);
RUNGCORE_API void SETLADSYMBOLCLASSTYPE(int32_t n, int32_t value);
RUNGCORE_API int32_t GETLADSYMBOLCLASS(int32_t n);
RUNGCORE_API void SETLADSYMBOLCLASS(int32_t n, int32_t value);
RUNGCORE_API int32_t GETLADSYMBOLDRAWPTR(int32_t n);
RUNGCORE_API void SETLADSYMBOLDRAWPTR(int32_t n, int32_t value);
// A map value above 1 selects the multi-wire patterns when the flow map is built, instead of a
// plain single conductor.
RUNGCORE_API int32_t GETLADSYMBOLMAPVALUE(int32_t n);
RUNGCORE_API void SETLADSYMBOLMAPVALUE(int32_t n, int32_t value);
/* The 106-byte packed part-data block itself. */
RUNGCORE_API void GETLADSYMBOLPROPERTY(int32_t n, SYMBOLPROPERTIES_PACKED* properties);
// Copies the packed layout directly, with no interface form in between, so the caller's structure
// must match it byte for byte, without padding between fields.
RUNGCORE_API void SETLADSYMBOLPROPERTY(int32_t n, const SYMBOLPROPERTIES_PACKED* properties);

RUNGCORE_API void SIZELADDRAWARRAY(int32_t n);
RUNGCORE_API void RESIZELADDRAWARRAY(int32_t n);
RUNGCORE_API void GETLADDRAWSTRUCTURE(int32_t n, SYMBOLDRAW* step);
RUNGCORE_API void SETLADDRAWSTRUCTURE(int32_t n, const SYMBOLDRAW* step);
RUNGCORE_API int32_t GETUBLADDRAW(void);

RUNGCORE_API void SIZELADDRAWPTRSARRAY(int32_t n);
RUNGCORE_API void RESIZELADDRAWPTRSARRAY(int32_t n);
// Each element is a Start and End pair that can be read or written whole or one end at a time.
// Setting the ends singly leaves a mixed range between the two calls, so nothing should use the
// element until both are written.
RUNGCORE_API void GETLADDRAWPTRSSTRUCTURE(int32_t n, LADDRAWPTRS* range);
RUNGCORE_API void SETLADDRAWPTRSSTRUCTURE(int32_t n, const LADDRAWPTRS* range);
RUNGCORE_API int32_t GETUBLADDRAWPTRS(void);
RUNGCORE_API int32_t GETLADDRAWPTRSSTART(int32_t n);
RUNGCORE_API void SETLADDRAWPTRSSTART(int32_t n, int32_t value);
RUNGCORE_API int32_t GETLADDRAWPTRSEND(int32_t n);
RUNGCORE_API void SETLADDRAWPTRSEND(int32_t n, int32_t value);

/* ------------------------------------------- power points, transformers -- */

RUNGCORE_API void SIZEPOWERPOINTARRAY(int32_t n);
RUNGCORE_API void RESIZEPOWERPOINTARRAY(int32_t n);
// The index doubles as a bit number in the flow map: point n floods bit n, for n from 1 to 30.
// Points belong to sets of three, set s owning 3s - 2 to 3s, so set 4 is points 10, 11 and 12.
// Moving an element to another index changes its set and its bit.
RUNGCORE_API void GETPOWERPOINTSTRUCTURE(int32_t n, POWERPOINT* point);
RUNGCORE_API void SETPOWERPOINTSTRUCTURE(int32_t n, const POWERPOINT* point);
RUNGCORE_API int32_t GETUBPOWERPOINT(void);
// Element 0 counts here although lists start at 1: its colour is the one shown for no power.
// Otherwise the highest flow bit chooses the point, so a flow value of 36 (bits 2 and 5) takes the
// colour of point 5.
RUNGCORE_API int32_t GETPOWERPOINTCOLORINDEX(int32_t n);
RUNGCORE_API void SETPOWERPOINTCOLORINDEX(int32_t n, int32_t value);
// Modes other than 0 of GET3PTPOWERSOURCERESULT look only at sets of type 3 or 6.
RUNGCORE_API int32_t GETPOWERPOINTPOWERTYPE(int32_t n);

RUNGCORE_API void SIZEXFMRARRAY(int32_t n);
RUNGCORE_API void RESIZEXFMRARRAY(int32_t n);
// Transformers come last when the power flow is recomputed, after supplies and common points,
// because only those whose primary is already powered are flooded.
RUNGCORE_API void GETXFMRSTRUCTURE(int32_t n, XFMR* transformer);
RUNGCORE_API void SETXFMRSTRUCTURE(int32_t n, const XFMR* transformer);
RUNGCORE_API int32_t GETUBXFMR(void);

/* --------------------------------------------------------- group lists -- */

RUNGCORE_API void SIZECOMMONPOINTARRAY(int32_t n);
RUNGCORE_API void RESIZECOMMONPOINTARRAY(int32_t n);
RUNGCORE_API void GETCOMMONPOINTSTRUCTURE(int32_t n, COMMONPOINT* member);
RUNGCORE_API void SETCOMMONPOINTSTRUCTURE(int32_t n, const COMMONPOINT* member);
RUNGCORE_API int32_t GETUBCOMMONPOINTS(void);

RUNGCORE_API void SIZECOMMONPOINTPTRARRAY(int32_t n);
RUNGCORE_API void RESIZECOMMONPOINTPTRARRAY(int32_t n);
// The range selects members in the common point list. Inserting or removing members shifts the
// later ones, and the caller has to rewrite the ranges behind them, or a group would take in
// points of its neighbour.
RUNGCORE_API void GETCOMMONPOINTPTRSTRUCTURE(int32_t n, COMMONPOINTPTR* range);
RUNGCORE_API void SETCOMMONPOINTPTRSTRUCTURE(int32_t n, const COMMONPOINTPTR* range);
RUNGCORE_API int32_t GETUBCOMMONPOINTPTR(void);
RUNGCORE_API int32_t GETCOMMONPOINTPTRSTART(int32_t n);
RUNGCORE_API void SETCOMMONPOINTPTRSTART(int32_t n, int32_t value);
RUNGCORE_API int32_t GETCOMMONPOINTPTREND(int32_t n);
RUNGCORE_API void SETCOMMONPOINTPTREND(int32_t n, int32_t value);

RUNGCORE_API void SIZELADASSIGNMENTARRAY(int32_t n);
RUNGCORE_API void RESIZELADASSIGNMENTARRAY(int32_t n);
// A child is one device that follows the group's owner, such as a contact or a timed switch. Its
// RemainingShown is run data, saved before a run and restored after it.
RUNGCORE_API void GETLADASSIGNMENTSTRUCTURE(int32_t n, LADASSIGNMENT* child);
RUNGCORE_API void SETLADASSIGNMENTSTRUCTURE(int32_t n, const LADASSIGNMENT* child);
RUNGCORE_API int32_t GETUBLADASSIGNMENT(void);
RUNGCORE_API int32_t GETLADASSIGNMENTMODE(int32_t n);

RUNGCORE_API void SIZELADASSIGNMENTPTRSARRAY(int32_t n);
RUNGCORE_API void RESIZELADASSIGNMENTPTRSARRAY(int32_t n);
RUNGCORE_API void GETLADASSIGNMENTPTRSSTRUCTURE(int32_t n, LADASSIGNMENTPTRS* range);
RUNGCORE_API void SETLADASSIGNMENTPTRSSTRUCTURE(int32_t n, const LADASSIGNMENTPTRS* range);
RUNGCORE_API int32_t GETUBLADASSIGNMENTPTRS(void);
RUNGCORE_API int32_t GETLADASSIGNMENTPTRSSTART(int32_t n);
RUNGCORE_API void SETLADASSIGNMENTPTRSSTART(int32_t n, int32_t value);
RUNGCORE_API int32_t GETLADASSIGNMENTPTRSEND(int32_t n);
RUNGCORE_API void SETLADASSIGNMENTPTRSEND(int32_t n, int32_t value);

/* Switch groups: a negative bound counts as 0. */
RUNGCORE_API void SIZELADSWITCHGROUPARRAY(int32_t n);
RUNGCORE_API void RESIZELADSWITCHGROUPARRAY(int32_t n);
// Members of one group move together: the group operations move every unlocked member of the class
// concerned, so one wrong entry makes an unrelated switch operate.
RUNGCORE_API void GETLADSWITCHGROUPSTRUCTURE(int32_t n, LADSWITCHGROUP* member);
RUNGCORE_API void SETLADSWITCHGROUPSTRUCTURE(int32_t n, const LADSWITCHGROUP* member);
RUNGCORE_API int32_t GETUBSWITCHGROUP(void);

RUNGCORE_API void SIZELADSWITCHGROUPPTRSARRAY(int32_t n);
RUNGCORE_API void RESIZELADSWITCHGROUPPTRSARRAY(int32_t n);
// The counterpart of SETLADSWITCHGROUPPTRSSTRUCTURE despite the shorter name. Groups count from 1,
// so 0 can stand for no group.
RUNGCORE_API void GETLADSWITCHPTRSSTRUCTURE(int32_t n, LADSWITCHGROUPPTRS* range);
RUNGCORE_API void SETLADSWITCHGROUPPTRSSTRUCTURE(int32_t n, const LADSWITCHGROUPPTRS* range);
RUNGCORE_API int32_t GETUBSWITCHGROUPPTRS(void);
RUNGCORE_API int32_t GETLADSWITCHGROUPPTRSTART(int32_t n);
RUNGCORE_API void SETLADSWITCHGROUPPTRSTART(int32_t n, int32_t value);
// The end of a range is read back through GETLADSWITCHPTRSSTRUCTURE, as only the start has a
// getter of its own.
RUNGCORE_API void SETLADSWITCHGROUPPTREND(int32_t n, int32_t value);

/* ------------------------------------------------------- panel buttons -- */

/* Buttons 0..n, every field 0 and every caption blank. */
RUNGCORE_API void SIZEPANELBUTTONASSIGNMENTARRAY(int32_t n);
// Buttons are counted from 0, unlike the lists, so element 0 is a real button. Neither a bound
// query nor a resize goes with them: the caller keeps the count, and sizing again clears the
// assignments.
RUNGCORE_API void GETPANELBUTTONSTRUCTURE(int32_t button, PBASSIGNMENT* record);
RUNGCORE_API void SETPANELBUTTONSTRUCTURE(int32_t button, const PBASSIGNMENT* record);

/* ----------------------------------------------------------- text lists -- */

RUNGCORE_API void SIZEFONTTABLEARRAY(int32_t n);
RUNGCORE_API void RESIZEFONTTABLEARRAY(int32_t n);
RUNGCORE_API int32_t GETUBFONTTABLE(void);
RUNGCORE_API void SETFONTNAME(int32_t n, const char* name);
RUNGCORE_API int32_t GETFONTNAMELENGTH(int32_t n);
// A full copy needs a buffer one byte longer than the text. For a text of 5 bytes, size 6 returns
// it whole, while size 4 leaves 3 bytes and the terminator.
RUNGCORE_API int32_t GETFONTNAME(int32_t n, char* buffer, int32_t size);

RUNGCORE_API void SIZEDESCRIPTIONTEXTARRAY(int32_t n);
RUNGCORE_API void RESIZEDESCRIPTIONTEXTARRAY(int32_t n);
RUNGCORE_API int32_t GETUBDESCRIPTIONTEXT(void);
RUNGCORE_API void SETDESCRIPTIONTEXT(int32_t n, const char* text);
RUNGCORE_API int32_t GETDESCRIPTIONTEXTLENGTH(int32_t n);
RUNGCORE_API int32_t GETDESCRIPTIONTEXT(int32_t n, char* buffer, int32_t size);

RUNGCORE_API void SIZEWIREIDTEXTARRAY(int32_t n);
RUNGCORE_API void RESIZEWIREIDTEXTARRAY(int32_t n);
RUNGCORE_API int32_t GETUBWIREIDTEXT(void);
RUNGCORE_API void SETWIREIDTEXT(int32_t n, const char* text);
RUNGCORE_API int32_t GETWIREIDTEXTLENGTH(int32_t n);
RUNGCORE_API int32_t GETWIREIDTEXT(int32_t n, char* buffer, int32_t size);

RUNGCORE_API void SIZETERMINALIDTEXTARRAY(int32_t n);
RUNGCORE_API void RESIZETERMINALIDTEXTARRAY(int32_t n);
RUNGCORE_API int32_t GETUBTERMINALIDTEXT(void);
RUNGCORE_API void SETTERMINALIDTEXT(int32_t n, const char* text);
RUNGCORE_API int32_t GETTERMINALIDTEXTLENGTH(int32_t n);
RUNGCORE_API int32_t GETTERMINALIDTEXT(int32_t n, char* buffer, int32_t size);

/* ---------------------------------------------------------------- legend -- */

RUNGCORE_API void SIZELEGENDOBJECTARRAY(int32_t n);
RUNGCORE_API void RESIZELEGENDOBJECTARRAY(int32_t n);
// The record type is the same as for drawing objects, but the legend is a list of its own with
// separate texts and fonts, and the set numbers of the drawing calls do not reach it.
RUNGCORE_API void GETLEGENDOBJECTSTRUCTURE(int32_t n, SYMBOLDRAWEDIT* object);
RUNGCORE_API void SETLEGENDOBJECTSTRUCTURE(int32_t n, const SYMBOLDRAWEDIT* object);
RUNGCORE_API int32_t GETUBLEGENDOBJECTS(void);
RUNGCORE_API int32_t GETTOTALOFLEGENDOBJECTTYPE(int32_t type);
RUNGCORE_API int32_t GETTOTALLEGENDBITMAPOBJECTPTR(int32_t slot);
RUNGCORE_API int32_t GETTOTALLEGENDBITMAPOBJECTSWITHPICTURES(void);

RUNGCORE_API void SIZELEGENDTEXTARRAY(int32_t n);
RUNGCORE_API void RESIZELEGENDTEXTARRAY(int32_t n);
RUNGCORE_API int32_t GETUBLEGENDTEXT(void);
RUNGCORE_API void SETLEGENDTEXT(int32_t n, const char* text);
RUNGCORE_API int32_t GETLEGENDTEXTLENGTH(int32_t n);
RUNGCORE_API int32_t GETLEGENDTEXT(int32_t n, char* buffer, int32_t size);
RUNGCORE_API int32_t ISLEGENDTEXTMODIFIED(void);

// With no resize for these texts, a new bound means an empty list; read out the texts that must
// survive before calling this.
RUNGCORE_API void SIZELEGENDPRETEXTARRAY(int32_t n);
RUNGCORE_API int32_t GETUBLEGENDPRETEXT(void);
RUNGCORE_API void SETLEGENDPRETEXT(int32_t n, const char* text);
RUNGCORE_API int32_t GETLEGENDPRETEXTLENGTH(int32_t n);
RUNGCORE_API int32_t GETLEGENDPRETEXT(int32_t n, char* buffer, int32_t size);

RUNGCORE_API void SIZELEGENDFONTTABLEARRAY(int32_t n);
RUNGCORE_API void RESIZELEGENDFONTTABLEARRAY(int32_t n);
RUNGCORE_API int32_t GETUBLEGENDFONTTABLE(void);
RUNGCORE_API void SETLEGENDFONTNAME(int32_t n, const char* name);
RUNGCORE_API int32_t GETLEGENDFONTNAMELENGTH(int32_t n);
RUNGCORE_API int32_t GETLEGENDFONTNAME(int32_t n, char* buffer, int32_t size);

// Offsets and size are single values of the one legend, so no index or bound applies to them.
RUNGCORE_API void SETLEGENDXOFS(int32_t value);
RUNGCORE_API int32_t GETLEGENDXOFS(void);
RUNGCORE_API void SETLEGENDYOFS(int32_t value);
RUNGCORE_API int32_t GETLEGENDYOFS(void);
RUNGCORE_API void SETLEGENDWIDTH(int32_t value);
RUNGCORE_API int32_t GETLEGENDWIDTH(void);
RUNGCORE_API void SETLEGENDHEIGHT(int32_t value);
RUNGCORE_API int32_t GETLEGENDHEIGHT(void);

/* --------------------------------------------------- multi-cell symbols -- */

RUNGCORE_API void SIZEMULTICELLSYMBOLARRAY(int32_t n);
RUNGCORE_API void RESIZEMULTICELLSYMBOLARRAY(int32_t n);
// The cells such a symbol covers carry SymbolPtr -4 in the cell map, and its drawing objects are
// in set 1. Changing the symbol therefore concerns all three places.
RUNGCORE_API void GETMULTICELLSYMBOLSTRUCTURE(int32_t n, MULTICELLSYMBOL* symbol);
RUNGCORE_API void SETMULTICELLSYMBOLSTRUCTURE(int32_t n, const MULTICELLSYMBOL* symbol);
RUNGCORE_API int32_t GETUBMULTICELLSYMBOLS(void);

RUNGCORE_API void SIZEMULTICELLSYMBOLOBJECTINFOARRAY(int32_t n);
RUNGCORE_API void RESIZEMULTICELLSYMBOLOBJECTINFOARRAY(int32_t n);
RUNGCORE_API void GETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(int32_t n, MULTICELLSYMBOLOBJECTINFO* info);
RUNGCORE_API void SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(int32_t n,
                                                        const MULTICELLSYMBOLOBJECTINFO* info);
RUNGCORE_API int32_t GETUBMULTICELLSYMBOLOBJECTINFO(void);

/* ------------------------------------------------------ drawing objects -- */

/* Sets: 0 the drawing layer, 1 the objects of multi-cell symbols; any other
   set makes a procedure do nothing and a function give 0. */
RUNGCORE_API void SIZEDRAWINGOBJECTARRAY(int32_t set, int32_t n);
// Works on whichever array it is handed, the engine's or the program's own; the PROCEDURE form
// below names an engine array by set. The two treat a bad set differently:
// GETDRAWINGOBJECTARRAYPTR turns set 7 into set 1, while the by-set call ignores it.
RUNGCORE_API void RESIZEDRAWINGOBJECTARRAY(SYMBOLDRAWEDITARRAY* objects, int32_t n);
RUNGCORE_API void RESIZEDRAWINGOBJECTARRAYPROCEDURE(int32_t set, int32_t n);
/* The new element's index, or 0 past 10000 objects or a tenth picture. */
RUNGCORE_API int32_t INCREASEDRAWINGOBJECTARRAY(SYMBOLDRAWEDITARRAY* objects, int32_t type);
// Check for 0 before using the result as an index. It means the limit is reached, for instance
// when nine pictures exist and another is asked for, or that the set is neither 0 nor 1.
RUNGCORE_API int32_t INCREASEDRAWINGOBJECTARRAYPROCEDURE(int32_t set, int32_t type);
RUNGCORE_API void GETDRAWINGOBJECTSTRUCTURE(int32_t set, int32_t n, SYMBOLDRAWEDIT* object);
RUNGCORE_API void SETDRAWINGOBJECTSTRUCTURE(int32_t set, int32_t n, const SYMBOLDRAWEDIT* object);
/* 0 set 0, 1 set 1, 2 the grid references; 0 for anything else. */
RUNGCORE_API int32_t GETUBDRAWINGOBJECTS(int32_t which);
// A status of 0 is also the answer for a bad set or index, so it does not prove that the object
// exists.
RUNGCORE_API int32_t GETDRAWINGOBJECTSTATUS(int32_t set, int32_t n);
RUNGCORE_API void SETDRAWINGOBJECTSTATUS(int32_t set, int32_t n, int32_t status);
RUNGCORE_API int32_t GETDRAWINGOBJECTTYPE(int32_t set, int32_t n);
RUNGCORE_API int32_t GETTOTALOFDRAWINGOBJECTTYPE(const SYMBOLDRAWEDITARRAY* objects, int32_t type);
RUNGCORE_API int32_t GETTOTALOFDRAWINGOBJECTTYPEPROCEDURE(int32_t set, int32_t type);
RUNGCORE_API int32_t GETTOTALBITMAPOBJECTPTR(const SYMBOLDRAWEDITARRAY* objects, int32_t slot);
RUNGCORE_API int32_t GETTOTALBITMAPOBJECTPTRPROCEDURE(int32_t set, int32_t slot);
RUNGCORE_API int32_t GETTOTALBITMAPOBJECTSWITHPICTURES(int32_t set);
/* The engine's object set 1 for a non-zero set, else set 0. */
RUNGCORE_API SYMBOLDRAWEDITARRAY* GETDRAWINGOBJECTARRAYPTR(int32_t set);
/* The program's own array, handed back for the operations above. */
RUNGCORE_API SYMBOLDRAWEDITARRAY* GETSYMBOLDRAWEDITARRAYPTR(SYMBOLDRAWEDITARRAY* objects);

// A single list without set numbers; its bound comes from GETUBDRAWINGOBJECTS with 2, a value the
// set arguments of the other calls do not accept.
RUNGCORE_API void GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(int32_t n,
                                                         DRAWINGOBJECTGRIDREFERENCE* reference);
RUNGCORE_API void SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(int32_t n,
                                                         const DRAWINGOBJECTGRIDREFERENCE* reference);

// Each set has its own texts, sized apart from its objects, so growing the objects leaves the text
// bound as it was.
RUNGCORE_API void SIZEDRAWINGTEXTARRAY(int32_t set, int32_t n);
RUNGCORE_API void RESIZEDRAWINGTEXTARRAY(int32_t set, int32_t n);
RUNGCORE_API int32_t GETUBDRAWINGTEXT(int32_t set);
RUNGCORE_API void SETDRAWINGTEXT(int32_t set, int32_t n, const char* text);
RUNGCORE_API int32_t GETDRAWINGTEXTLENGTH(int32_t set, int32_t n);
RUNGCORE_API int32_t GETDRAWINGTEXT(int32_t set, int32_t n, char* buffer, int32_t size);

/* ------------------------------------------------------------ used area -- */

/* Dimensions RUNGUSAGE 0..MaxRungs of the stored diagram size. */
RUNGCORE_API void SIZERUNGUSAGEARRAY(void);
