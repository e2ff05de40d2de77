#pragma once

// Assignment, common-point and switch-group lists. Each kind is a flat member
// list sorted by group plus one Start..End range per group; every member's
// cell carries its group number (AssignmentPtr for assignments and common
// points, Assignment2Ptr for switch groups; an assignment's parent holds +g,
// its children -g). Lookups that find nothing give 0.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

/* Common points. */
RUNGCORE_API int32_t GETCOMMONPOINTINDEXNUMBER(int32_t rung, int32_t layer, int32_t col);
/* GETCOMMONPOINTINDEXNUMBER for each of `count` cells into `indexes`, in one
   walk of the list (as do the other batch lookups below). */
RUNGCORE_API void GETCOMMONPOINTINDEXNUMBERS(const RUNGCORE_CELL* cells, int32_t count, int32_t* indexes);
RUNGCORE_API int32_t GETCOMMONPOINTGROUPTOTAL(int32_t group);
RUNGCORE_API int32_t GETCOMMONPOINTGROUPFIRSTINDEX(int32_t group);
RUNGCORE_API int32_t GETCOMMONPOINTNEXTGROUPNUMBER(void);
/* Sorts by group, rebuilds the ranges and renumbers the groups 1..m. */
RUNGCORE_API void SORTCOMMONPOINTS(void);
/* Removes the member at the cell; a group left with one member goes too. */
RUNGCORE_API void DELETECOMMONPOINTGROUPMEMBER(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void UPDATECOMMONPOINTPOSITION(int32_t rung, int32_t layer, int32_t col,
                                            int32_t newRung, int32_t newLayer, int32_t newCol);

/* Switch groups. */
RUNGCORE_API int32_t GETSWITCHGROUPINDEXNUMBER(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void GETSWITCHGROUPINDEXNUMBERS(const RUNGCORE_CELL* cells, int32_t count, int32_t* indexes);
RUNGCORE_API int32_t GETSWITCHGROUPFIRSTINDEX(int32_t group);
RUNGCORE_API int32_t GETSWITCHGROUPTOTAL(int32_t group);
RUNGCORE_API int32_t GETSWITCHGROUPNEXTGROUPNUMBER(void);
RUNGCORE_API int32_t ISANYMEMBEROFSWITCHGROUPASSIGNED(int32_t group);
/* As SORTCOMMONPOINTS; then the first member of a group that is also the
   child of an assignment group leads its group. */
RUNGCORE_API void SORTSWITCHGROUP(void);
RUNGCORE_API void DELETESWITCHGROUPMEMBER(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void UPDATESWITCHGROUPPOSITION(int32_t rung, int32_t layer, int32_t col,
                                            int32_t newRung, int32_t newLayer, int32_t newCol);

/* Assignments. The child list stops at index 32675: a new group or child
   beyond it is refused with -1 and nothing changes; otherwise 0. */
RUNGCORE_API int32_t CREATEFIRSTASSIGNMENT(int32_t rung, int32_t layer, int32_t col,
                                           const LADASSIGNMENT* child);
RUNGCORE_API int32_t APPENDASSIGNMENT(const LADASSIGNMENT* child);
RUNGCORE_API int32_t GETASSIGNMENTINDEXFROMCHILDPOSITION(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void GETASSIGNMENTINDEXESFROMCHILDPOSITIONS(const RUNGCORE_CELL* cells, int32_t count,
                                                         int32_t* indexes);
RUNGCORE_API int32_t GETTOTALASSIGNMENTS(int32_t rung, int32_t layer, int32_t col);
/* 1 and the parent's cell (kind 6: a common point; otherwise any other
   class); 0 when none. */
RUNGCORE_API int32_t GETPARENTPOSITIONFROMPTR(int32_t group, int32_t kind, int32_t* rung,
                                              int32_t* layer, int32_t* col);
/* Orders one group's children by rung, column, layer 0 before 1. */
RUNGCORE_API void SORTASSIGNMENTS(int32_t group);
RUNGCORE_API void UPDATECHILDASSIGNMENTPOSITION(int32_t rung, int32_t layer, int32_t col,
                                                int32_t newRung, int32_t newLayer, int32_t newCol);
/* 1 when a parent inside the highlighted block has a child outside it. */
RUNGCORE_API int32_t ISCHILDNOTHIGHLIGHTED(const HIGHLIGHTAREA* area);
/* The parent's group goes: its children's records (the first `capacity`
   written to `members`, which may be null) and their cells' pointers, the
   parent's pointer; every later group moves down one, as does every pointer
   other than a common point's that names one, and the highlighted group
   above it. Nothing for a pointer that names no group. The number of
   children the group had. */
RUNGCORE_API int32_t DETACHASSIGNMENTGROUP(int32_t rung, int32_t layer, int32_t col, LADASSIGNMENT* members,
                                           int32_t capacity);
/* The parent's group opened as the newest with the children in order
   (CREATEFIRSTASSIGNMENT, then APPENDASSIGNMENT for each further one); 0, or
   -1 when the list took no more (the children added stay). */
RUNGCORE_API int32_t OPENASSIGNMENTGROUP(int32_t rung, int32_t layer, int32_t col, const LADASSIGNMENT* members,
                                         int32_t count);
/* The child leaves its group: when its record and its parent are found the
   group is taken apart and, with the others, opened again as the newest;
   then its pointer becomes 0. 0, or -1 when the list took no more children
   for the group opened again. */
RUNGCORE_API int32_t REMOVEASSIGNMENTCHILD(int32_t rung, int32_t layer, int32_t col);

/* Many cells deleted together: between the hold and its release the
   deletions above and the common-point and switch-group member deletions
   keep the lists aside and renumber no cell; the release writes the lists and
   the cells' group numbers once, as the deletions one after another would
   have left them. Meanwhile a cell's pointers keep their signs, and nothing
   else reads or changes the lists. Holds may nest. */
RUNGCORE_API void HOLDGROUPLINKRENUMBERING(void);
RUNGCORE_API void RELEASEGROUPLINKRENUMBERING(void);
