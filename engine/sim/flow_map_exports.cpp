/*
 * Exports the three flow maps and the map geometry as plain calls on one shared set of maps. Point
 * reads outside an array give 0 and writes there are dropped. A reset zeroes its array and sizes
 * it to the used area at that moment, so arrays reset before and after a change of that area
 * differ in bounds.
 */
#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/fast_reflood.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/map_geometry.h"

using rungcore::sim::flowMaps;

RUNGCORE_API void RESETFLOWMAPARRAY(void) {
    flowMaps().map.shape(rungcore::sim::mapRungBound(), rungcore::sim::mapColBound());
}

RUNGCORE_API void RESETFLOWMAPTESTARRAY(void) {
    flowMaps().test.shape(rungcore::sim::mapRungBound(), rungcore::sim::mapColBound());
}

RUNGCORE_API void RESETFLOWMAPTESTMODIFIEDARRAY(void) {
    flowMaps().modified.shape(rungcore::sim::mapRungBound(), rungcore::sim::mapColBound());
}

RUNGCORE_API void ERASEFLOWMAPARRAY(void) { flowMaps().map.shape(1, 1); }

RUNGCORE_API void ERASEFLOWMAPTESTARRAY(void) {
    flowMaps().test.shape(1, 1);
    flowMaps().modified.shape(1, 1);
}

RUNGCORE_API void SETFLOWMAPFLAG(int32_t r, int32_t c, int32_t value) {
    // The value is cut to a byte: 256 is stored as 0, an open point, and -1 as 255, a crossing.
    flowMaps().map.set(r, c, static_cast<uint8_t>(value));
}

RUNGCORE_API int32_t GETFLOWMAPFLAGVALUE(int32_t r, int32_t c) { return flowMaps().map.get(r, c); }

RUNGCORE_API void SETFLOWMAPTESTS(int32_t r, int32_t c, int32_t value) {
    // A write inside the bounds counts a generation even when the value is unchanged, so
    // fastReflood then refuses until a full recomputation has been reported.
    flowMaps().test.set(r, c, value);
}

RUNGCORE_API int32_t GETFLOWMAPTESTVALUE(int32_t r, int32_t c) { return flowMaps().test.get(r, c); }

RUNGCORE_API void SYNCHRONIZEFLOWMAPTESTS(void) {
    if (rungcore::sim::syncChangedPoints()) return;
    auto& maps = flowMaps();
    // Read through const, since the writable items() would count a generation and make the next
    // fast re-flood refuse.
    const auto& test = maps.test;
    if (maps.modified.rungBound() != test.rungBound() || maps.modified.colBound() != test.colBound())
        maps.modified.shape(test.rungBound(), test.colBound());
    // This access raises the generation of modified, so fullSyncDone must record it after the
    // copy, or the next synchronisation would copy everything again.
    maps.modified.items() = test.items();
    rungcore::sim::fullSyncDone();
}

RUNGCORE_API int32_t GETFLOWMAPTESTSARRAYMAXX(void) { return flowMaps().test.colBound(); }

RUNGCORE_API int32_t GETFLOWMAPTESTSARRAYMAXY(void) { return flowMaps().test.rungBound(); }

RUNGCORE_API void GETFLOWMAPTESTUBOUNDS(int32_t* rungBound, int32_t* colBound) {
    if (rungBound) *rungBound = flowMaps().test.rungBound();
    if (colBound) *colBound = flowMaps().test.colBound();
}

RUNGCORE_API void LADDERTOMAPPOS(int32_t pointCode, int32_t rung, int32_t layer, int32_t col,
                                 int32_t* r, int32_t* c) {
    rungcore::sim::MapPoint point;
    // When no point is found, both outputs keep the caller's values.
    if (!rungcore::sim::namedMapPoint(pointCode, rung, layer, col, point)) return;
    if (r) *r = point.r;
    if (c) *c = point.c;
}

RUNGCORE_API void LADDERTOMAPBYPOSITION(int32_t a, int32_t b, int32_t rung, int32_t layer,
                                        int32_t col, int32_t rotated, int32_t* r, int32_t* c) {
    const rungcore::sim::MapPoint point = rungcore::sim::localToMap(a, b, rung, layer, col, rotated);
    if (r) *r = point.r;
    if (c) *c = point.c;
}

RUNGCORE_API int32_t GETFLOWMAPTESTMODIFIEDVALUE(int32_t r, int32_t c) {
    return flowMaps().modified.get(r, c);
}
