/*
 * Answers where drawing objects lie, in rungs and columns through their grid references and in
 * coordinates through their corner points. The cell-block tests build on each other: the test for
 * one object serves the group test, and both decide what the block move may shift. That move
 * changes grid references only, not corner coordinates. The remaining functions gather smallest
 * and largest values over one object or many.
 */
#include <climits>

#include "engine/edit/drawing_objects.h"
#include "engine/rungcore/edit_drawing_objects.h"

using namespace rungcore::edit;
using rungcore::store::diagram;

namespace {

constexpr int32_t kZoomOneMargin = 95;

bool within(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

int32_t maxCorner(bool y) {
    int32_t best = 0;
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i) {
        const SYMBOLDRAWEDIT_PACKED& o = *drawingLayer().at(i);
        best = std::max<int32_t>(best, y ? std::max(o.Y1, o.Y2) : std::max(o.X1, o.X2));
    }
    // A largest coordinate of 200 gives 105; one of 95 or less, or an empty layer, gives 0.
    return std::max(0, best - kZoomOneMargin);
}

}  // namespace

RUNGCORE_API int32_t ISENTIREDRAWINGOBJECTINCELLBLOCKAREA(int32_t object, int32_t firstRung, int32_t lastRung,
                                                          int32_t firstCol, int32_t lastCol) {
    const DRAWINGOBJECTGRIDREFERENCE* ref = object >= 1 ? diagram().gridReferences.at(object) : nullptr;
    // -1 means there is nothing to judge by: no grid reference, or none with an entry above zero.
    // One used entry outside the block is enough for 0.
    if (!ref) return -1;
    bool tested = false;
    for (int k = 0; k < 4; ++k) {
        if (ref->Rung[k] > 0) {
            if (!within(ref->Rung[k], firstRung, lastRung)) return 0;
            tested = true;
        }
        if (ref->Col[k] > 0) {
            if (!within(ref->Col[k], firstCol, lastCol)) return 0;
            tested = true;
        }
    }
    return tested ? 1 : -1;
}

RUNGCORE_API int32_t ISENTIREDOGROUPINCELLBLOCK(int32_t group, int32_t firstRung, int32_t lastRung,
                                                int32_t firstCol, int32_t lastCol) {
    if (group <= 0) return -2;
    bool found = false;
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i) {
        if (drawingLayer().at(i)->Group != group) continue;
        found = true;
        // A member without usable grid entries yields -1 and so also counts against the group.
        if (ISENTIREDRAWINGOBJECTINCELLBLOCKAREA(i, firstRung, lastRung, firstCol, lastCol) != 1) return 0;
    }
    return found ? 1 : -1;
}

RUNGCORE_API int32_t MOVEDRAWINGOBJECTSINCELLBLOCKAREA(int32_t firstRung, int32_t lastRung, int32_t rungShift,
                                                       int32_t firstCol, int32_t lastCol, int32_t colShift) {
    int32_t moved = 0;
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i) {
        if (ISENTIREDRAWINGOBJECTINCELLBLOCKAREA(i, firstRung, lastRung, firstCol, lastCol) != 1) continue;
        const int16_t group = drawingLayer().at(i)->Group;
        // Group 0 means ungrouped. For a grouped object, lying inside the block itself is not
        // enough; the group test has to pass too.
        if (group != 0 && ISENTIREDOGROUPINCELLBLOCK(group, firstRung, lastRung, firstCol, lastCol) != 1) continue;
        DRAWINGOBJECTGRIDREFERENCE& ref = *diagram().gridReferences.at(i);
        for (int k = 0; k < 4; ++k) {
            // Entries of zero or less are unused and stay so; shifting a zero could turn it into a
            // cell number that the block tests would take for a real one.
            if (ref.Rung[k] > 0) ref.Rung[k] += rungShift;
            if (ref.Col[k] > 0) ref.Col[k] += colShift;
        }
        ++moved;
    }
    return moved;
}

RUNGCORE_API int32_t GETDRAWINGOBJECTARRAYGRIDREFERENCEBOUNDERIES(const DRAWINGOBJECTGRIDREFERENCE* references,
                                                                  int32_t n, int32_t* minCol, int32_t* minRung,
                                                                  int32_t* maxCol, int32_t* maxRung) {
    int32_t lowCol = INT32_MAX, lowRung = INT32_MAX, highCol = 0, highRung = 0;
    // References count from 1, so the caller's array needs n + 1 elements.
    for (int32_t i = 1; references && i <= n; ++i)
        for (int k = 0; k < 2; ++k) {
            // Only the first two of the four column and rung entries take part.
            lowCol = std::min(lowCol, references[i].Col[k]);
            lowRung = std::min(lowRung, references[i].Rung[k]);
            highCol = std::max(highCol, references[i].Col[k]);
            highRung = std::max(highRung, references[i].Rung[k]);
        }
    // An entry of zero or less becomes the minimum, so a single unanchored reference makes the
    // whole result -1 with zeros in the outputs. Columns 2, 5 and 3, 4 give 2 to 5.
    const bool anchored = references && n >= 1 && lowCol > 0 && lowRung > 0 && highCol > 0 && highRung > 0;
    int32_t values[4] = {lowCol, lowRung, highCol, highRung};
    int32_t* outs[4] = {minCol, minRung, maxCol, maxRung};
    for (int k = 0; k < 4; ++k)
        if (outs[k]) *outs[k] = anchored ? values[k] : 0;
    return anchored ? 0 : -1;
}

RUNGCORE_API void GETOBJECTBOUNDRIES(const SYMBOLDRAWEDIT_PACKED* object, int32_t* left, int32_t* top,
                                     int32_t* right, int32_t* bottom) {
    // Widens the caller's rectangle instead of setting it, so the four values must hold starting
    // limits before the first call, and repeated calls accumulate.
    if (!object || !left || !top || !right || !bottom) return;
    *left = std::min<int32_t>(*left, object->X1);
    *top = std::min<int32_t>(*top, object->Y1);
    *right = std::max<int32_t>(*right, object->X1);
    *bottom = std::max<int32_t>(*bottom, object->Y1);
    // Types up to 1 are described by their first point alone, so the second is left out.
    if (object->Type <= 1) return;
    *left = std::min<int32_t>(*left, object->X2);
    *top = std::min<int32_t>(*top, object->Y2);
    *right = std::max<int32_t>(*right, object->X2);
    *bottom = std::max<int32_t>(*bottom, object->Y2);
}

RUNGCORE_API int32_t GETDRAWINGOBJECTSBOUNDINGRECT(const SYMBOLDRAWEDITARRAY* objects, int32_t n,
                                                   RUNGCORE_RECT* rect) {
    const int32_t count = usedCount(objects, n);
    // Without objects the function returns 0 and leaves rect unwritten.
    if (count <= 0 || !rect) return 0;
    // Starts inside out, so that the first object's corners replace all four limits.
    RUNGCORE_RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    forEachObject(objects, count, [&](int32_t, const SYMBOLDRAWEDIT_PACKED& o) {
        box.Left = std::min<int32_t>({box.Left, o.X1, o.X2});
        box.Top = std::min<int32_t>({box.Top, o.Y1, o.Y2});
        box.Right = std::max<int32_t>({box.Right, o.X1, o.X2});
        box.Bottom = std::max<int32_t>({box.Bottom, o.Y1, o.Y2});
    });
    *rect = box;
    return 1;
}

RUNGCORE_API int32_t GETDRAWINGOBJECTMAXX(void) { return maxCorner(false); }
RUNGCORE_API int32_t GETDRAWINGOBJECTMAXY(void) { return maxCorner(true); }
