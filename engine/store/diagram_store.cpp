/*
 * Holds the process's one diagram, built on the first call of diagram(), and gives out its object
 * and text sets by number.
 */
#include "engine/store/diagram_store.h"

namespace rungcore::store {

DiagramStore& diagram() {
    static DiagramStore store;
    return store;
}

ObjectArray* objectSet(int32_t set) {
    return set == 0 || set == 1 ? &diagram().drawingObjects[set] : nullptr;
}

TextArray* drawingTextSet(int32_t set) {
    return set == 0 || set == 1 ? &diagram().drawingTexts[set] : nullptr;
}

}  // namespace rungcore::store
