/*
 * Finds, counts and clears drawing objects by their Status. The searches take the mask as bits,
 * number objects from 1 and return 0 when nothing fits.
 */
#include "engine/edit/drawing_objects.h"
#include "engine/rungcore/edit_drawing_objects.h"

using namespace rungcore::edit;

// The start object is itself tested, so a caller with an ungrouped start goes on from the number
// after the last find. A start below 1 means the first object, or the last when going backwards;
// one past the end finds nothing.
RUNGCORE_API int32_t FINDOBJECTWITHSTATUS(const SYMBOLDRAWEDITARRAY* objects, int32_t count, int32_t start,
                                          int32_t mask, int32_t backwards) {
    const int32_t n = usedCount(objects, count);
    if (n == 0) return 0;
    int32_t group = 0;
    if (start >= 1) {
        if (start > n) return 0;
        group = objects->at(start)->Group;
    } else {
        start = backwards ? n : 1;
    }
    const int32_t step = backwards ? -1 : 1;
    for (int32_t i = start; i >= 1 && i <= n; i += step) {
        const SYMBOLDRAWEDIT_PACKED& o = *objects->at(i);
        // A grouped start passes over its own group; the container's -1
        // passes over everything.
        const bool groupOk = group == 0 || (group > 0 && o.Group != group);
        if (groupOk && (o.Status & mask) != 0) return i;
    }
    return 0;
}

// The list is read from element 1 to k, and a null list excludes nothing.
RUNGCORE_API int32_t FINDOBJECTWITHSTATUSEXCLUDE(const SYMBOLDRAWEDITARRAY* objects, int32_t count,
                                                 int32_t start, int32_t mask, const int32_t* list, int32_t k,
                                                 int32_t backwards) {
    const int32_t n = usedCount(objects, count);
    if (start < 1) start = backwards ? n : 1;
    const int32_t step = backwards ? -1 : 1;
    // Here a start past the end is drawn back to the last object. With no objects the minimum is 0
    // or less and the loop does not run.
    for (int32_t i = std::min(start, n); i >= 1 && i <= n; i += step) {
        bool listed = false;
        for (int32_t j = 1; list && j <= k && !listed; ++j) listed = list[j] == i;
        if (!listed && (objects->at(i)->Status & mask) != 0) return i;
    }
    return 0;
}

RUNGCORE_API int32_t GETTOTALRESIZEFLAGSSET(const SYMBOLDRAWEDITARRAY* objects, int32_t count) {
    int32_t total = 0;
    forEachObject(objects, count, [&](int32_t, const SYMBOLDRAWEDIT_PACKED& o) { total += isHighlighted(o); });
    return total;
}

RUNGCORE_API int32_t GETTOTALDORESIZEFLAGSSET(void) {
    return GETTOTALRESIZEFLAGSSET(&drawingLayer(), drawingLayer().upperBound());
}

// A text box in editing is reset along with the highlighted objects; other statuses stay.
RUNGCORE_API void RESETALLRESIZEFLAGSTOOFF(SYMBOLDRAWEDITARRAY* objects, int32_t count) {
    forEachObject(objects, count, [](int32_t, SYMBOLDRAWEDIT_PACKED& o) {
        if (isHighlighted(o) || o.Status == kTextInEdit) o.Status = 0;
    });
}
