/*
 * Changes the stacking order of the drawing layer by swapping neighbours, which carries the
 * selected objects as far towards one end as they can go. Every swap exchanges the grid references
 * as well, because an object and its reference share one index.
 */
#include <utility>
#include <vector>

#include "engine/edit/drawing_objects.h"
#include "engine/rungcore/edit_drawing_objects.h"

using namespace rungcore::edit;
using rungcore::store::diagram;

namespace {

constexpr int32_t kSelectionMask = 1 | 2;
constexpr int16_t kStaysMask = 1 | 2 | 4;

void swapLayerObjects(int32_t i, int32_t j) {
    SWAPDRAWOBJECTSARRAYELEMENTS(&drawingLayer(), i, j);
    SWAPGRIDREFERENCEELEMENTS(i, j);
}

// Moves the selection towards one end of the layer, one object at a time,
// the one nearest that end first, so that the selection keeps its order.
void bubbleSelection(bool toTop) {
    std::vector<int32_t> done{0};  // element 0 unused, as the search expects
    const int32_t n = drawingLayer().upperBound();
    int32_t from = FINDOBJECTWITHSTATUSEXCLUDE(&drawingLayer(), n, 0, kSelectionMask, done.data(), 0, toTop);
    while (from != 0) {
        int32_t at = from;
        for (;;) {
            const int32_t next = toTop ? at + 1 : at - 1;
            // Stops at the end of the layer or at an object with any of these status bits,
            // including selected ones already placed. With objects 2 and 4 of four selected,
            // moving to the top leaves 4 where it is and takes 2 to place 3.
            if (next < 1 || next > n || (drawingLayer().at(next)->Status & kStaysMask) != 0) break;
            swapLayerObjects(at, next);
            at = next;
        }
        // Records the final place, not the starting one, so that the search can pass over objects
        // already moved.
        done.push_back(at);
        from = FINDOBJECTWITHSTATUSEXCLUDE(&drawingLayer(), n, from, kSelectionMask, done.data(),
                                           static_cast<int32_t>(done.size()) - 1, toTop);
    }
}

}  // namespace

RUNGCORE_API void SWAPDRAWOBJECTSARRAYELEMENTS(SYMBOLDRAWEDITARRAY* objects, int32_t i, int32_t j) {
    SYMBOLDRAWEDIT_PACKED* a = objects && i >= 1 ? objects->at(i) : nullptr;
    SYMBOLDRAWEDIT_PACKED* b = objects && j >= 1 ? objects->at(j) : nullptr;
    // An index without an element leaves both unchanged.
    if (a && b) std::swap(*a, *b);
}

RUNGCORE_API void SWAPGRIDREFERENCEELEMENTS(int32_t i, int32_t j) {
    DRAWINGOBJECTGRIDREFERENCE* a = i >= 1 ? diagram().gridReferences.at(i) : nullptr;
    DRAWINGOBJECTGRIDREFERENCE* b = j >= 1 ? diagram().gridReferences.at(j) : nullptr;
    if (a && b) std::swap(*a, *b);
}

RUNGCORE_API void MOVEHIGHLIGHTEDDRAWINGOBJECTTOTOP(void) { bubbleSelection(true); }
RUNGCORE_API void MOVEHIGHLIGHTEDDRAWINGOBJECTTOBOTTOM(void) { bubbleSelection(false); }
