/*
 * Exposes the diagram's group lists to outside callers: sizing, upper bounds, whole records and
 * single fields. Each kind of group is a pair of arrays, the members and the index ranges saying
 * which stretch of members forms which group. Common points and assignments pass through
 * conversion routines between a short and a long record form, while switch groups and ranges use
 * the byte record macro. Members and ranges are set by separate calls, so a caller that changes
 * one has to bring the other into line itself.
 */
#include <algorithm>

#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/store/array_family.h"
#include "engine/store/diagram_store.h"

using rungcore::store::diagram;

// Member lists of common-point, assignment and switch groups with their
// per-group index ranges.

RUNGCORE_SIZE_FAMILY(COMMONPOINT, diagram().commonPoints)
RUNGCORE_UPPER_BOUND(GETUBCOMMONPOINTS, diagram().commonPoints)
RUNGCORE_CONVERTED_RECORD(GETCOMMONPOINTSTRUCTURE, SETCOMMONPOINTSTRUCTURE,
                          diagram().commonPoints, COMMONPOINT, SHORTTOLONGCOMMONPOINT,
                          LONGTOSHORTCOMMONPOINT)

RUNGCORE_SIZE_FAMILY(COMMONPOINTPTR, diagram().commonPointPtrs)
RUNGCORE_UPPER_BOUND(GETUBCOMMONPOINTPTR, diagram().commonPointPtrs)
RUNGCORE_BYTE_RECORD(GETCOMMONPOINTPTRSTRUCTURE, SETCOMMONPOINTPTRSTRUCTURE,
                     diagram().commonPointPtrs, COMMONPOINTPTR)
RUNGCORE_FIELD_GETTER(GETCOMMONPOINTPTRSTART, diagram().commonPointPtrs, Start)
RUNGCORE_FIELD_SETTER(SETCOMMONPOINTPTRSTART, diagram().commonPointPtrs, Start)
RUNGCORE_FIELD_GETTER(GETCOMMONPOINTPTREND, diagram().commonPointPtrs, End)
RUNGCORE_FIELD_SETTER(SETCOMMONPOINTPTREND, diagram().commonPointPtrs, End)

RUNGCORE_SIZE_FAMILY(LADASSIGNMENT, diagram().assignments)
RUNGCORE_UPPER_BOUND(GETUBLADASSIGNMENT, diagram().assignments)
RUNGCORE_CONVERTED_RECORD(GETLADASSIGNMENTSTRUCTURE, SETLADASSIGNMENTSTRUCTURE,
                          diagram().assignments, LADASSIGNMENT, SHORTTOLONGLADASSIGNMENT,
                          LONGTOSHORTLADASSIGNMENT)
RUNGCORE_FIELD_GETTER(GETLADASSIGNMENTMODE, diagram().assignments, Mode)

RUNGCORE_SIZE_FAMILY(LADASSIGNMENTPTRS, diagram().assignmentPtrs)
RUNGCORE_UPPER_BOUND(GETUBLADASSIGNMENTPTRS, diagram().assignmentPtrs)
RUNGCORE_BYTE_RECORD(GETLADASSIGNMENTPTRSSTRUCTURE, SETLADASSIGNMENTPTRSSTRUCTURE,
                     diagram().assignmentPtrs, LADASSIGNMENTPTRS)
RUNGCORE_FIELD_GETTER(GETLADASSIGNMENTPTRSSTART, diagram().assignmentPtrs, Start)
RUNGCORE_FIELD_SETTER(SETLADASSIGNMENTPTRSSTART, diagram().assignmentPtrs, Start)
RUNGCORE_FIELD_GETTER(GETLADASSIGNMENTPTRSEND, diagram().assignmentPtrs, End)
RUNGCORE_FIELD_SETTER(SETLADASSIGNMENTPTRSEND, diagram().assignmentPtrs, End)

// Switch groups take a negative bound as 0 (an empty list of groups).
RUNGCORE_API void SIZELADSWITCHGROUPARRAY(int32_t n) { diagram().switchGroups.size(std::max(n, 0)); }
// Works on the diagram's own array. A switch group hold copies the members when it is first asked
// for, so a resize made during the hold is not seen by that copy.
RUNGCORE_API void RESIZELADSWITCHGROUPARRAY(int32_t n) {
    diagram().switchGroups.resize(std::max(n, 0));
}
RUNGCORE_UPPER_BOUND(GETUBSWITCHGROUP, diagram().switchGroups)
RUNGCORE_BYTE_RECORD(GETLADSWITCHGROUPSTRUCTURE, SETLADSWITCHGROUPSTRUCTURE,
                     diagram().switchGroups, LADSWITCHGROUP)

RUNGCORE_API void SIZELADSWITCHGROUPPTRSARRAY(int32_t n) {
    // The ranges get the same floor as the members: n = -1 becomes size(0), n = 4 stays 4.
    diagram().switchGroupPtrs.size(std::max(n, 0));
}
RUNGCORE_API void RESIZELADSWITCHGROUPPTRSARRAY(int32_t n) {
    // Changing the number of ranges leaves the members and the group numbers in their cells as
    // they were.
    diagram().switchGroupPtrs.resize(std::max(n, 0));
}
RUNGCORE_UPPER_BOUND(GETUBSWITCHGROUPPTRS, diagram().switchGroupPtrs)
RUNGCORE_BYTE_RECORD(GETLADSWITCHPTRSSTRUCTURE, SETLADSWITCHGROUPPTRSSTRUCTURE,
                     diagram().switchGroupPtrs, LADSWITCHGROUPPTRS)
RUNGCORE_FIELD_GETTER(GETLADSWITCHGROUPPTRSTART, diagram().switchGroupPtrs, Start)
RUNGCORE_FIELD_SETTER(SETLADSWITCHGROUPPTRSTART, diagram().switchGroupPtrs, Start)
RUNGCORE_FIELD_SETTER(SETLADSWITCHGROUPPTREND, diagram().switchGroupPtrs, End)
